// The quick-match set-up screens and the entries of the other modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/store/PrefStore.h"
#include "shell/SwipeControl1.h"
#include "shell/SwipeScrollableObjects2.h"
#include "tests/screens/menus/CardInTheMiddle.h"
#include "tests/screens/menus/FrontEndRun.h"

namespace {

using menustest::FrontEndRun;

// Arrows and buttons of the teams-and-overs screen (design rectangles).
void opponentLeft(FrontEndRun& run) { run.tapRect(509, 267, 90, 90); }
void opponentRight(FrontEndRun& run) { run.tapRect(771, 267, 90, 90); }
void oversLeft(FrontEndRun& run) { run.tapRect(311, 381, 90, 90); }
void oversRight(FrontEndRun& run) { run.tapRect(571, 381, 90, 90); }
void teamsContinue(FrontEndRun& run) { run.tapRect(734, 560, 211, 68); }
void playModeBack(FrontEndRun& run) { run.tapRect(57, 530, 163, 68); }
// Same column and size as teamsContinue but 30 higher, so the two screens need separate helpers.
void playModeContinue(FrontEndRun& run) { run.tapRect(734, 530, 211, 68); }

// The main menu's quick-match button, with the "Play Live" popup dismissed.
void openQuickMatch(FrontEndRun& run) {
    run.dismissPlayLive();
    run.tapRect(80, 164, 309, 70);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::SELECT_TEAM);
}

// Looks the strip up afresh on each call and includes inactive objects, because tests also ask
// about it while it is hidden. Gives null when the BatBowlSelection root does not exist.
mvz::GameObject* playModeStrip() {
    mvz::GameObject* root = mvz::engine().findIncludingInactive("BatBowlSelection");
    return root ? root->firstChild() : nullptr;
}

// Opponents run from 1 to 7 while the player holds team 0. Left from 1 would land on 0, so it goes
// on to 7; right from 7 wraps to 0 and is moved on to 1.
TEST(QuickMatchSetUp, OpponentArrowsSkipThePlayersTeamAndWrap) {
    struct Case {
        int from;
        bool right;
        int to;
    };
    const Case cases[] = {{1, false, 7}, {7, true, 1}, {3, false, 2}, {3, true, 4}, {6, true, 7}, {2, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.right ? " right" : " left"));
        FrontEndRun run;
        openQuickMatch(run);
        run.gm->opponentTeamIndex = c.from;
        c.right ? opponentRight(run) : opponentLeft(run);
        EXPECT_EQ(run.gm->opponentTeamIndex, c.to);
        EXPECT_EQ(run.gm->playerTeamIndex, 0);
    }
    // A full turn each way meets every team but the player's own.
    FrontEndRun run;
    openQuickMatch(run);
    // The ring has seven opponents, so seven steps right come back to the start and seven left do
    // so again. That is why the index ends on the 1 it began with.
    for (int i = 0; i < 14; ++i) {
        i < 7 ? opponentRight(run) : opponentLeft(run);
        EXPECT_NE(run.gm->opponentTeamIndex, 0);
        EXPECT_GE(run.gm->opponentTeamIndex, 1);
        EXPECT_LE(run.gm->opponentTeamIndex, 7);
    }
    EXPECT_EQ(run.gm->opponentTeamIndex, 1);
}

// OverIndex 0 to 3 stands for 3, 5, 10 and 20 overs. Left from 0 wraps to 3, and right from 3
// wraps to 0.
TEST(QuickMatchSetUp, OversCycleThroughThreeFiveTenAndTwentyBothWays) {
    FrontEndRun run;
    openQuickMatch(run);
    ASSERT_EQ(run.gm->OverIndex, 0);
    oversLeft(run);
    EXPECT_EQ(run.gm->OverIndex, 3);
    for (int expected : {0, 1, 2, 3, 0}) {
        oversRight(run);
        EXPECT_EQ(run.gm->OverIndex, expected);
    }
    oversRight(run);
    oversRight(run);
    oversRight(run);  // 20 overs
    teamsContinue(run);
    // OverLimit is not the length of the match: index 3, the 20-over choice, gives 4.
    EXPECT_EQ(run.gm->OverLimit, 4);
}

TEST(QuickMatchSetUp, AboutSixtyInAHundredMatchesAreOnGroundOne) {
    FrontEndRun run;
    openQuickMatch(run);
    int groundOne = 0;
    // Going back and pressing Continue again draws a new ground each time, so one run supplies all
    // hundred draws.
    for (int i = 0; i < 100; ++i) {
        teamsContinue(run);
        ASSERT_EQ(GameStates::currentState, GAME_STATE::PLAY_MODE);
        // The default of -1 makes a key that was not written fail the next assertion instead of
        // passing as ground 0.
        const int ground = mvz::prefs().getInt("QGroundIndex", -1);
        ASSERT_TRUE(ground == 0 || ground == 1);
        groundOne += ground;
        playModeBack(run);
        ASSERT_EQ(GameStates::currentState, GAME_STATE::SELECT_TEAM);
    }
    // At a chance of 0.6, a hundred draws average 60 with a standard deviation of about 4.9, so
    // the limits 45 and 75 lie some three deviations away on either side.
    EXPECT_GT(groundOne, 45);
    EXPECT_LT(groundOne, 75);
}

