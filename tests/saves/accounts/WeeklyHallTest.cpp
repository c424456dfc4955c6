// The weekly terms screen and the reward hall: the check box that arms
// Agree, the week's run total, the entry fee at OK with its notice plate,
// the refresh of the hall's data, and the ways back to the main menu.
#include <gtest/gtest.h>

#include <string>

#include "platform/store/PrefStore.h"
#include "tests/saves/accounts/AccountsRun.h"

namespace {

using accountstest::AccountsRun;
namespace at = accountstest::at;

// The same tap on Agree is tried with the box never ticked, ticked and then cleared, and ticked.
// Only the last may leave the screen, so Agree has to go by the box's present state and not by
// whether it was ever touched.
TEST(WeeklyTerms, AgreeIsInertUntilTheBoxIsTicked) {
    AccountsRun run(GAME_STATE::TERMS);
    ASSERT_NE(run.h.findTexture("BG_TERMS"), nullptr);
    run.tap(at::kAgree);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::TERMS);
    EXPECT_EQ(run.h.findTexture("TEX_CHECKARROW"), nullptr);

    run.tap(at::kTermsBox);
    EXPECT_TRUE(run.gm->isAcceptedTerms);
    EXPECT_NE(run.h.findTexture("TEX_CHECKARROW"), nullptr);
    run.tap(at::kTermsBox);
    EXPECT_FALSE(run.gm->isAcceptedTerms) << "a second tap clears the box";
    run.tap(at::kAgree);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::TERMS);

    run.tap(at::kTermsBox);
    run.screenshot("weekly_terms_ticked");
    run.tap(at::kAgree);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::REWARDHALL);
    // Exactly one request shows that entering the hall asks for its data and that the two refused
    // taps on Agree asked for nothing.
    EXPECT_EQ(run.hooks->count("GetRewardDatafromServer"), 1);
    EXPECT_EQ(run.gm->scrollPosition_leaderboard.y, 166.0f);
}

TEST(WeeklyTerms, DisagreeAndTheBackKeyReturnToTheMainMenu) {
    // Each way out gets its own run, because the first one already ends on the main menu.
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "Disagree");
        AccountsRun run(GAME_STATE::TERMS);
        // Cleared beforehand so that the true expected below can only come from leaving the
        // screen.
        run.gm->isShowPlayLive_PopUp = false;
        if (byKey)
            run.backKey();
        else
            run.tap(at::kDisagree);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
        EXPECT_TRUE(run.gm->isShowPlayLive_PopUp);
        EXPECT_FALSE(AccountsRun::overlayShown());
    }
}

// From the terms to the hall, as the weekly entry leads there.
void agreeToTheTerms(AccountsRun& run) {
    // The box must come first, since Agree does nothing while it is clear. A failed ASSERT here
    // returns from this helper only, and the calling test goes on.
    run.tap(at::kTermsBox);
    run.tap(at::kAgree);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::REWARDHALL);
}

TEST(RewardHall, ShowsTheWeeksRunsAndGoesBackToTheMainMenuNotToTheTerms) {
    AccountsRun run(GAME_STATE::TERMS, [] {
        mvz::prefs().setInt("Weekly_Tournament_TotalRuns", 120);
        mvz::prefs().setInt("WCurrentMatchRunsSET", 35);
    });
    agreeToTheTerms(run);
    run.h.runFrames(1);
    EXPECT_NE(run.h.findTexture("TEX_HALLOFFAME"), nullptr);
    EXPECT_NE(run.h.findText("Score"), nullptr);
    // The 120 stored runs plus the current match's 35 make 155, which neither preference holds by
    // itself, so the screen must add them.
    EXPECT_NE(run.h.findText("155"), nullptr);
    EXPECT_NE(run.h.findText(run.gm->about), nullptr);
    run.screenshot("weekly_reward_hall");
    EXPECT_TRUE(AccountsRun::overlayShown()) << "waiting for the hall's data";
    run.tap(at::kHallBack);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    EXPECT_TRUE(run.gm->isShowPlayLive_PopUp);
    // The overlay was still up just before Back was tapped, so leaving the hall has to take it
    // down.
    EXPECT_FALSE(AccountsRun::overlayShown());
}

TEST(RewardHall, RefreshesItsDataOnceEvery301Passes) {
    AccountsRun run(GAME_STATE::TERMS);
    agreeToTheTerms(run);
    const int atEntry = run.hooks->count("GetRewardDatafromServer");
    // The taps that led here may already have used up some passes. With TimeChecker at 2, for
    // example, 298 frames pass without a request and the next one, pass 301, makes it.
    const int passesSoFar = run.gm->TimeChecker;
    run.h.runFrames(301 - passesSoFar - 1);
    EXPECT_EQ(run.hooks->count("GetRewardDatafromServer"), atEntry);
    run.h.runFrames(1);
    EXPECT_EQ(run.hooks->count("GetRewardDatafromServer"), atEntry + 1);
    // A full 301 frames bring exactly one more request, so the count starts over after each
    // refresh.
    run.h.runFrames(301);
    EXPECT_EQ(run.hooks->count("GetRewardDatafromServer"), atEntry + 2);
}

TEST(RewardHall, FiveThousandCoinsOpenTheWeeklySetUp) {
    AccountsRun run(GAME_STATE::TERMS, [&] {});
    // The balance equals the fee exactly, which tests the lowest amount that is let in and leaves
    // 0 once paid.
    ASSERT_EQ(run.gm->Total_Coins, 5000);
    agreeToTheTerms(run);
    run.h.tap(at::kHallOk.x + 80, at::kHallOk.y + 34);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::WEEKLY_TOURNAMENT);
    EXPECT_FALSE(AccountsRun::overlayShown());
    // The screen changes on the tap itself, while the match load is counted only after these
    // frames.
    run.h.runFrames(3);
    EXPECT_EQ(run.inGameLoads, 1) << "the weekly match starts";
    EXPECT_EQ(mvz::prefs().getInt("Initial_coin"), 0) << "the fee is paid";
}

TEST(RewardHall, WithoutTheFeeOkRaisesThePlateOnceAtATime) {
    AccountsRun run(GAME_STATE::TERMS, [] {
        // One coin below the 5000 that the test above gets in with.
        GameManager::SharedInstance()->Total_Coins = 4999;
    });
    agreeToTheTerms(run);
    run.tap(at::kHallOk);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::REWARDHALL);
    EXPECT_TRUE(run.gm->isInsufficientBal);
    // Outside the weekly mode (this screen opened on its own) the plate names
    // the quick match's minimum.
    EXPECT_NE(run.h.findText("You Need To Have Mininum 100 Coins To Play Quick Match "), nullptr);
    run.h.runFrames(10);
    // Kept to compare after the second OK: a restarted slide would drop the offset back below this
    // value.
    const float risen = run.gm->PlateOffset;
    EXPECT_GT(risen, 0.0f);
    run.screenshot("weekly_reward_hall_plate");
    run.tap(at::kHallOk);
    EXPECT_GT(run.gm->PlateOffset, risen) << "a second OK does not start the slide again";
    // Long enough for the plate to finish rising and sink again, which clears its flag and returns
    // the offset to zero.
    run.h.runSeconds(6);
    EXPECT_FALSE(run.gm->isInsufficientBal) << "the plate has sunk";
    EXPECT_EQ(run.gm->PlateOffset, 0.0f);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::REWARDHALL);
    EXPECT_EQ(run.inGameLoads, 0);
}

}  // namespace
