// A store the game can read but not write: the player starts on their own
// progress, is told once, on screen, that it will not be saved, and plays on.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/GameScenes.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerNotice.h"
#include "platform/store/DataDir.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SqlitePrefStore.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "tests/support/GameHarness.h"

namespace mvz {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNotice = "Progress will not be saved";

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(UnsavedProgress, TheGameStartsOnTheStoredWalletAndSaysOnceThatNothingWillBeSaved) {
    const fs::path dir = fs::temp_directory_path() / ("mvz-unsaved-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A store of ours whose table lost its key: it reads, but takes no write.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / kPrefsFileName).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE prefs(key TEXT, value); PRAGMA application_id=1297504848;"
                           "INSERT INTO prefs VALUES('FirstTime', 1), ('checkForLeaderBoard', 1),"
                           "('Initial_coin', 1234), ('Total_Runs', 250);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string before = bytesOf(dir / kPrefsFileName);

    GameHarness h;
    logger().setStderrEnabled(false);
    setPrefs(openPrefsInDataDir(dir));
    registerGameScenes();
    ASSERT_TRUE(h.bootScene("MainMenu"));
    h.runFrames(2);
    GameManager* gm = GameManager::SharedInstance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->Total_Coins, 1234) << "the player's own wallet, not a fresh profile's";
    EXPECT_EQ(gm->Total_Runs, 250);
    EXPECT_NE(h.findTextContaining(kNotice), nullptr) << "the notice is on the main menu";
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU) << "over the menu, not instead of it";

    h.runSeconds(PlayerNotice::kSeconds);
    EXPECT_EQ(h.findTextContaining(kNotice), nullptr) << "for a few seconds";
    // The session goes on in memory; the later saves fail without a word more.
    prefs().setInt("Initial_coin", 1334);
    EXPECT_FALSE(prefs().flush());
    h.runFrames(2);
    EXPECT_EQ(h.findTextContaining(kNotice), nullptr);
    EXPECT_EQ(PlayerNotice::shownCount(), 1);
    EXPECT_EQ(prefs().getInt("Initial_coin"), 1334);

    setPrefs(nullptr);
    EXPECT_EQ(bytesOf(dir / kPrefsFileName), before) << "the file is left as it was";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace mvz
