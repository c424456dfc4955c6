// The continue from a tournament match's result, pressed on the result
// screen: the next round or the not-qualified popup, the end after the final,
// and the store's offer when the coins run short; each continue reaches
// storage in one flush.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/store/PrefStore.h"
#include "progression/GROUP_TABLE.h"
#include "tests/progression/tournament/TournamentMatchEnd.h"
#include "tests/screens/menus/FrontEndRun.h"

namespace {

using menustest::FrontEndRun;

constexpr int WIN = static_cast<int>(GROUP_TABLE::WIN);
constexpr int TIED = static_cast<int>(GROUP_TABLE::TIED);
constexpr int POINTS = static_cast<int>(GROUP_TABLE::POINTS);

using tournamenttest::endMatch;
using tournamenttest::name;
using tournamenttest::pressResultOk;
using tournamenttest::Result;

// A tournament match of team 0 in this round, set up as the tournament's
// screens set it up and finished as the match controller leaves it, on the
// result screen with its panel up.
void finishMatch(FrontEndRun& run, int round, int wins, Result result) {
    GameManager& gm = *run.gm;
    auto& p = mvz::prefs();
    p.setInt("playerTournamentRoundIndex", round);
    p.setInt("playerTournamentWinCount", wins);
    gm.DataPrefix = "T";
    gm.TournamentplayerTeamIndex = 0;
    gm.setTournamentParameters();
    endMatch(run, result);
}

TEST(TournamentContinue, EachRoundAndResult) {
    struct Case {
        int round, wins;
        Result result;
        GAME_STATE next;
        int roundAfter, winsAfter;
        bool notQualified;
        bool tableEntered;
    };
    using G = GAME_STATE;
    const std::vector<Case> cases = {
        {0, 0, Result::Won, G::GROUP_POINTS_TABLE, 1, 1, false, true},
        {0, 0, Result::Lost, G::GROUP_POINTS_TABLE, 1, 0, false, true},
        {1, 1, Result::Tied, G::GROUP_POINTS_TABLE, 2, 1, false, true},
        {2, 1, Result::Won, G::TOUR_TEAMS_MATCH, 3, 2, false, false},
        {2, 2, Result::Lost, G::TOUR_TEAMS_MATCH, 3, 2, false, false},
        {2, 1, Result::Lost, G::GAME_DECISION, 2, 1, true, false},
        {2, 1, Result::Tied, G::GAME_DECISION, 2, 1, true, false},
        {3, 2, Result::Won, G::TOUR_TEAMS_MATCH, 4, 3, false, false},
        {3, 3, Result::Lost, G::GAME_DECISION, 3, 3, true, false},
        {3, 2, Result::Tied, G::GAME_DECISION, 3, 2, true, false},
        {4, 3, Result::Won, G::MAIN_MENU, 0, 0, false, false},
        {4, 3, Result::Lost, G::MAIN_MENU, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("round " + std::to_string(c.round) + " with " + std::to_string(c.wins) + " wins, " +
                     name(c.result));
        FrontEndRun run;
        GameManager& gm = *run.gm;
        auto& p = mvz::prefs();
        // Points from earlier rounds, so that what this result adds shows.
        gm.GroupTable[0][POINTS] = 2 * c.wins;
        finishMatch(run, c.round, c.wins, c.result);
        const int pointsBefore = gm.GroupTable[0][POINTS];
        const auto batches = run.h.store().writeAttempts();
        const glm::vec2 okAt = pressResultOk(run);
        EXPECT_EQ(run.h.store().writeAttempts(), batches + 1) << "round, wins, table and draws in one batch";

        EXPECT_EQ(GameStates::currentState, c.next);
        EXPECT_EQ(p.getInt("playerTournamentRoundIndex"), c.roundAfter);
        EXPECT_EQ(gm.playerTournamentRoundIndex, c.roundAfter);
        EXPECT_EQ(p.getInt("playerTournamentWinCount"), c.winsAfter);
        EXPECT_EQ(gm.TournamentLoseFlag, c.notQualified);
        EXPECT_FALSE(gm.store_popup_insufficient_coins);
        EXPECT_FALSE(run.h.store().hasUnflushedChanges()) << "the continue reaches storage in one flush";
        if (c.tableEntered) {
            const int added = c.result == Result::Won ? 2 : c.result == Result::Tied ? 1 : 0;
            EXPECT_EQ(gm.GroupTable[0][POINTS], pointsBefore + added);
            EXPECT_EQ(p.getInt("GroupTable03"), pointsBefore + added);
            EXPECT_EQ(gm.GroupTable[0][WIN], c.result == Result::Won ? 1 : 0);
            EXPECT_EQ(gm.GroupTable[0][TIED], c.result == Result::Tied ? 1 : 0);
        } else if (c.round < 4) {
            EXPECT_EQ(gm.GroupTable[0][POINTS], pointsBefore) << "only the first two group results are entered";
        }
        if (c.next == G::GROUP_POINTS_TABLE || c.next == G::TOUR_TEAMS_MATCH) {
            // The next opponent is drawn and stored for the set-up.
            EXPECT_EQ(p.getInt("TournamentOppenentTeamIndex"), gm.TournamentOppenentTeamIndex);
            if (c.roundAfter < 3) EXPECT_EQ(gm.TournamentOppenentTeamIndex, c.roundAfter + 1);
            else EXPECT_GE(gm.TournamentOppenentTeamIndex, 4) << "a knockout opponent from group B";
        }
        if (c.next == G::MAIN_MENU) {
            EXPECT_TRUE(gm.isShowPlayLive_PopUp);
            EXPECT_EQ(p.getInt("SemiFinalTeamIndex"), -1);
            EXPECT_EQ(p.getInt("FinalTeamIndex"), -1);
            EXPECT_EQ(p.getInt("ShowTournamentTeamSelectScreen"), 0);
            EXPECT_EQ(p.getInt("GroupTable03"), 0);
            // A second press of the same continue, landing on the menu,
            // starts nothing from the old result.
            run.h.tap(okAt);
            run.h.runFrames(2);
            EXPECT_EQ(p.getInt("playerTournamentRoundIndex"), 0);
            EXPECT_EQ(p.getInt("playerTournamentWinCount"), 0);
            EXPECT_EQ(GameStates::currentState, G::MAIN_MENU);
        }
        if (c.notQualified) {
            ASSERT_NE(run.h.findText("You Are Not Qualified For Next Round"), nullptr) << "at once, over the panel";
            if (c.round == 2 && c.result == Result::Lost) run.screenshot("tournament_not_qualified");
            // The screen stays up, and the match it credited stays credited.
            const int runs = p.getInt("Total_Runs");
            run.h.runSeconds(4);
            EXPECT_EQ(p.getInt("Total_Runs"), runs);
            EXPECT_EQ(p.getInt("TCoinsAdded"), 1);
            // The panel's own OK waits under the popup.
            pressResultOk(run);
            EXPECT_EQ(GameStates::currentState, G::GAME_DECISION);
            EXPECT_TRUE(gm.TournamentLoseFlag);
            // The popup's OK ends the tournament and returns to the menu.
            run.tapRect(440, 350, 121, 67);
            EXPECT_FALSE(gm.TournamentLoseFlag);
            EXPECT_EQ(GameStates::currentState, G::MAIN_MENU);
            EXPECT_TRUE(gm.isShowPlayLive_PopUp);
            EXPECT_EQ(p.getInt("playerTournamentRoundIndex"), 0);
            EXPECT_EQ(p.getInt("playerTournamentWinCount"), 0);
            EXPECT_EQ(p.getInt("GroupTable03"), 0);
            EXPECT_FALSE(run.h.store().hasUnflushedChanges()) << "the reset reaches storage at once";
        }
    }
}

TEST(TournamentContinue, ShortOfCoinsTheRoundAdvancesAndTheStoreIsOffered) {
    struct Case {
        int round;
        Result result;
        int wallet;  // after the match's award: 30 runs at twice the runs for a win
    };
    for (const Case& c : {Case{1, Result::Lost, 999}, Case{2, Result::Won, 960}, Case{3, Result::Won, 960}}) {
        SCOPED_TRACE("round " + std::to_string(c.round) + ", " + name(c.result));
        FrontEndRun run;
        GameManager& gm = *run.gm;
        auto& p = mvz::prefs();
        const int before = c.result == Result::Won ? 900 : 999;
        p.setInt("Initial_coin", before);
        gm.Total_Coins = before;
        finishMatch(run, c.round, 2, c.result);
        ASSERT_EQ(p.getInt("Initial_coin"), c.wallet);
        const int runs = p.getInt("Total_Runs");
        pressResultOk(run);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::GAME_DECISION) << "no screen switch";
        EXPECT_TRUE(gm.store_popup_insufficient_coins);
        EXPECT_EQ(p.getInt("playerTournamentRoundIndex"), c.round + 1);
        EXPECT_EQ(p.getInt("TournamentOppenentTeamIndex"), gm.TournamentOppenentTeamIndex);
        EXPECT_FALSE(run.h.store().hasUnflushedChanges());
        // Under the store's offer the result is not credited again.
        run.h.runSeconds(4);
        EXPECT_EQ(p.getInt("Initial_coin"), c.wallet);
        EXPECT_EQ(p.getInt("Total_Runs"), runs);
        // The offer's OK opens the store; its Back leads to the main menu.
        ASSERT_NE(run.h.findTextContaining("Insufficient Coins"), nullptr);
        run.tapRect(400, 370, 151, 69);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::STORE);
        EXPECT_FALSE(gm.store_popup_insufficient_coins);
        run.h.runSeconds(1);
        ASSERT_TRUE(run.h.clickControl("BTN_BACK_NORMAL"));
        run.h.runFrames(2);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
        EXPECT_EQ(p.getInt("playerTournamentRoundIndex"), c.round + 1) << "the round stays advanced";
    }
}

