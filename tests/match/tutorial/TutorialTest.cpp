/*
 * Checks when the batting, bowling and Hit and Score tutorials take over a match, and that they
 * give it back. The tests run a real match under the game harness up to its first ball, look at
 * the match state, the clock and the stored marker, then click the tutorial's button and expect
 * the pitch again. A marker of -1 in the store means the pages have been shown, and it is written
 * when they open, not when they close. Weekly and league matches must show none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "match/InGamecontroller.h"
#include "match/MatchScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/store/PrefStore.h"
#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/MainMenuScene.h"
#include "tests/match/funmode/FunModeFixture.h"
#include "tests/support/GameHarness.h"
#include "tests/support/MatchBoot.h"

namespace {

// Asks for the current store at each call, so no reference to an earlier one is kept.
mvz::PrefStore& prefs() { return mvz::prefs(); }

// A quick match on whatever store the test left: openers in, the bowler
// chosen, frames run until the first ball waits for its play tap (or a
// tutorial took it over).
struct QuickMatch {
    mvz::GameHarness h;
    GameManager* gm = nullptr;
    InGamecontroller* match = nullptr;

    bool toMainMenu() {
        gm = matchboot::bootMainMenu(&h);
        return gm != nullptr;
    }

    bool firstBall(bool playerBatting) {
        matchboot::storeQuickMatch(
            *gm, {playerBatting ? matchboot::Kind::BattingOnly : matchboot::Kind::BowlingOnly, playerBatting, 2});
        // With the flag set, a start would try to resume a saved match; cleared, it begins a new
        // one.
        gm->IngameFlag = false;
        match = matchboot::startMatch(&h);
        if (match == nullptr) return false;
        matchboot::confirmLineUps(*match, &h);
        matchboot::bindChosenPlayers();
        h.runSeconds(1.0);  // the camera settles on the pitch
        return true;
    }
};

TEST(Tutorial, AFreshStoreShowsTheBattingTutorialOnceWithTheMatchFrozen) {
    QuickMatch q;
    ASSERT_TRUE(q.toMainMenu());
    ASSERT_TRUE(q.firstBall(true));
    ASSERT_EQ(q.match->currentState, INGAME_STATES::TUTORIAL_BATTING) << "before the first play tap";
    EXPECT_EQ(prefs().getInt("showBattingtutorial"), -1) << "written at the entry";
    // The match's own flag goes down together with the stored marker, so neither this match nor a
    // later one opens the pages again.
    EXPECT_FALSE(q.match->showBattingtutorial);
    EXPECT_FALSE(q.match->isDisplayHud);
    EXPECT_NE(mvz::engine().find("ImageDisplay(Clone)"), nullptr);
    EXPECT_EQ(q.gm->helpCount, 1);

    // Time does not advance while it shows, even when something else sets
    // the clock running between passes.
    const double t0 = mvz::time().time();
    for (int i = 0; i < 30; ++i) {
        q.h.runFrames(1);
        EXPECT_EQ(mvz::time().timeScale(), 0.0f);
        // Lets the clock run once to imitate outside code. The next pass must set the scale back
        // to 0, which the check above sees in round 11.
        if (i == 10) mvz::time().setTimeScale(1.0f);
    }
    // Thirty running frames would have added half a second, so a tolerance of about one sixtieth
    // tells a frozen clock from a running one.
    EXPECT_NEAR(mvz::time().time(), t0, 1.0 / 60.0 + 1e-6) << "at most the one frame the clock was let run";
    EXPECT_EQ(q.match->currentState, INGAME_STATES::TUTORIAL_BATTING);
    EXPECT_NE(q.h.findTexture("TEX_HELP_BATTING_ACTIVE"), nullptr);

    const std::string path = std::string(MVZ_BINARY_DIR) + "/tutorial_batting_page.png";
    // Removes the picture of an earlier run, so the size check below can only pass on a new one. A
    // file that does not exist is no error here.
    std::filesystem::remove(path);
    ASSERT_TRUE(q.h.saveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);

    // Close: back to the match it interrupted and its first ball, not the
    // bowler choice shown before.
    ASSERT_TRUE(q.h.clickControl("BTN_HELP_CLOSE_NORMAL"));
    q.h.runFrames(1);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
    EXPECT_EQ(q.match->currentState, INGAME_STATES::SHOW_PITCH);
    EXPECT_EQ(mvz::time().timeScale(), 1.0f);
    EXPECT_EQ(mvz::engine().find("ImageDisplay(Clone)"), nullptr);
    EXPECT_EQ(q.gm->helpCount, 0);

    // A second match: no tutorial.
    ASSERT_TRUE(q.firstBall(true));
    EXPECT_EQ(q.match->currentState, INGAME_STATES::SHOW_PITCH);
    EXPECT_NE(q.h.findTexture("TEX_TAP_TO_PLAY"), nullptr);
}

TEST(Tutorial, BowlingFirstShowsTheBowlingPagesWithTheMarkerOn) {
    QuickMatch q;
    ASSERT_TRUE(q.toMainMenu());
    // Marks the batting pages as already shown, leaving only the bowling ones to come up.
    prefs().setInt("showBattingtutorial", -1);
    ASSERT_TRUE(q.firstBall(false));
    ASSERT_EQ(q.match->currentState, INGAME_STATES::TUTORIAL_BOWLING);
    EXPECT_EQ(prefs().getInt("showBowlingTutorial"), -1);
    EXPECT_EQ(q.gm->bowlingScreenCount, 6);
    EXPECT_EQ(q.gm->helpCount, 2);
    EXPECT_EQ(mvz::time().timeScale(), 0.0f);
    ASSERT_TRUE(q.h.clickControl("BTN_HELP_CLOSE_NORMAL"));
    q.h.runFrames(1);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
    EXPECT_EQ(q.match->currentState, INGAME_STATES::SHOW_PITCH);
}

TEST(Tutorial, TheHitAndScoreGuideShowsOnceAndItsOkStartsTheBall) {
    FunGame g;
    ASSERT_TRUE(g.toMainMenu(true));
    ASSERT_TRUE(g.startGame());
    EXPECT_TRUE(g.match->showFunModeTutorial);
    // The guide is not open yet at this point: the flag checked above is still up and goes into
    // the store as -1 once it shows.
    g.h.runSeconds(3.0);  // the camera's opening move ends first
    ASSERT_EQ(g.match->currentState, INGAME_STATES::TUTORIAL_FUNMODE);
    EXPECT_EQ(prefs().getInt("showFunModeTutorial"), -1);
    EXPECT_EQ(g.gm->battingScreenCount, 4);
    EXPECT_EQ(mvz::time().timeScale(), 0.0f);
    EXPECT_NE(g.h.findTexture("TEX_GUIDE_10"), nullptr);
    ASSERT_TRUE(g.h.clickControl("BTN_OK_NORMAL"));
    g.h.runFrames(1);
    EXPECT_EQ(g.match->currentState, INGAME_STATES::SHOW_PITCH);
    EXPECT_EQ(mvz::time().timeScale(), 1.0f);
    // As long as the wait that brought the guide up the first time, so a repeat would have had
    // time to appear.
    g.h.runSeconds(3.0);
    EXPECT_EQ(g.match->currentState, INGAME_STATES::SHOW_PITCH) << "not shown again";
}

TEST(Tutorial, WeeklyAndLeagueMatchesShowNone) {
    for (bool weekly : {true, false}) {
        QuickMatch q;
        ASSERT_TRUE(q.toMainMenu());
        ASSERT_TRUE(q.firstBall(true));
        // Proves that the tutorial would come up in this set-up, so its absence below is due to
        // the kind of match.
        ASSERT_EQ(q.match->currentState, INGAME_STATES::TUTORIAL_BATTING);
        // The same first ball in a weekly or league match.
        q.match->showBattingtutorial = true;
        (weekly ? q.gm->isPlayingWeekly_Tournament : q.gm->isPlayingZCT) = true;
        q.match->setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
        // Gives the match half a second at the pitch, the state from which the tutorial took over
        // before.
        q.h.runSeconds(0.5);
        EXPECT_EQ(q.match->currentState, INGAME_STATES::SHOW_PITCH) << (weekly ? "weekly" : "league");
    }
}

}  // namespace
