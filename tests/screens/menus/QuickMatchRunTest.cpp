// A quick match set up from a fresh start by scripted input, as a player does it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/store/MemoryPrefStore.h"
#include "platform/store/PrefStore.h"
#include "shell/SwipeScrollableObjects.h"
#include "tests/screens/menus/FrontEndRun.h"

namespace {

using menustest::FrontEndRun;

// Drives the menus with two input scripts, from the main menu through team choice to the play mode
// carousel and into the match. After each script it runs a few frames and checks the game state,
// since the taps are fixed screen positions that only make sense on the expected screen. The
// choices are then checked in three places: the live game object, the stored preferences and the
// full set of keys written by the time the match scene loaded.
TEST(QuickMatchRun, FreshStartToABattingOnlyMatchOfThreeOvers) {
    FrontEndRun run;
    ASSERT_NE(run.gm, nullptr);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    auto& store = run.h.store();
    store.mark();

    // Four taps on the overs button go once round its choices, so the index checked below is 0
    // again while the stored number of overs is 3.
    ASSERT_TRUE(run.h.playScript(R"(
        1 tap 234 199      # quick match: inert under the "Play Live" popup
        5 tap 501 429      # the popup's OK
        9 tap 234 199      # quick match
        13 tap 816 312     # opponent: the next team
        17 tap 616 426     # overs: 5
        21 tap 616 426     # overs: 10
        25 tap 616 426     # overs: 20
        29 tap 616 426     # overs: back round to 3
        33 tap 839 594     # continue
    )"));
    run.h.runFrames(2);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::PLAY_MODE);
    EXPECT_EQ(run.gm->opponentTeamIndex, 2);
    EXPECT_EQ(run.gm->OverIndex, 0);
    EXPECT_EQ(run.gm->OverLimit, 1);
    EXPECT_EQ(run.gm->PlayerTeam.size(), 11u);
    EXPECT_EQ(run.gm->OpponentTeam.size(), 11u);
    run.screenshot("play_mode");

    // The swipe moves relative to the current option, so the start must be known for one swipe to
    // land on batting only.
    ASSERT_EQ(SwipeScrollableObjects::currentSelectedOption, 1) << "the carousel opens on both innings";
    // One swipe to the left turns the carousel on to batting only.
    ASSERT_TRUE(run.h.playScript(R"(
        1 swipe 700 320 260 320 0.2
        60 tap 839 564     # continue: start the match
    )"));
    run.h.runFrames(3);

    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
    EXPECT_EQ(run.inGameLoads, 1);
    EXPECT_EQ(run.funGameLoads, 0);
    EXPECT_EQ(mvz::engine().activeSceneName(), "InGame");
    EXPECT_TRUE(run.loadingWhenMatchLoaded);
    EXPECT_TRUE(run.gm->isShowPowerTip);
    EXPECT_FALSE(run.gm->isPlayingTournament);

    auto& prefs = mvz::prefs();
    // Either ground is accepted; what must hold is that the stored one is the one in use. The
    // fallback of -1 here and below makes a missing key fail even where 0 is expected.
    const int ground = prefs.getInt("QGroundIndex", -1);
    EXPECT_TRUE(ground == 0 || ground == 1) << ground;
    EXPECT_EQ(ground, run.gm->GroundIndex);
    EXPECT_EQ(prefs.getString("DataPrefix"), "Q");
    EXPECT_EQ(prefs.getInt("QplayerTeamIndex", -1), 0);
    EXPECT_EQ(prefs.getInt("QopponentTeamIndex", -1), 2);
    EXPECT_EQ(prefs.getInt("QTotalOversToPlay", -1), 3);
    EXPECT_EQ(prefs.getInt("QBetValue", -1), 100);
    EXPECT_EQ(prefs.getInt("DifficultyIndex", -1), 0);
    // The three innings flags exclude each other, so exactly one may be 1.
    EXPECT_EQ(prefs.getInt("QisBattingOnly", -1), 1);
    EXPECT_EQ(prefs.getInt("QisBowlingOnly", -1), 0);
    EXPECT_EQ(prefs.getInt("QisBattingBowling", -1), 0);
    EXPECT_EQ(prefs.getInt("QisPlayerBatting", -1), 1);
    EXPECT_EQ(prefs.getInt("isPlayingWeekly_Tournament", -1), 0);

    // Exactly these keys, and nothing else, were written before the match
    // scene loaded: the set-up's, and the snapshot the scene change saves of
    // the match about to start (the points table, the wallet and
    // settings copies, the set-up, both rosters' records and the offer).
    std::vector<std::string> expected = {
        "DataPrefix",       "DifficultyIndex",   "QBetValue",         "QFistSaveData",     "QGroundIndex",
        "QTotalOversToPlay", "QisBattingBowling", "QisBattingOnly",    "QisBowlingOnly",
        "QisPlayerBatting", "QopponentTeamIndex", "QplayerTeamIndex", "isPlayingWeekly_Tournament",
    };
    // The names ending in SET are separate keys from the set-up's: both QisBattingOnly and
    // QisBattingOnlySET must be present.
    for (const char* key : {"Initial_coin", "PowerUp", "Total_Runs", "Bat0", "Bat1", "Bat2",
                            "soundONSET", "cameraCountSET", "controlCountSET", "commentaryONSET", "isFunMode",
                            "GroupNormal", "QisShowGameSaveDataPopup", "WisPlayingWeekly_TournamentSET",
                            "ZCTisPlaying_ZCTSET", "QplayerTeamIndexSET", "QopponentTeamIndexSET", "QGroundIndexSET",
                            "QDifficultyIndexSET", "QBatsmanIndexSET", "QRunnerIndexSET", "QBowlerIndexSET",
                            "QPlayerCount", "QOpponentCount", "QOverChange", "QisBattingOnlySET", "QisBowlingOnlySET",
                            "QisBattingBowlingSET", "QisPlayerBattingSET"}) {
        expected.push_back(key);
    }
    // Sixteen keys, row digit then column digit: i = 1, j = 2 gives GroupTable12.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) expected.push_back("GroupTable" + std::to_string(i) + std::to_string(j));
    }
    // One record per player, numbered 0 to 10, matching the rosters of 11 checked earlier.
    for (int i = 0; i < 11; ++i) {
        expected.push_back("Qplayer" + std::to_string(i));
        expected.push_back("Qopponent" + std::to_string(i));
    }
    // ContainerEq compares element by element in order, so the list needs plain string order, in
    // which Qplayer10 comes before Qplayer2.
    std::sort(expected.begin(), expected.end());
    EXPECT_THAT(run.keysWhenMatchLoaded, ::testing::ContainerEq(expected));
}

}  // namespace
