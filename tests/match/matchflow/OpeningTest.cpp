/*
 * Boots the real main menu in a headless harness, stores a two-over quick match and enters the
 * match scene, then drives the target and toss screens by taps, clicks and the back key. SetUp has
 * to run before startMatch, which needs the harness and the game manager. The toss test calls
 * SetUp and TearDown itself, so that each case plays in a new harness.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "match/InGamecontroller.h"
#include "match/MatchScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/store/PrefStore.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/MainMenuScene.h"
#include "shell/gui.h"
#include "tests/support/GameHarness.h"
#include "tests/support/MatchBoot.h"

namespace {

using S = INGAME_STATES;

// A quick match in the real match scene, on its opening ground view.
class OpeningTest : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<mvz::GameHarness>();
        gm = matchboot::bootMainMenu(h.get());
        ASSERT_NE(gm, nullptr);
        matchboot::markTutorialsSeen();
    }
    void TearDown() override { h.reset(); }

    void startMatch(bool full) {
        matchboot::storeQuickMatch(*gm, {full ? matchboot::Kind::Full : matchboot::Kind::BattingOnly, true, 2});
        // The headless scene's ground flight ends at once: the camera director moves on.
        match = matchboot::startMatch(h.get());
        ASSERT_NE(match, nullptr);
    }

    void skip() { h->tap(148, 597); }

    // Owns the harness. The two pointers below are borrowed and are fetched again once a new
    // harness is made.
    std::unique_ptr<mvz::GameHarness> h;
    GameManager* gm = nullptr;
    InGamecontroller* match = nullptr;
};

TEST_F(OpeningTest, TheTargetScreenShowsTheTargetIgnoresTheBackKeyAndContinues) {
    startMatch(false);
    ASSERT_EQ(match->currentState, S::TARGET_SCREEN);
    h->back();
    h->runFrames(1);
    EXPECT_EQ(match->currentState, S::TARGET_SCREEN);
    EXPECT_FALSE(gui::isBackKeyPressed);
    EXPECT_NE(h->findText("SCORE"), nullptr);
    // Two overs of six balls make the 12. The run of spaces is part of the text looked up.
    EXPECT_NE(h->findText(std::to_string(match->TargetRuns) + " RUNS          12 BALLS"), nullptr);
    const std::string path = std::string(MVZ_BINARY_DIR) + "/match_target_screen.png";
    EXPECT_TRUE(h->saveScreenshot(path));
    ASSERT_TRUE(h->clickControl("BTN_CONTINUE_NORMAL"));
    h->runFrames(1);
    EXPECT_NE(match->currentState, S::TARGET_SCREEN);
}

// The toss draws: r < 60 wins; after a loss r2 < 40 gives the player the bat.
TEST_F(OpeningTest, TheTossIsWonOrLostAndTheChoiceFollowsTheDraws) {
    struct Case { double r, r2; bool won; int playerBats; const char* text; };
    // The draws sit on both sides of each limit: 59 wins and 60 loses, 39 bats and 40 bowls. The
    // -1 marks a won toss, where the draws settle no role and the field is not read.
    const Case cases[] = {{59, 0, true, -1, "       You won the toss"},
                          {60, 39, false, 1, "YOU ARE BATTING"},
                          {60, 40, false, 0, "YOU ARE BOWLING"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r2);
        SetUp();
        startMatch(true);
        ASSERT_EQ(match->currentState, S::TOSS_SCREEN);
        // Scripted before the tap, so that the toss draws these numbers.
        mvz::rng().script({c.r, c.r2});
        skip();
        h->runFrames(2);
        ASSERT_EQ(match->currentState, S::TOSS_RESULT);
        EXPECT_EQ(match->playerWinToss, c.won);
        EXPECT_NE(h->findText(c.text), nullptr);
        if (c.won) {
            EXPECT_TRUE(h->saveScreenshot(std::string(MVZ_BINARY_DIR) + "/match_toss_won.png"));
            // Longer than the 4.2 seconds in which a lost toss moves on, so staying here shows
            // that no such timer runs.
            h->runSeconds(5);
            EXPECT_EQ(match->currentState, S::TOSS_RESULT) << "a won toss waits for the choice";
            // One step right goes from batting to bowling, hence the stored 0 below.
            ASSERT_TRUE(h->clickControl("BTN_BLACK_RIGHTARROW_NORMAL"));
            EXPECT_EQ(match->TossCount, 1);
            ASSERT_TRUE(h->clickControl("BTN_CONTINUE_NORMAL"));
            EXPECT_EQ(mvz::prefs().getInt("QisPlayerBatting"), 0);
            EXPECT_FALSE(match->isPlayerBatting);
        } else {
            EXPECT_EQ(mvz::prefs().getInt("QisPlayerBatting"), c.playerBats);
            h->runSeconds(4.2);
            EXPECT_NE(match->currentState, S::TOSS_RESULT) << "a lost toss moves on by itself";
        }
        EXPECT_EQ(match->TossUmpireObject, nullptr) << "the toss figures are gone";
        TearDown();
    }
}

}  // namespace
