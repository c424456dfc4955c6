#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/input/Input.h"
#include "platform/store/SqlitePrefStore.h"
#include "tests/match/MatchFixture.h"
#include "tests/support/MatchBoot.h"
#include "tests/support/SnapshotChecks.h"

namespace {

namespace fs = std::filesystem;
using S = INGAME_STATES;

// Plays ball after ball of a quick match on a file store, writing one byte to
// `out` at each ball's release, until it is killed.
[[noreturn]] void playUntilKilled(const fs::path& dir, int out) {
    mvz::engine().reset();
    mvz::engine().setFixedFrameTime(1.0 / 60.0);  // as fast as the machine goes, whatever its load
    mvz::setPrefs(mvz::openPrefsInDataDir(dir));
    mvz::logger().setStderrEnabled(false);
    GameManager* gm = matchboot::bootMainMenu();
    if (gm == nullptr) _exit(2);
    matchboot::markTutorialsSeen();
    matchboot::storeQuickMatch(*gm, {matchboot::Kind::BattingOnly, true, 50});
    InGamecontroller* match = matchboot::startMatch();
    if (match == nullptr) _exit(3);
    matchboot::confirmLineUps(*match);
    matchboot::bindChosenPlayers();

    // The deliveries play out by themselves: the computer bowls, the batsman
    // plays no shot. Each new batsman's line-up is confirmed as it comes up.
    int released = 0;
    bool tapped = false;
    for (;;) {
        match = InGamecontroller::SharedInstance();
        if (match == nullptr) _exit(3);
        if (GameStates::currentState == GAME_STATE::BATSMAN_SELECT_SCREEN ||
            GameStates::currentState == GAME_STATE::BOWLER_SELECT_SCREEN) {
            matchboot::lineUpContinue();
            continue;
        }
        if (match->currentState == S::SHOW_PITCH && match->waittoTap >= 11 && !tapped) {
            mvz::input().pushPointerDown(0, {870.0f, 40.0f});  // design (870, 600): pixels count y from the bottom
            mvz::engine().runFrame();
            mvz::input().pushPointerUp(0, {870.0f, 40.0f});
            tapped = true;
        }
        if (match->currentState != S::SHOW_PITCH) tapped = false;
        if (match->NoOfBallsThrown + 6 * match->NoOfOversDone > released || match->NoOfBallsThrown > released) {
            released = match->NoOfBallsThrown + 6 * match->NoOfOversDone;
            match->CurrentMatchRuns += 1;  // one run off every ball
            const char byte = 'b';
            if (write(out, &byte, 1) != 1) _exit(4);
        }
        mvz::engine().runFrame();
    }
}

class SnapshotKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("mvz-kill-" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override {
        mvz::setPrefs(nullptr);
        fs::remove_all(dir);
    }
    fs::path dir;
};

// The store holds one save's complete key set, written by a match that
// scored one run off every ball, and the offer to resume it.
void expectOneCompleteSnapshot(mvz::PrefStore& p) {
    const std::string Q = "Q";
    snapshotchecks::expectWholeSnapshot(p, Q);
    if (::testing::Test::HasFatalFailure()) return;
    snapshotchecks::expectBallCountsAgree(p, Q);
    const int legal = p.getInt(Q + "goodBallCnt") + 6 * p.getInt(Q + "NoOfOversDone");
    if (p.getInt(Q + "goodBallCnt") > 0) {
        EXPECT_FLOAT_EQ(p.getFloat(Q + "RunRate"),
                        static_cast<float>(p.getInt(Q + "CurrentMatchRuns") / static_cast<double>(legal) * 6.0));
    }
    EXPECT_GE(p.getInt(Q + "CurrentMatchRuns"), legal);
    EXPECT_EQ(p.getInt("QisShowGameSaveDataPopup"), 1) << "the offer comes with its snapshot";
}

TEST_F(SnapshotKillTest, AKilledMatchLeavesOneBallsCompleteSnapshot) {
    struct Moment {
        int balls;        // releases seen before the kill
        int extraMicros;  // then this long
    };
    for (const Moment m : {Moment{1, 0}, Moment{2, 700}, Moment{4, 1500}, Moment{7, 300}, Moment{9, 5000}}) {
        SCOPED_TRACE(m.balls * 10000 + m.extraMicros);
        fs::remove_all(dir);
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            playUntilKilled(dir, pipeFds[1]);
        }
        close(pipeFds[1]);
        int seen = 0;
        char byte = 0;
        // A child that stops releasing balls fails the test instead of hanging it.
        pollfd ready{pipeFds[0], POLLIN, 0};
        while (seen < m.balls && poll(&ready, 1, 60000) == 1 && read(pipeFds[0], &byte, 1) == 1) ++seen;
        usleep(static_cast<useconds_t>(m.extraMicros));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeFds[0]);
        ASSERT_EQ(seen, m.balls) << "the child stopped early";
        ASSERT_TRUE(WIFSIGNALED(status));

        auto store = mvz::SqlitePrefStore::open(dir / "prefs.db");
        ASSERT_NE(store, nullptr);
        expectOneCompleteSnapshot(*store);
    }
}

}  // namespace
