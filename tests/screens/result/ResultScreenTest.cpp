// The result screen over a whole front end: the one credit of a match, the
// panel after its lead-in, the continue per mode, the quick-challenge panel's
// timed steps, and pictures of a won and a lost result.
#include <string>
#include <vector>

#include "field/ChallengesEffects.h"
#include "match/InGamecontroller.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefStore.h"
#include "screens/ResultScene.h"
#include "tests/screens/menus/FrontEndRun.h"
#include "tests/support/FramePixels.h"

namespace {

using framepixels::goldPixels;
using menustest::FrontEndRun;

// A finished quick match handed to the result screen, as the match controller
// leaves it (the result copied into the game-wide object).
void handResult(FrontEndRun& run, bool win, bool draw, bool batting, int runs, int target) {
    GameManager* gm = run.gm;
    gm->DataPrefix = "Q";
    gm->isPlayerTeamWin = win;
    gm->isMatchDraw = draw;
    gm->isPlayerBatting = batting;
    gm->isBattingOnly = true;
    gm->CurrentMatchRuns = runs;
    gm->TargetRuns = target;
    GameStates::SetCurrent_State_TO(GAME_STATE::GAME_DECISION);
}

TEST(ResultScreen, AQuickMatchTakesNoStakeAndIsCreditedOnceOnTheFirstPass) {
    FrontEndRun run;
    ASSERT_TRUE(run.h.playScript(R"(
        1 tap 501 429      # the "Play Live" popup's OK
        5 tap 234 199      # quick match
        9 tap 839 594      # continue
        60 swipe 700 320 260 320 0.2
        120 tap 839 564    # start the match: batting only
    )"));
    run.h.runFrames(3);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::INGAME);
    auto& p = mvz::prefs();
    EXPECT_EQ(p.getInt("QBetValue"), 100) << "a stake is chosen";
    EXPECT_EQ(p.getInt("Initial_coin"), 5000) << "but not taken";
    EXPECT_EQ(run.gm->Total_Coins, 5000);

    InGamecontroller* match = InGamecontroller::SharedInstance();
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(match->isBattingOnly);
    // Each load of the menu scene notes the wallet and whether a controller was alive.
    std::vector<int> walletAtMenuLoad;
    mvz::engine().sceneLoaded.add([&](const std::string& name) {
        if (name == "MainMenu") walletAtMenuLoad.push_back(p.getInt("Initial_coin"));
    });
    match->TargetRuns = 40;
    match->CurrentMatchRuns = 57;
    match->NoOfOversDone = 2;
    match->CheckGameStatus();
    ASSERT_EQ(GameStates::currentState, GAME_STATE::GAME_DECISION);
    ASSERT_TRUE(run.gm->isPlayerTeamWin);

    run.h.runFrames(1);
    const int credited = 5000 + 57 * 2;  // bat 0 from the first start
    ASSERT_EQ(walletAtMenuLoad, std::vector<int>{credited}) << "credited before the menu scene replaced the match";
    EXPECT_EQ(mvz::engine().activeSceneName(), "MainMenu");
    EXPECT_EQ(run.gm->Total_Coins, credited);
    EXPECT_EQ(p.getInt("Total_Runs"), 57);
    EXPECT_EQ(p.getInt("QCoinsAdded"), 1);
    EXPECT_EQ(run.h.findTextContaining("YOU WON"), nullptr) << "no panel during the lead-in";
    run.h.runFrames(1);  // the first pass in the menu scene stages the win there
    EXPECT_NE(mvz::engine().find(kFireworksCloneName), nullptr);
    mvz::GameObject* cheer = mvz::engine().find("YouWin_CheerGirl_Camera");
    ASSERT_NE(cheer, nullptr);
    EXPECT_TRUE(cheer->getComponent<mvz::Camera>()->enabled());

    run.h.runSeconds(2.8);
    EXPECT_EQ(run.h.findTextContaining("YOU WON"), nullptr);
    run.h.runSeconds(0.4);
    ASSERT_NE(run.h.findText("YOU WON !"), nullptr);

    // Leaving the screen and coming back before the OK credits nothing more.
    GameStates::SetCurrent_State_TO(GAME_STATE::MAIN_MENU);
    run.h.runFrames(2);
    GameStates::SetCurrent_State_TO(GAME_STATE::GAME_DECISION);
    run.h.runSeconds(1.0);
    EXPECT_EQ(run.gm->Total_Coins, credited);
    EXPECT_EQ(p.getInt("Initial_coin"), credited);
    EXPECT_EQ(p.getInt("Total_Runs"), 57);

    run.h.runSeconds(3.5);
    ASSERT_TRUE(run.h.clickControl("BTN_OK_NORMAL"));
    run.h.runFrames(2);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    EXPECT_EQ(p.getInt("QCoinsAdded"), 0);
    EXPECT_FALSE(run.gm->CallWinOnce);
    EXPECT_FALSE(run.gm->showWinScreen);
    EXPECT_EQ(run.gm->Total_Coins, credited);
    EXPECT_EQ(p.getInt("Total_Runs"), 57);
}

TEST(ResultScreen, EachResultsPanelAndItsContinue) {
    struct Case {
        const char* name;
        bool win, draw, full, facebook;
        const char* text;
        float buttonX, buttonY;
        bool playLivePopup;
    };
    const std::vector<Case> cases = {
        {"won, batting only", true, false, false, false, "YOU WON !", 419, 520, false},
        {"won, social login", true, false, false, true, "YOU WON !", 475, 520, false},
        {"lost, full match", false, false, true, false, "YOU LOST", 420, 522, true},
        {"tied, full match", false, true, true, false, nullptr, 413, 450, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrontEndRun run;
        mvz::prefs().setInt("isLoginAsFacebookUser", c.facebook ? 1 : 0);
        handResult(run, c.win, c.draw, true, 30, 50);
        run.gm->isBattingOnly = !c.full;
        run.gm->isBattingBowling = c.full;
        run.gm->isShowPlayLive_PopUp = false;
        run.h.runSeconds(3.2);
        if (c.text != nullptr) EXPECT_NE(run.h.findText(c.text), nullptr);
        if (c.draw) EXPECT_NE(run.h.findTexture("TEX_MATCH_TIE"), nullptr);
        const mvz::ControlRecord* ok = run.h.findControl("BTN_OK_NORMAL");
        ASSERT_NE(ok, nullptr);
        EXPECT_FLOAT_EQ(ok->rect.x, c.buttonX);
        EXPECT_FLOAT_EQ(ok->rect.y, c.buttonY);
        mvz::GameObject* lose = mvz::engine().find("LoseGround_Camera");
        ASSERT_NE(lose, nullptr);
        EXPECT_FALSE(lose->getComponent<mvz::Camera>()->enabled()) << "a normal loss only plays the commentary";

        ASSERT_TRUE(run.h.clickControl("BTN_OK_NORMAL"));
        run.h.runFrames(2);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
        EXPECT_EQ(run.gm->isShowPlayLive_PopUp, c.playLivePopup);
        EXPECT_FALSE(run.gm->isPlayerTeamWin);
        EXPECT_EQ(run.gm->CurrentMatchRuns, 0);
        EXPECT_EQ(run.gm->TargetRuns, 0);
        EXPECT_FALSE(run.gm->isBattingOnly || run.gm->isBattingBowling);
    }
}

class QuickChallengeResult : public ::testing::Test {
protected:
    void SetUp() override {
        run.gm->isPlayingQuickChallenges = true;
        run.gm->DataPrefix = "QC";
        mvz::prefs().setInt("QCCoinsAdded", 1);  // already credited
        run.gm->isQuickChallengeWin = true;
        run.gm->LeagueSelectedNo = 2;
        run.gm->ballsRemaining = 4;
        run.gm->primaryCoins = 500;
        // The result plane is the menu scene's own, hidden until the panel shows it.
        ASSERT_NE(mvz::engine().findIncludingInactive("ChallengesEffects"), nullptr);
        ASSERT_FALSE(mvz::engine().findIncludingInactive("ChallengesEffects")->activeSelf());
        GameStates::SetCurrent_State_TO(GAME_STATE::GAME_DECISION);
        run.h.runSeconds(3.2);
    }
    FrontEndRun run;
};

TEST_F(QuickChallengeResult, ThePlaneAndStampFollowOnceAndTheTotalCountsBallsLeft) {
    ASSERT_NE(run.h.findTexture("TEX_QUICKCHALLENGE_WIN_BG"), nullptr);
    EXPECT_NE(run.h.findText("=    540  Coins"), nullptr);
    EXPECT_TRUE(run.gm->isInvoking("LoadAnimation"));
    run.h.runSeconds(3.1);
    EXPECT_FALSE(run.gm->isInvoking("LoadAnimation")) << "scheduled once, not on every pass";
    mvz::GameObject* plane = mvz::engine().findIncludingInactive("ChallengesEffects");
    ASSERT_NE(plane, nullptr);
    EXPECT_TRUE(plane->activeSelf());
    EXPECT_FALSE(run.gm->showStamp);
    run.h.runSeconds(2.6);
    EXPECT_TRUE(run.gm->showStamp);
    EXPECT_NE(run.h.findTexture("TEX_QUICKCHALLENGE_LEVEL_COMPLETE"), nullptr);
}

TEST_F(QuickChallengeResult, LeavingEarlyLeavesNoLateStepForTheNextScreen) {
    ASSERT_TRUE(run.h.clickControl("BTN_QUICKCHALLENGE_NEXT_NORMAL"));
    run.h.runFrames(2);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::SUB_CHALLANGES_TWO);
    run.h.runSeconds(7.0);
    EXPECT_FALSE(run.gm->showStamp);
    EXPECT_FALSE(run.gm->showWinScreen);
    EXPECT_FALSE(run.gm->isInvoking("LoadAnimation"));
    EXPECT_EQ(run.h.findTexture("TEX_QUICKCHALLENGE_WIN_BG"), nullptr);
}

TEST_F(QuickChallengeResult, ReplayStartsTheNextResultFromItsLeadIn) {
    // The round played again goes through its entry check: open and paid
    // for, it loads, and its next result waits for its lead-in again.
    mvz::prefs().setInt("16", 1);
    run.gm->Total_Coins = 5000;
    ASSERT_TRUE(run.h.clickControl("BTN_QUICKCHALLENGE_REPLAY_NORMAL"));
    run.h.runFrames(1);
    EXPECT_FALSE(run.gm->showWinScreen);
    EXPECT_FALSE(run.gm->isQuickChallengeWin);
    // The load screen's first pass has set the round up and entered the match.
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
    EXPECT_EQ(mvz::prefs().getInt("QCTotalOversToPlay"), 20);
    EXPECT_EQ(mvz::prefs().getInt("Initial_coin"), 4500);
}

// The lost result's lower panel and the challenge result's rows carry words,
// not bare figures on an empty picture.
TEST(ResultScreen, TheLostPanelAndTheChallengeRowsCarryTheirWords) {
    {
        FrontEndRun run;
        handResult(run, false, false, true, 31, 50);
        run.h.runSeconds(3.3);
        ASSERT_NE(run.h.findTexture("TEX_LOSE1"), nullptr);
        EXPECT_GT(goldPixels(run.h, 243, 429, 340, 78), 200) << "the panel under YOU LOST says something";
    }
    FrontEndRun run;
    run.gm->isPlayingQuickChallenges = true;
    run.gm->DataPrefix = "QC";
    mvz::prefs().setInt("QCCoinsAdded", 1);
    run.gm->isQuickChallengeWin = false;
    run.gm->ballsRemaining = 7;
    GameStates::SetCurrent_State_TO(GAME_STATE::GAME_DECISION);
    run.h.runSeconds(3.3);
    ASSERT_NE(run.h.findTexture("TEX_QUICKCHALLENGE_WIN_BG"), nullptr);
    ASSERT_NE(run.h.findText(" 7 x 10"), nullptr);
    // Each row of figures has its name to the left of it, the sum its own.
    for (const int rowY : {279, 317, 351, 387}) {
        SCOPED_TRACE(rowY);
        EXPECT_GT(goldPixels(run.h, 200, rowY, 250, 24), 50);
    }
    EXPECT_GT(goldPixels(run.h, 600, 422, 90, 24), 30) << "the total";
}

TEST(ResultScreen, PicturesOfAWonAndALostResult) {
    for (bool win : {true, false}) {
        FrontEndRun run;
        handResult(run, win, false, true, win ? 64 : 31, 50);
        run.h.runSeconds(3.3);
        ASSERT_NE(run.h.findText(win ? "YOU WON !" : "YOU LOST"), nullptr);
        run.screenshot(win ? "result_won" : "result_lost");
    }
}

}  // namespace