TEST(TournamentContinue, OnlyAFullTournamentMatchMovesTheTournament) {
    struct Case {
        const char* name;
        bool battingOnly, bowlingOnly, full, tournament;
        GAME_STATE next;
    };
    const std::vector<Case> cases = {
        {"batting only", true, false, false, true, GAME_STATE::MAIN_MENU},
        {"bowling only", false, true, false, true, GAME_STATE::MAIN_MENU},
        {"a full match outside the tournament", false, false, true, false, GAME_STATE::MAIN_MENU},
        // Nothing to continue to: the menu, not a result whose OK leads nowhere.
        {"no role flag: the main menu", false, false, false, true, GAME_STATE::MAIN_MENU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrontEndRun run;
        GameManager& gm = *run.gm;
        auto& p = mvz::prefs();
        finishMatch(run, 1, 1, Result::Won);
        gm.isBattingOnly = c.battingOnly;
        gm.isBowlingOnly = c.bowlingOnly;
        gm.isBattingBowling = c.full;
        gm.isPlayingTournament = c.tournament;
        pressResultOk(run);
        EXPECT_EQ(GameStates::currentState, c.next);
        EXPECT_EQ(p.getInt("playerTournamentRoundIndex"), 1);
        EXPECT_EQ(p.getInt("playerTournamentWinCount"), 1);
        EXPECT_EQ(gm.GroupTable[0][WIN], 0);
        if (c.next == GAME_STATE::MAIN_MENU) {
            EXPECT_FALSE(gm.isBattingOnly || gm.isBowlingOnly || gm.isBattingBowling);
            EXPECT_EQ(gm.CurrentMatchRuns, 0);
        }
    }
}

}  // namespace