TEST(QuickMatchSetUp, PlayModeBackKeepsTheChoicesAndHidesTheStrip) {
    FrontEndRun run;
    openQuickMatch(run);
    // Two steps take the opponent from 1 to 3, and one step takes the overs from index 0 to 1.
    // Neither is a starting value, so a reset on the way back would show.
    opponentRight(run);
    opponentRight(run);
    oversRight(run);
    run.screenshot("quick_match_setup");
    // The strip already exists on the teams screen but is inactive; Continue switches it on and
    // Back switches it off.
    ASSERT_NE(playModeStrip(), nullptr);
    EXPECT_FALSE(playModeStrip()->activeSelf());
    teamsContinue(run);
    EXPECT_TRUE(playModeStrip()->activeSelf()) << "the strip shows on the play-mode screen";
    playModeBack(run);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::SELECT_TEAM);
    EXPECT_FALSE(playModeStrip()->activeSelf());
    EXPECT_EQ(run.gm->opponentTeamIndex, 3);
    EXPECT_EQ(run.gm->OverIndex, 1);
}

// The play-mode model the strip's camera shows in the middle of the screen:
// its caption, and whether the screen lit its card's frame as the chosen one.
struct ShownMode {
    std::string caption;
    bool lit = false;
};

// Reads the caption and the lit frame from the card found in the middle, so tests compare what is
// shown and not the strip's stored option.
ShownMode modeInTheMiddle() {
    const menustest::ShownCard card = menustest::cardInTheMiddle(playModeStrip());
    return {card.text("Caption"), card.lit};
}

