/*
 * Plays hit-and-score games through the FunGame fixture and checks what an out pays, what the
 * result screen draws and what survives into a replay or a resume. A test brings up the main menu,
 * starts the game and sets the best score, bats and coins; it then enters RESET_FUN_MODE, usually
 * through outAfter(). The payment is made on that entry, so the values it depends on must be set
 * before. Drawn texts and buttons need a further frame before they can be looked up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <vector>

#include "platform/core/ContactInfo.h"
#include "play/BallScript.h"
#include "tests/match/funmode/FunModeFixture.h"

namespace {

// One row of the payment table. The pay is runs times 2, 4 or 8 for the bats "1", "12" or "123",
// plus runs minus best when an earlier best is beaten: 42 runs against 30 with "12" pay 4 * 42 +
// 12 = 180.
struct PaymentCase {
    const char* name;
    const char* bats;  // owned bats, "1" for Bat0 ... e.g. "12"
    // Zero means no best was recorded before: the first best earns no difference bonus and turns
    // the stored key to 1.
    int firstTimeKey;
    int best;
    int runs;
    int paid;
    bool newBest;
};

class FunModePayment : public ::testing::TestWithParam<PaymentCase> {};

TEST_P(FunModePayment, PaysPerTheTableAndKeepsTheBest) {
    const PaymentCase& c = GetParam();
    FunGame g;
    ASSERT_TRUE(g.toMainMenu());
    ASSERT_TRUE(g.startGame());
    const std::string bats = c.bats;
    g.gm->Bat0 = bats.find('1') != std::string::npos ? "true" : "false";
    g.gm->Bat1 = bats.find('2') != std::string::npos ? "true" : "false";
    g.gm->Bat2 = bats.find('3') != std::string::npos ? "true" : "false";
    FunGame::prefs().setInt("FirstTimeHITMode", c.firstTimeKey);
    g.match->no_oldMatchRuns = c.best;
    g.match->no_oldFunBallPlayed = 9;
    g.gm->Total_Coins = 1000;

    g.outAfter(c.runs, 12);
    EXPECT_EQ(g.gm->Total_Coins, 1000 + c.paid);
    EXPECT_EQ(FunGame::prefs().getInt("Initial_coin"), 1000 + c.paid);
    EXPECT_EQ(g.match->facebookpostflag, c.newBest);
    EXPECT_EQ(FunGame::prefs().getInt("no_oldMatchRunsSET"), c.newBest ? c.runs : 0);
    EXPECT_EQ(FunGame::prefs().getInt("no_oldFunBallPlayedSET"), c.newBest ? 12 : 0);
    EXPECT_EQ(FunGame::prefs().getInt("FirstTimeHITMode"), c.newBest ? 1 : c.firstTimeKey);
    EXPECT_EQ(FunGame::timeScale(), 0.0f) << "time frozen from the payment on";
    // The state stays RESET_FUN_MODE over these frames, so a payment made per frame instead of on
    // entry would show up as extra coins.
    g.h.runFrames(3);
    EXPECT_EQ(g.gm->Total_Coins, 1000 + c.paid) << "paid once, not per pass";
    EXPECT_EQ(g.match->currentState, INGAME_STATES::RESET_FUN_MODE);
}

// The rows cover the edges of the comparison: a score equal to the best is no new best, and zero
// runs pay nothing. Each amount is written as multiplier times runs plus bonus, so beating 50 by
// 10 with three bats gives 8 * 60 + 10 = 490.
INSTANTIATE_TEST_SUITE_P(
    Table, FunModePayment,
    ::testing::Values(PaymentCase{"EqualToBest", "12", 1, 30, 30, 4 * 30, false},
                      PaymentCase{"BelowBest", "1", 1, 30, 7, 2 * 7, false},
                      PaymentCase{"FirstBestEverNoBonus", "1", 0, 0, 10, 2 * 10, true},
                      PaymentCase{"NextBestEarnsTheDifference", "12", 1, 30, 42, 4 * 42 + 12, true},
                      PaymentCase{"ThirdBatEightTimes", "123", 1, 50, 60, 8 * 60 + 10, true},
                      PaymentCase{"NoRunsNothing", "1", 1, 5, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FunMode, ResultScreenLinesAndSingularPieces) {
    FunGame g;
    ASSERT_TRUE(g.toMainMenu());
    ASSERT_TRUE(g.startGame());
    // Equal to the score to come, so no new-best popup takes the place of the result lines.
    g.match->no_oldMatchRuns = 1;
    g.match->no_oldFunBallPlayed = 1;
    g.outAfter(1, 1);
    g.h.runFrames(1);
    EXPECT_NE(g.h.findText(" 1 RUN IN 1 BALL "), nullptr);
    EXPECT_NE(g.h.findText("1 RUN "), nullptr);
    EXPECT_NE(g.h.findText("1 BALL "), nullptr);
    EXPECT_NE(g.h.findText("SUPER SCORE"), nullptr);
    EXPECT_NE(g.h.findText("Play Again ?"), nullptr);
    // The text follows the live run count, so a change made after the payment shows in the next
    // frame; zero takes the singular RUN too.
    g.match->CurrentMatchRuns = 0;
    g.h.runFrames(1);
    EXPECT_NE(g.h.findText(" 0 RUN IN 1 BALL "), nullptr);
}

TEST(FunMode, ANewBestShowsThePopupAndItsOkPaysTheBonusOnce) {
    FunGame g;
    ASSERT_TRUE(g.toMainMenu());
    ASSERT_TRUE(g.startGame());
    g.gm->Bat0 = "true";
    g.gm->Total_Coins = 0;
    // Five runs with one bat pay 10 at once, and the popup's OK then adds 500, making 510. No
    // difference bonus appears, as this is the first best.
    g.outAfter(5, 3);
    g.h.runFrames(1);
    ASSERT_NE(g.h.findTexture("TEX_FUNGAME_HIGHSCORE1"), nullptr);
    EXPECT_EQ(g.h.findText("Play Again ?"), nullptr);
    ASSERT_TRUE(g.h.clickControl("BTN_OK_NORMAL"));
    g.h.runFrames(1);
    EXPECT_FALSE(g.match->facebookpostflag);
    EXPECT_EQ(g.gm->Total_Coins, 2 * 5 + 500);
    EXPECT_EQ(FunGame::prefs().getInt("Initial_coin"), 2 * 5 + 500);
    EXPECT_NE(g.h.findText("Play Again ?"), nullptr);
}

TEST(FunMode, PlayAgainStartsAFreshGameWithTheClockRunning) {
    FunGame g;
    ASSERT_TRUE(g.toMainMenu());
    ASSERT_TRUE(g.startGame());
    FunGame::prefs().setInt("no_oldMatchRunsSET", 100);
    // A best of 100 keeps 17 runs from raising the popup, so the YES button is there after one
    // frame.
    g.match->no_oldMatchRuns = 100;
    g.gm->Total_Runs = 40;
    g.outAfter(17, 9);
    g.h.runFrames(1);
    ASSERT_TRUE(g.h.clickControl("BTN_YES_NORMAL"));
    g.h.runFrames(1);
    EXPECT_EQ(g.match->currentState, INGAME_STATES::SHOW_PITCH);
    EXPECT_EQ(g.match->CurrentMatchRuns, 0);
    EXPECT_EQ(g.match->no_FunBallsPlayed, 0);
    EXPECT_EQ(g.gm->Total_Runs, 57);
    EXPECT_EQ(FunGame::timeScale(), 1.0f);
    EXPECT_EQ(FunGame::prefs().getInt(g.match->batsManOutKey()), 0);
    EXPECT_EQ(FunGame::prefs().getInt("FunModeCurrentMatchRunsSET"), 0);
    EXPECT_FALSE(BatsmanScript::SharedInstance()->isBatsManOut);
    EXPECT_EQ(g.match->no_oldMatchRuns, 100) << "the best stays";
}

TEST(FunMode, MainMenuLeavesTheModeAndOffersNoResume) {
    FunGame g;
    ASSERT_TRUE(g.toMainMenu());
    ASSERT_TRUE(g.startGame());
    g.match->no_oldMatchRuns = 100;
    g.outAfter(3, 4);
    g.h.runFrames(1);
    ASSERT_TRUE(g.h.clickControl("BTN_NO_NORMAL"));
    g.h.runFrames(2);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    EXPECT_FALSE(g.gm->isFunMode);
    EXPECT_FALSE(g.gm->IngameFlag);
    // Both stored marks have to be gone: the first would offer the match again, the second would
    // send a resumed game to its payment.
    EXPECT_EQ(FunGame::prefs().getInt("HisShowGameSaveDataPopup"), 0);
    EXPECT_EQ(FunGame::prefs().getInt("HisBatsManOutSET"), 0);
}

// A game that was out and paid, then left by the back key (which offers the
// match again and saves it as the scene closes): resuming it pays nothing.
TEST(FunMode, AResumeAfterThePaymentPaysNothing) {
    FunGame g;
    ASSERT_TRUE(g.toMainMenu());
    ASSERT_TRUE(g.startGame());
    g.gm->Bat0 = "true";
    g.match->no_oldMatchRuns = 100;
    g.gm->Total_Coins = 0;
    g.outAfter(20, 11);
    ASSERT_EQ(g.gm->Total_Coins, 40);

    // The back key's way out: the offer written again, the snapshot saved.
    FunGame::prefs().setInt("HisShowGameSaveDataPopup", 1);
    g.match->SaveIngameMatchPrefs();
    FunGame::prefs().flush();
    // The save runs after the payment, so it must not write the out mark or the runs back: a
    // resumed game is paid from the two together.
    EXPECT_EQ(FunGame::prefs().getInt("HisBatsManOutSET"), 0);
    EXPECT_EQ(FunGame::prefs().getInt("FunModeCurrentMatchRunsSET"), 0);

    // The resume: the scene again with the saved game taken up.
    g.gm->IngameFlag = true;
    g.gm->setTimeScale(1.0f);
    ASSERT_TRUE(g.startGame());
    g.h.runFrames(2);
    EXPECT_EQ(g.gm->Total_Coins, 40) << "no second payment";
    EXPECT_NE(g.match->currentState, INGAME_STATES::RESET_FUN_MODE);
    EXPECT_EQ(g.match->CurrentMatchRuns, 0);
}

TEST(FunMode, AGameResumedAfterItsOutIsPaidFromTheStoredGame) {
    FunGame g;
    ASSERT_TRUE(g.toMainMenu());
    ASSERT_TRUE(g.startGame());
    g.gm->Bat0 = "true";
    g.gm->Total_Coins = 0;
    FunGame::prefs().setInt("isLoginAsGuest", 0);
    // Nine runs stay below a best of 50, so there is no bonus and one bat makes the pay 2 * 9 =
    // 18.
    FunGame::prefs().setInt("no_oldMatchRunsSET", 50);
    FunGame::prefs().setInt("FunModeCurrentMatchRunsSET", 9);
    FunGame::prefs().setInt("no_FunBallsPlayedSET", 6);
    g.match->CurrentMatchRuns = 9;  // as the resume read them
    g.match->no_FunBallsPlayed = 6;
    g.match->no_oldMatchRuns = 50;
    FunGame::prefs().setInt("HisBatsManOutSET", 1);
    g.gm->IngameFlag = true;  // a resumed game
    // The set-up finds the out mark of a resumed game and goes on to RESET_FUN_MODE by itself,
    // which pays.
    g.match->setCurrentInGameStateTo(INGAME_STATES::SET_FUN_MODE);
    EXPECT_EQ(g.match->currentState, INGAME_STATES::RESET_FUN_MODE);
    EXPECT_EQ(g.gm->Total_Coins, 18);
    EXPECT_EQ(g.match->CurrentMatchRuns, 9) << "the result shows the game paid";
    // Entering the set-up again must find the out already settled, otherwise the coins would reach
    // 36.
    g.match->setCurrentInGameStateTo(INGAME_STATES::SET_FUN_MODE);
    EXPECT_EQ(g.gm->Total_Coins, 18) << "a second pass through the set-up pays nothing";
}

TEST(FunMode, InfoPagesStepAndCloseToThePitch) {
    FunGame g;
    ASSERT_TRUE(g.toMainMenu());
    ASSERT_TRUE(g.startGame());
    g.gm->battingScreenCount = 1;
    InGamecontroller* m = g.match;
    // Drawn from a test component's pass: the page for n = 1 is the second guide.
    struct Pager : mvz::Component {
        InGamecontroller* m = nullptr;
        void OnGUI() override { m->PopupShowinfoFunMode(); }
    };
    // The component stays in the scene, so the page and its buttons are drawn again on each pass
    // and the clicks below have something to hit.
    mvz::engine().createObject("Pager")->addComponent<Pager>()->m = m;
    g.h.runFrames(1);
    EXPECT_NE(g.h.findTexture("TEX_GUIDE_2"), nullptr);
    ASSERT_TRUE(g.h.clickControl("BTN_BACK_HELP_NORMAL"));
    EXPECT_EQ(g.gm->battingScreenCount, 1) << "not below 1";
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(g.h.clickControl("BTN_NEXT_NORMAL"));
    EXPECT_EQ(g.gm->battingScreenCount, 5);
    // A different state is entered first, so that SHOW_PITCH afterwards proves the step from 5 to
    // 6 closed the guide.
    m->setCurrentInGameStateTo(INGAME_STATES::RESET_FUN_MODE);
    ASSERT_TRUE(g.h.clickControl("BTN_NEXT_NORMAL"));
    EXPECT_EQ(g.gm->battingScreenCount, 6);
    EXPECT_EQ(m->currentState, INGAME_STATES::SHOW_PITCH);
}

}  // namespace

namespace {

// A game scripted ball by ball: the hit ball crosses the run zones it
// reaches, the fielder there picks it up and the zone's runs are credited;
// then the umpire's out. Runs per zone, the payment, the best and a picture
// of the hit-and-score HUD and of the result screen.
TEST(FunModeGame, ScriptedToAnOutWithRunsPerZone) {
    FunGame g;
    ASSERT_TRUE(g.toMainMenu());
    ASSERT_TRUE(g.startGame());
    g.h.runSeconds(3.0);
    ASSERT_EQ(g.match->currentState, INGAME_STATES::SHOW_PITCH);
    g.gm->Bat0 = "true";
    g.gm->Total_Coins = 0;
    BallScript* ball = BallScript::SharedInstance();
    ASSERT_NE(ball, nullptr);

    struct Ball {
        std::vector<const char*> zones;  // the run zones the ball crosses
        int runs;
    };
    // A ball earns 1 run plus one per zone crossed, so the four give 1 + 2 + 3 + 1 = 7.
    const Ball balls[] = {{{}, 1}, {{"Run_1"}, 2}, {{"Run_1", "Run_2"}, 3}, {{}, 1}};
    int total = 0;
    for (const Ball& b : balls) {
        g.match->no_FunBallsPlayed += 1;  // the bowler's release counts the ball
        // Back to 1 for each new ball; without it the zones crossed by the previous ball would
        // still count.
        ball->runIndex = 1;
        ball->isHitToBat = true;
        for (const char* zone : b.zones) {
            mvz::ContactInfo c;
            c.otherTag = zone;
            ball->OnTriggerExit(c);  // the ball leaves the zone outwards
        }
        const int before = g.match->CurrentMatchRuns;
        ball->showRunsEffect(ball->runIndex);  // the fielder's pick-up credits the zone
        EXPECT_EQ(g.match->CurrentMatchRuns - before, b.runs);
        total += b.runs;
    }
    EXPECT_EQ(g.match->CurrentMatchRuns, total);

    const std::string hud = std::string(MVZ_BINARY_DIR) + "/funmode_hud.png";
    // An old picture is removed first, so the size check can only pass on one saved by this run.
    std::filesystem::remove(hud);
    g.h.runFrames(1);
    ASSERT_TRUE(g.h.saveScreenshot(hud));
    EXPECT_GT(std::filesystem::file_size(hud), 1000u);

    // The out: the umpire's signal ends the game and it is paid.
    FunGame::prefs().setInt(g.match->batsManOutKey(), 1);
    g.match->setCurrentInGameStateTo(INGAME_STATES::RESET_FUN_MODE);
    // Checked before the popup is clicked, because its OK adds 500 coins; here the pay is 2 * 7 =
    // 14.
    EXPECT_EQ(g.gm->Total_Coins, 2 * total) << "first best ever: no bonus";
    EXPECT_EQ(FunGame::prefs().getInt("no_oldMatchRunsSET"), total);
    EXPECT_EQ(FunGame::prefs().getInt("no_oldFunBallPlayedSET"), 4);
    g.h.runFrames(1);
    ASSERT_TRUE(g.h.clickControl("BTN_OK_NORMAL"));  // the new-best popup
    g.h.runFrames(1);
    EXPECT_NE(g.h.findText(" 7 RUNS IN 4 BALLS "), nullptr);
    const std::string result = std::string(MVZ_BINARY_DIR) + "/funmode_result.png";
    std::filesystem::remove(result);
    ASSERT_TRUE(g.h.saveScreenshot(result));
    EXPECT_GT(std::filesystem::file_size(result), 1000u);

    ASSERT_TRUE(g.h.clickControl("BTN_YES_NORMAL"));  // play again
    g.h.runFrames(1);
    EXPECT_EQ(g.match->currentState, INGAME_STATES::SHOW_PITCH);
    EXPECT_EQ(g.match->CurrentMatchRuns, 0);
    EXPECT_EQ(g.match->no_oldMatchRuns, total) << "the best carried into the next game";
}

}  // namespace
