// A game killed while it credits match after match on a file store: after the
// restart the wallet, the career runs and the credit guard agree.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/DataDir.h"
#include "platform/store/SqlitePrefStore.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/MainMenuScene.h"
#include "tests/support/KillAfterSteps.h"
#include "tests/support/MatchBoot.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 40;          // each match: a batting win with 40 runs
constexpr int kCoins = kRuns * 2;  // bat 0 from the first start

// Ends one quick match after another on the result screen, writing a byte to
// `out` before each, until it is killed. Each new match clears the credit
// guard and stores its number, as a fresh match start does.
[[noreturn]] void creditUntilKilled(const fs::path& dir, int out) {
    mvz::engine().reset();
    mvz::setPrefs(mvz::openPrefsInDataDir(dir));
    mvz::logger().setStderrEnabled(false);
    GameManager* gm = matchboot::bootMainMenu();
    if (gm == nullptr) _exit(3);
    mvz::PrefStore& p = mvz::prefs();
    gm->DataPrefix = "Q";
    for (int match = 0;; ++match) {
        p.setInt("QCoinsAdded", 0);
        p.setInt("MatchNumber", match);
        p.flush();
        gm->isBattingOnly = true;
        gm->isPlayerBatting = true;
        gm->isPlayerTeamWin = true;
        gm->CurrentMatchRuns = kRuns;
        gm->TargetRuns = kRuns - 5;
        const char byte = 'm';
        if (write(out, &byte, 1) != 1) _exit(4);
        GameStates::SetCurrent_State_TO(GAME_STATE::GAME_DECISION);
        mvz::engine().runFrame();
    }
}

TEST(CreditKill, TheWalletRunsAndGuardMoveTogetherOrNotAtAll) {
    const fs::path dir = fs::temp_directory_path() / ("mvz-credit-kill-" + std::to_string(::getpid()));
    struct Moment {
        int matches;
        int extraMicros;
    };
    for (const Moment m : {Moment{1, 0}, Moment{2, 200}, Moment{3, 900}, Moment{5, 50}, Moment{8, 2500}, Moment{12, 400}}) {
        SCOPED_TRACE(m.matches * 10000 + m.extraMicros);
        fs::remove_all(dir);
        ASSERT_TRUE(killAfterSteps([&dir](int out) { creditUntilKilled(dir, out); }, m.matches, m.extraMicros));

        auto store = mvz::SqlitePrefStore::open(dir / "prefs.db");
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->hasKey("MatchNumber"));
        const int credited = store->getInt("MatchNumber") + store->getInt("QCoinsAdded");
        EXPECT_GE(credited, m.matches - 1) << "every match before the last was credited";
        EXPECT_EQ(store->getInt("Initial_coin"), 5000 + kCoins * credited);
        EXPECT_EQ(store->getInt("Total_Runs"), kRuns * credited);
    }
    fs::remove_all(dir);
}

}  // namespace
