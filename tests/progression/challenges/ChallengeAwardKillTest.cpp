// A game killed while it awards quick-challenge rounds one after another on a
// file store: after the restart the wallet, the best stars, the unlock and the
// credit guard agree, each round's award all there or not at all.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "match/InGamecontroller.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/DataDir.h"
#include "platform/store/SqlitePrefStore.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/SwipeScrollableObjects2.h"
#include "tests/support/KillAfterSteps.h"
#include "tests/support/MatchBoot.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBallsLeft = 12;
// Round 1 won with two stars (the first group's 500) and ten coins a ball left less one.
constexpr int kAward = 500 + 10 * (kBallsLeft - 1);

// Ends one won round 1 after another on the result screen, writing a byte to
// `out` before each, until it is killed.
[[noreturn]] void awardUntilKilled(const fs::path& dir, int out) {
    mvz::engine().reset();
    mvz::setPrefs(mvz::openPrefsInDataDir(dir));
    mvz::logger().setStderrEnabled(false);
    GameManager* gm = matchboot::bootMainMenu();
    if (gm == nullptr) _exit(3);
    matchboot::markTutorialsSeen();
    mvz::PrefStore& p = mvz::prefs();
    matchboot::storeQuickMatch(*gm, {matchboot::Kind::BattingOnly, true, 20});
    gm->DataPrefix = "QC";
    gm->isPlayingQuickChallenges = true;
    gm->LeagueSelectedNo = 1;
    SwipeScrollableObjects2::currentSelectedOption = 0;
    InGamecontroller* m = matchboot::startMatch();
    if (m == nullptr) _exit(5);
    for (int match = 0;; ++match) {
        // The round's end: 183 in 108 balls with 15 fours.
        m->isPlayerBatting = true;
        m->CurrentMatchRuns = 183;
        m->NoOfOversDone = 18;
        m->BallsTypeList.clear();
        m->fourHitCount_SC_FIRST = 15;
        m->sixHitCount_SC_FIRST = 0;
        m->ballsRemaining = kBallsLeft;
        m->primaryObj = m->secondaryObj1 = m->secondaryObj2 = false;
        m->SC1_First_StarCounter = 0;
        p.setInt("QCCoinsAdded", 0);
        p.setInt("MatchNumber", match);
        p.flush();
        const char byte = 'm';
        if (write(out, &byte, 1) != 1) _exit(4);
        GameStates::SetCurrent_State_TO(GAME_STATE::GAME_DECISION);
        mvz::engine().runFrame();
    }
}

TEST(ChallengeAwardKill, TheCoinsStarsUnlockAndGuardMoveTogetherOrNotAtAll) {
    const fs::path dir = fs::temp_directory_path() / ("mvz-award-kill-" + std::to_string(::getpid()));
    struct Moment {
        int rounds;
        int extraMicros;
    };
    for (const Moment m : {Moment{1, 0}, Moment{1, 300}, Moment{2, 900}, Moment{4, 50}, Moment{6, 2500}}) {
        SCOPED_TRACE(m.rounds * 10000 + m.extraMicros);
        fs::remove_all(dir);
        ASSERT_TRUE(killAfterSteps([&dir](int out) { awardUntilKilled(dir, out); }, m.rounds, m.extraMicros));

        auto store = mvz::SqlitePrefStore::open(dir / "prefs.db");
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->hasKey("MatchNumber"));
        const int credited = store->getInt("MatchNumber") + store->getInt("QCCoinsAdded");
        EXPECT_GE(credited, m.rounds - 1) << "every round before the last was awarded";
        EXPECT_EQ(store->getInt("Initial_coin"), 5000 + kAward * credited);
        EXPECT_EQ(store->getInt("SC_First_StarCount1"), credited > 0 ? 2 : 0);
        EXPECT_EQ(store->getInt("02"), credited > 0 ? 1 : 0);
    }
    fs::remove_all(dir);
}

}  // namespace