// The play-mode screen shows one way to play at a time, the chosen one lit;
// a swipe brings on the next, and Continue plays the one shown.
TEST(QuickMatchSetUp, ThePlayModeShownIsTheOnePlayed) {
    struct Case {
        float swipeTo;  // finger from the middle to this x; 480: no swipe
        const char* caption;
        const char* roleKey;
    };
    // The strip starts on its middle option. A swipe of 280 to the left brings on batting only,
    // the same distance to the right bowling only.
    const Case cases[] = {{480, "BAT & BOWL", "QisBattingBowling"},
                          {200, "BAT ONLY", "QisBattingOnly"},
                          {760, "BOWL ONLY", "QisBowlingOnly"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        FrontEndRun run;
        openQuickMatch(run);
        teamsContinue(run);
        // Gives the strip time to start and settle before the finger goes down.
        run.h.runSeconds(0.5);
        if (c.swipeTo != 480) run.h.swipe({480, 320}, {c.swipeTo, 320}, 0.3);
        // Leaves time for the strip to come to rest, so that one card is in the middle and lit
        // before it is read.
        run.h.runSeconds(1.5);
        const ShownMode shown = modeInTheMiddle();
        EXPECT_EQ(shown.caption, c.caption);
        EXPECT_TRUE(shown.lit);
        playModeContinue(run);
        run.h.runFrames(1);
        EXPECT_EQ(run.inGameLoads, 1);
        EXPECT_EQ(mvz::prefs().getInt(c.roleKey, -1), 1);
    }
}

// Opened straight from the main menu (the developer's --screen), the screen
// brings its models up itself.
TEST(QuickMatchSetUp, ThePlayModeScreenOpenedDirectlyShowsItsModels) {
    FrontEndRun run;
    run.dismissPlayLive();
    // This path skips teamsContinue, so the strip can appear just through what the play-mode
    // screen does itself.
    run.openScreen(GAME_STATE::PLAY_MODE);
    run.h.runSeconds(1.0);
    EXPECT_EQ(modeInTheMiddle().caption, "BAT & BOWL");
    playModeBack(run);
    EXPECT_FALSE(playModeStrip()->activeSelf());
}

TEST(QuickMatchSetUp, EachPlayModeWritesItsRoleKeys) {
    struct Case {
        int option;
        int battingOnly, bowlingOnly, both, playerBatting;  // -1: not written
    };
    // Option 0 is bowling only with the player not batting first, option 2 batting only with the
    // player batting, and option 1 both, where the batting side is left open.
    const Case cases[] = {{0, 0, 1, 0, 0}, {1, 0, 0, 1, -1}, {2, 1, 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        FrontEndRun run;
        openQuickMatch(run);
        teamsContinue(run);
        run.h.runFrames(1);  // the strip starts
        auto* swipe = playModeStrip()->getComponent<SwipeControl1>();
        ASSERT_NE(swipe, nullptr);
        // Sets the option without a swipe. This has to follow the frame in which the strip starts,
        // and the next frame passes the value on to the screen.
        swipe->currentValue = c.option;
        run.h.runFrames(1);
        // The page dot moves 15 for each option: 460, 475 and 490.
        EXPECT_EQ(run.gm->DotPos, 460 + 15 * c.option);
        playModeContinue(run);
        run.h.runFrames(1);
        auto& prefs = mvz::prefs();
        EXPECT_EQ(run.inGameLoads, 1);
        EXPECT_EQ(prefs.getInt("QisBattingOnly", -1), c.battingOnly);
        EXPECT_EQ(prefs.getInt("QisBowlingOnly", -1), c.bowlingOnly);
        EXPECT_EQ(prefs.getInt("QisBattingBowling", -1), c.both);
        // The check uses the keys noted when the match was loaded, not the present store.
        if (c.playerBatting < 0) {
            // The toss decides; the set-up leaves the key to the match.
            EXPECT_EQ(std::count(run.keysWhenMatchLoaded.begin(), run.keysWhenMatchLoaded.end(), "QisPlayerBatting"),
                      0);
        } else {
            EXPECT_EQ(prefs.getInt("QisPlayerBatting", -1), c.playerBatting);
        }
        EXPECT_EQ(prefs.getInt("QBetValue", -1), 100);
    }
}

TEST(QuickMatchSetUp, BackToTheMenuClearsTheSelectionAndRaisesThePlayLivePopup) {
    FrontEndRun run;
    openQuickMatch(run);
    // The key and the bet index start non-zero so that clearing them can be seen.
    mvz::prefs().setInt("QuickMatchSelected", 1);
    run.gm->BetIndex = 3;
    run.tapRect(57, 560, 163, 68);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    EXPECT_EQ(mvz::prefs().getInt("QuickMatchSelected", -1), 0);
    EXPECT_EQ(run.gm->BetIndex, 0);
    EXPECT_TRUE(run.gm->isShowPlayLive_PopUp);
}

TEST(QuickMatchSetUp, GroundPickerWrapsAndWritesTheGround) {
    FrontEndRun run;
    run.dismissPlayLive();
    // The picker is opened directly here, so the test supplies the prefix that turns the key into
    // QGroundIndex.
    run.gm->DataPrefix = "Q";
    GameStates::SetCurrent_State_TO(GAME_STATE::OTHER_SELECTION);
    run.gm->GroundIndex = 0;
    // Three grounds, 0 to 2: left from 0 wraps to 2, and right from 2 returns to 0. Texture names
    // count from one, so index 2 shows GROUND3.
    run.tapRect(45, 285, 90, 90);
    EXPECT_EQ(run.gm->GroundIndex, 2);
    run.h.runFrames(1);
    EXPECT_NE(run.h.findTexture("TEX_GROUND3_KINGSSTADIUM"), nullptr);
    run.tapRect(835, 285, 90, 90);
    EXPECT_EQ(run.gm->GroundIndex, 0);
    run.tapRect(835, 285, 90, 90);
    run.tapRect(734, 530, 211, 68);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::PLAY_MODE);
    EXPECT_EQ(mvz::prefs().getInt("QGroundIndex", -1), 1);
}

TEST(ModeEntry, WeeklyLeagueAndChallengeEntriesWriteTheirKeysAndLoadTheMatch) {
    {
        FrontEndRun run;
        run.gm->DataPrefix = "W";
        // 6000 coins less an entry fee of 5000 leaves the 1000 expected in both the store and the
        // game.
        run.gm->Total_Coins = 6000;
        GameStates::SetCurrent_State_TO(GAME_STATE::WEEKLY_TOURNAMENT);
        run.h.runFrames(2);
        EXPECT_EQ(run.inGameLoads, 1);
        EXPECT_EQ(mvz::prefs().getInt("Initial_coin"), 1000);
        EXPECT_EQ(run.gm->Total_Coins, 1000);
        EXPECT_EQ(mvz::prefs().getInt("WisBattingOnly", -1), 1);
        EXPECT_EQ(mvz::prefs().getInt("WisPlayerBatting", -1), 1);
        EXPECT_EQ(run.gm->OverLimit, 500);
    }
    {
        FrontEndRun run;
        run.gm->DataPrefix = "ZCT";
        GameStates::SetCurrent_State_TO(GAME_STATE::ZCT);
        run.h.runFrames(2);
        EXPECT_EQ(run.inGameLoads, 1);
        EXPECT_EQ(mvz::prefs().getInt("ZCTTotal_PowerUp", -1), 30);
        EXPECT_EQ(mvz::prefs().getInt("ZCTTotalOversToPlay", -1), 20);
        EXPECT_EQ(mvz::prefs().getInt("ZCTisBattingOnly", -1), 1);
        EXPECT_TRUE(run.gm->isPlayingZCT);
    }
    // One team from each group: 0 is in group A at place 0, while 5 is outside it at place 5 % 4 =
    // 1.
    for (int team : {0, 5}) {
        SCOPED_TRACE(team);
        FrontEndRun run;
        run.gm->TournamentplayerTeamIndex = team;
        GameStates::SetCurrent_State_TO(GAME_STATE::QUICK_CHALLANGES_LOAD);
        run.h.runFrames(2);
        EXPECT_EQ(run.inGameLoads, 1);
        EXPECT_EQ(run.gm->DataPrefix, "QC");
        EXPECT_EQ(mvz::prefs().getInt("QCTotalOversToPlay", -1), 20);
        EXPECT_EQ(mvz::prefs().getInt("QCisBattingOnly", -1), 1);
        EXPECT_EQ(run.gm->isPlayerInGroupA, team < 4);
        // The stored number is the reverse of the flag in memory: 0 for a player in group A, 1 for
        // one outside it.
        EXPECT_EQ(mvz::prefs().getInt("isPlayerInGroupA", -1), team < 4 ? 0 : 1);
        EXPECT_EQ(run.gm->playerTeamGroupIndex, team % 4);
        EXPECT_TRUE(run.gm->isPlayingQuickChallenges);
    }
}

// The cases sit on the edges of the fee bands. Rounds 0 to 2 cost 500, 3 to 8 cost 1000 and 9 to
// 14 cost 2500; -1 and 15 lie outside and cost nothing.
TEST(ModeEntry, TheChallengeFeeFollowsTheChosenRound) {
    struct Case {
        int round, coinsLeft;
    };
    for (const Case c : {Case{0, 2500}, Case{2, 2500}, Case{3, 2000}, Case{8, 2000}, Case{9, 500}, Case{14, 500},
                         Case{15, 3000}, Case{-1, 3000}}) {
        SCOPED_TRACE(c.round);
        FrontEndRun run;
        run.gm->Total_Coins = 3000;
        run.h.store().mark();
        // The selected option is a static member and outlives each run, so every case has to set
        // it.
        SwipeScrollableObjects2::currentSelectedOption = c.round;
        run.gm->Quick_Challenge_CoinsDeduction();
        EXPECT_EQ(run.gm->Total_Coins, c.coinsLeft);
        // An unchanged balance must also mean that no key was written, not that the same amount
        // was stored again.
        if (c.coinsLeft == 3000) {
            EXPECT_TRUE(run.h.store().keysWrittenSinceMark().empty());
        } else {
            EXPECT_EQ(mvz::prefs().getInt("Initial_coin"), c.coinsLeft);
        }
    }
}

}  // namespace

namespace {

TEST(QuickMatchSetUp, ResetBetsWritesTheFirstStakeOfTheMode) {
    for (const bool tournament : {false, true}) {
        SCOPED_TRACE(tournament);
        FrontEndRun run;
        // The prefix and the tournament flag are set together, since the key and the stake both
        // differ between the modes.
        run.gm->DataPrefix = tournament ? "T" : "Q";
        run.gm->isPlayingTournament = tournament;
        run.gm->OverIndex = 2;
        run.gm->BetIndex = 4;
        run.gm->ResetBets();
        EXPECT_EQ(run.gm->OverIndex, 0);
        EXPECT_EQ(run.gm->BetIndex, 0);
        EXPECT_EQ(mvz::prefs().getInt(tournament ? "TBetValue" : "QBetValue"), tournament ? 1000 : 100);
    }
}

TEST(ModeEntry, TheDelayedLoadWaitsOneSecond) {
    FrontEndRun run;
    run.gm->WaitForLoadingScreen("InGame");
    // The two waits bracket the one-second delay: no load at 0.9 s, exactly one by 1.1 s.
    run.h.runSeconds(0.9);
    EXPECT_EQ(run.inGameLoads, 0);
    run.h.runSeconds(0.2);
    EXPECT_EQ(run.inGameLoads, 1);
}

TEST(ModeEntry, AnUnknownSceneIsReportedAndTheLoadingPictureTakenDown) {
    FrontEndRun run;
    run.gm->LoadLevel("NoSuchScene");
    // A failed load must leave neither the loading flag set nor another scene active, so the menu
    // stays usable.
    EXPECT_FALSE(run.gm->isLoading);
    EXPECT_EQ(mvz::engine().activeSceneName(), "MainMenu");
}

}  // namespace
