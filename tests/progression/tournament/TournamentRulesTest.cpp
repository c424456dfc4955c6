// The tournament's rules on the game's own tables: each group round's
// opponent, ground and simulated teams, the knockout draws at their
// boundaries, the points table, and stored progress that cannot be a round.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/store/PrefStore.h"
#include "progression/GROUP_TABLE.h"
#include "tests/screens/menus/FrontEndRun.h"

namespace {

using menustest::FrontEndRun;

// The column as a plain int, since GroupTable is indexed with numbers; it is column 3, the last
// digit of a stored key such as GroupTable13.
constexpr int POINTS = static_cast<int>(GROUP_TABLE::POINTS);

// The set-up of a tournament round for a team, as the screens ask for it.
void prepareRound(GameManager& gm, int team, int round) {
    gm.DataPrefix = "T";
    gm.TournamentplayerTeamIndex = team;
    // The round goes in through the store while the team goes in through the manager's field. Both
    // must be in place before setTournamentParameters, which works out opponent, ground and slots
    // from them.
    mvz::prefs().setInt("playerTournamentRoundIndex", round);
    gm.setTournamentParameters();
}

// One row of the expected fixtures. Team and opponent are ids from 0 to 7, where 0 to 3 are group
// A and 4 to 7 group B; a slot is the id modulo 4, so team 6 sits in slot 2 of its group.
struct GroupRound {
    int team, round;
    int opponent;      // team id
    int ground;        // index into GROUND
    // The order counts: the first of these takes the first random draw when the group result is
    // entered, so team 0 in round 1 has 3 then 1, not 1 then 3.
    int other1, other2;  // the simulated teams' slots
};

// Written out from the fixture list: BRIT OVAL 0, EDGBASTON 1, SWALEC 2.
const std::vector<GroupRound> kGroupRounds = {
    {0, 0, 1, 1, 2, 3}, {0, 1, 2, 1, 3, 1}, {0, 2, 3, 0, 1, 2},
    {1, 0, 0, 2, 3, 2}, {1, 1, 3, 0, 2, 0}, {1, 2, 2, 1, 0, 3},
    {2, 0, 3, 0, 0, 1}, {2, 1, 0, 1, 1, 3}, {2, 2, 1, 1, 3, 0},
    {3, 0, 2, 2, 1, 0}, {3, 1, 1, 1, 0, 2}, {3, 2, 0, 2, 2, 1},
    {4, 0, 5, 0, 2, 3}, {4, 1, 6, 0, 3, 1}, {4, 2, 7, 2, 1, 2},
    {5, 0, 4, 1, 3, 2}, {5, 1, 7, 0, 2, 0}, {5, 2, 6, 2, 0, 3},
    {6, 0, 7, 2, 0, 1}, {6, 1, 4, 1, 1, 3}, {6, 2, 5, 2, 3, 0},
    {7, 0, 6, 2, 1, 0}, {7, 1, 5, 0, 0, 2}, {7, 2, 4, 0, 2, 1},
};

TEST(TournamentRules, EachGroupRoundOfEachTeam) {
    FrontEndRun run;
    GameManager& gm = *run.gm;
    auto& p = mvz::prefs();
    for (const GroupRound& c : kGroupRounds) {
        SCOPED_TRACE("team " + std::to_string(c.team) + ", round " + std::to_string(c.round));
        // All rows share one run, so both draws are set to real slots again for each row.
        // Otherwise the -1 expected below could be left over from the row before.
        p.setInt("SemiFinalTeamIndex", 2);
        p.setInt("FinalTeamIndex", 1);
        const auto drawsBefore = mvz::rng().drawCount();
        prepareRound(gm, c.team, c.round);
        EXPECT_EQ(mvz::rng().drawCount(), drawsBefore) << "a group round draws nothing";
        EXPECT_EQ(gm.TournamentOppenentTeamIndex, c.opponent);
        EXPECT_EQ(p.getInt("TournamentOppenentTeamIndex"), c.opponent);
        EXPECT_EQ(gm.TourGroundIndex, c.ground);
        EXPECT_EQ(p.getInt("TGroundIndex"), c.ground);
        const bool groupA = c.team < 4;
        EXPECT_EQ(gm.isPlayerInGroupA, groupA);
        EXPECT_EQ(p.getInt("isPlayerInGroupA"), groupA ? 0 : 1) << "stored the other way round";
        EXPECT_EQ(gm.playerTeamGroupIndex, c.team % 4);
        EXPECT_EQ(gm.opponentTeamGroupindex, c.opponent % 4);
        EXPECT_EQ(gm.otherGroupTeam_1, c.other1);
        EXPECT_EQ(gm.otherGroupTeam_2, c.other2);
        EXPECT_EQ(p.getInt("SemiFinalTeamIndex"), -1) << "a group round cancels the knockout draws";
        EXPECT_EQ(p.getInt("FinalTeamIndex"), -1);
        EXPECT_EQ(p.getInt("TournamentplayerTeamIndex"), c.team);
    }
    // Ties the bare numbers of the fixture list to the game's own tables, so that a reordered team
    // or ground list shows up here.
    EXPECT_EQ(run.gm->TEAMS[1], "OSTRAVEL TEAM");
    EXPECT_EQ(run.gm->GROUND[1], "EDGBASTON");
}

TEST(TournamentRules, TheFixturesOfAGroupAgree) {
    FrontEndRun run;
    GameManager& gm = *run.gm;
    for (int team = 0; team < 8; ++team) {
        for (int round = 0; round < 3; ++round) {
            prepareRound(gm, team, round);
            // Copied before the second prepareRound, which overwrites the field. For team 0 in
            // round 0 this is 1, and preparing team 1 for the same round must then give 0.
            const int opponent = gm.TournamentOppenentTeamIndex;
            EXPECT_NE(opponent, team);
            // Whole-number division gives the group: ids 0 to 3 become 0 and ids 4 to 7 become 1.
            EXPECT_EQ(opponent / 4, team / 4) << "a group match stays in the group";
            prepareRound(gm, opponent, round);
            EXPECT_EQ(gm.TournamentOppenentTeamIndex, team)
                << "team " << team << " meets " << opponent << " in round " << round << ", but not back";
        }
    }
}

// Scripted random values and the slot from 0 to 3 they must pick in the other group.
struct KnockoutDraw {
    std::vector<double> draws;
    int slot;
};

TEST(TournamentRules, TheSemiFinalDrawAtItsBoundaries) {
    // A draw of 50 still takes the first choice and 51 the second. The first draw adds 0 or 2 for
    // the half, the next adds 0 or 1 within it, so 51 then 50 gives slot 2 and 50 then 51 gives
    // slot 1.
    const std::vector<KnockoutDraw> cases = {
        {{50, 50}, 0}, {{50, 51}, 1}, {{0, 0}, 0}, {{51, 50}, 2}, {{51, 51}, 3}, {{99, 99}, 3},
    };
    // One team from each group, so that both directions are covered: slot 2 means team 6 for team
    // 0, but team 2 for team 6.
    for (const int team : {0, 6}) {
        for (const KnockoutDraw& c : cases) {
            SCOPED_TRACE("team " + std::to_string(team) + ", draws " + std::to_string(int(c.draws[0])) + "/" +
                         std::to_string(int(c.draws[1])));
            FrontEndRun run;
            auto& p = mvz::prefs();
            // The open mark has to be written out. An absent key reads as 0, which is a valid
            // slot, and the scripted draws would then stay unused.
            p.setInt("SemiFinalTeamIndex", -1);
            mvz::rng().script({c.draws[0], c.draws[1]});
            prepareRound(*run.gm, team, 3);
            EXPECT_EQ(mvz::rng().scriptedLeft(), 0u) << "two draws: the half, then the slot";
            EXPECT_EQ(p.getInt("SemiFinalTeamIndex"), c.slot);
            const int otherGroup = team < 4 ? 4 : 0;
            EXPECT_EQ(run.gm->TournamentOppenentTeamIndex, otherGroup + c.slot);
            EXPECT_EQ(run.gm->TourGroundIndex, c.slot <= 1 ? 0 : 1) << "BRIT OVAL for slots 0 and 1, else EDGBASTON";
            EXPECT_EQ(p.getInt("TGroundIndex"), c.slot <= 1 ? 0 : 1);
        }
    }
}

TEST(TournamentRules, TheFinalComesFromTheOtherHalfOfTheOtherGroup) {
    struct Case {
        int semi;
        double draw;
        int slot;
    };
    // The semi-final's slot fixes the half, so one draw is enough. Slots 0 and 1 lead to 2 or 3,
    // slots 2 and 3 lead to 0 or 1; with semi-final slot 2 a draw of 99 is above 50 and gives 0 +
    // 1 = 1.
    const std::vector<Case> cases = {{0, 50, 2}, {1, 50, 2}, {1, 51, 3}, {2, 50, 0}, {3, 51, 1}, {2, 99, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("semi-final slot " + std::to_string(c.semi) + ", draw " + std::to_string(int(c.draw)));
        FrontEndRun run;
        auto& p = mvz::prefs();
        p.setInt("SemiFinalTeamIndex", c.semi);
        p.setInt("FinalTeamIndex", -1);
        mvz::rng().script({c.draw});
        // Team 1 is in group A, so the opponent is 4 plus the slot: slot 3 is team 7.
        prepareRound(*run.gm, 1, 4);
        EXPECT_EQ(mvz::rng().scriptedLeft(), 0u);
        EXPECT_EQ(p.getInt("FinalTeamIndex"), c.slot);
        EXPECT_EQ(run.gm->TournamentOppenentTeamIndex, 4 + c.slot);
        EXPECT_EQ(run.gm->TourGroundIndex, 1) << "the final is always at ground 1";
        EXPECT_EQ(p.getInt("SemiFinalTeamIndex"), c.semi) << "the semi-final's draw stays";
    }
}

TEST(TournamentRules, AStoredDrawIsKeptUntilAGroupRoundCancelsIt) {
    FrontEndRun run;
    GameManager& gm = *run.gm;
    auto& p = mvz::prefs();
    prepareRound(gm, 0, 0);  // the group stage leaves both draws open
    // 60 picks the second half and 20 its first slot, which is slot 2 and so team 6 for a group A
    // player.
    mvz::rng().script({60, 20});
    prepareRound(gm, 0, 3);
    ASSERT_EQ(p.getInt("SemiFinalTeamIndex"), 2);
    const int semiOpponent = gm.TournamentOppenentTeamIndex;

    // Leaving the set-up and coming back: the same opponent, nothing drawn.
    const auto draws = mvz::rng().drawCount();
    // Nothing is scripted here, so the draw count is what proves that the stored slot was reused.
    // The ground is worked out again from that slot and stays 1.
    for (int again = 0; again < 3; ++again) prepareRound(gm, 0, 3);
    EXPECT_EQ(mvz::rng().drawCount(), draws);
    EXPECT_EQ(gm.TournamentOppenentTeamIndex, semiOpponent);
    EXPECT_EQ(gm.TourGroundIndex, 1);

    // The final's draw is kept in the same way.
    mvz::rng().script({80});
    // The semi-final's slot 2 leaves the first half for the final, and 80 takes its second slot:
    // slot 1, team 5.
    prepareRound(gm, 0, 4);
    ASSERT_EQ(p.getInt("FinalTeamIndex"), 1);
    prepareRound(gm, 0, 4);
    EXPECT_EQ(gm.TournamentOppenentTeamIndex, 5);

    // Another team's group-round draw (the quick-challenge entry asks for
    // one) cancels both, in the store.
    gm.playerTournamentRoundIndex = 1;
    // The store still holds round 4 from the last set-up, so the round comes from the field set
    // just above. Team 3 meets team 1 in round 1, as in the fixture list.
    EXPECT_EQ(gm.GetTournamentOpponentTeam(gm.TEAMS[3]), 1);
    EXPECT_EQ(p.getInt("SemiFinalTeamIndex"), -1);
    EXPECT_EQ(p.getInt("FinalTeamIndex"), -1);
}

TEST(TournamentRules, StoredProgressThatIsNoRound) {
    // A fresh store reads 0 for both knockout keys: a store that reaches the
    // semi-final without them meets slot 0 without a draw.
    {
        FrontEndRun run;
        const auto draws = mvz::rng().drawCount();
        prepareRound(*run.gm, 2, 3);
        EXPECT_EQ(mvz::rng().drawCount(), draws);
        EXPECT_EQ(run.gm->TournamentOppenentTeamIndex, 4);
        EXPECT_EQ(run.gm->TourGroundIndex, 0);
    }
    // A round past the final, or below the first, starts the tournament again.
    for (const int round : {5, 9, -1}) {
        SCOPED_TRACE("round " + std::to_string(round));
        FrontEndRun run;
        auto& p = mvz::prefs();
        // Each leftover gets a value that differs from its reset value, so that every check below
        // fails if the reset misses it.
        p.setInt("playerTournamentWinCount", 3);
        p.setInt("ShowTournamentTeamSelectScreen", 1);
        p.setInt("SemiFinalTeamIndex", 2);
        run.gm->GroupTable[1][POINTS] = 4;
        prepareRound(*run.gm, 5, round);
        // The reset leaves opponent 0, not team 4, which the fixture list gives team 5 in round 0.
        EXPECT_EQ(run.gm->TournamentOppenentTeamIndex, 0);
        EXPECT_EQ(p.getInt("playerTournamentRoundIndex"), 0);
        EXPECT_EQ(p.getInt("playerTournamentWinCount"), 0);
        EXPECT_EQ(p.getInt("ShowTournamentTeamSelectScreen"), 0);
        EXPECT_EQ(p.getInt("SemiFinalTeamIndex"), -1);
        EXPECT_EQ(p.getInt("FinalTeamIndex"), -1);
        EXPECT_EQ(run.gm->playerTournamentRoundIndex, 0);
        EXPECT_EQ(run.gm->GroupTable[1][POINTS], 0);
        EXPECT_EQ(p.getInt("GroupTable13"), 0) << "the emptied table is stored with the reset";
        EXPECT_EQ(run.gm->TournamentplayerTeamIndex, 5) << "the team chosen stays in memory";
        EXPECT_EQ(p.getInt("TournamentplayerTeamIndex"), 0);
    }
    // A knockout key that can be no slot is drawn again; a team id that is no
    // team plays as team 0.
    {
        FrontEndRun run;
        auto& p = mvz::prefs();
        p.setInt("SemiFinalTeamIndex", 9);
        // Slot 9 lies outside 0 to 3 and counts as no draw. 10 then takes the first half and 90
        // its second slot, giving slot 1 and team 5.
        mvz::rng().script({10, 90});
        prepareRound(*run.gm, 3, 3);
        EXPECT_EQ(p.getInt("SemiFinalTeamIndex"), 1);
        EXPECT_EQ(run.gm->TournamentOppenentTeamIndex, 5);
        prepareRound(*run.gm, 12, 0);
        EXPECT_EQ(run.gm->TournamentplayerTeamIndex, 0);
        EXPECT_EQ(run.gm->TournamentOppenentTeamIndex, 1);
        EXPECT_EQ(p.getInt("TournamentplayerTeamIndex"), 0);
    }
}

TEST(TournamentRules, AGroupResultInThePointsTable) {
    struct Case {
        const char* name;
        bool win, tie;
        int before1, before2;  // the simulated teams' points before
        // In the order of the simulated teams: slot 2 takes the first value, slot 3 the second.
        std::vector<double> draws;
        // What the match adds to the rows of slots 0 to 3 of group A (team 0
        // against team 1 in round 0): won, lost, tied, points.
        int rows[4][4];
    };
    // A win adds 2 points and a tie 1. After a player's win a simulated team wins on a draw below
    // 60 unless it stands on 2 points. After a tie or a loss both simulated teams lose, even on a
    // draw of 0, yet both draws are still made.
    const std::vector<Case> cases = {
        {"won; both simulated teams below 60", true, false, 0, 0, {59, 0},
         {{1, 0, 0, 2}, {0, 1, 0, 0}, {1, 0, 0, 2}, {1, 0, 0, 2}}},
        {"won; a draw of 60 loses", true, false, 0, 0, {60, 59},
         {{1, 0, 0, 2}, {0, 1, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 2}}},
        {"won; a team level on 2 points always loses", true, false, 2, 0, {0, 99},
         {{1, 0, 0, 2}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}}},
        {"tied", false, true, 0, 0, {0, 0}, {{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 1, 0, 0}, {0, 1, 0, 0}}},
        {"lost", false, false, 0, 0, {0, 0}, {{0, 1, 0, 0}, {1, 0, 0, 2}, {0, 1, 0, 0}, {0, 1, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrontEndRun run;
        GameManager& gm = *run.gm;
        gm.GroupTable[2][POINTS] = c.before1;
        gm.GroupTable[3][POINTS] = c.before2;
        // Fixes who is in which row: slots 0 and 1 play the match, 2 and 3 are simulated. A valid
        // round keeps the points set above.
        prepareRound(gm, 0, 0);
        gm.isPlayerTeamWin = c.win;
        gm.isMatchDraw = c.tie;
        mvz::rng().script({c.draws[0], c.draws[1]});
        gm.setGroupTablePoints();
        EXPECT_EQ(mvz::rng().scriptedLeft(), 0u) << "one draw for each simulated team";
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) {
                // The case rows hold additions, so earlier points are added back in the points
                // column of the two simulated rows. In the third case row 2 gains 0 on top of 2
                // and must still read 2.
                const int want = c.rows[row][col] + (col == POINTS && row == 2 ? c.before1 : 0) +
                                 (col == POINTS && row == 3 ? c.before2 : 0);
                EXPECT_EQ(gm.GroupTable[row][col], want) << "row " << row << ", column " << col;
                EXPECT_EQ(mvz::prefs().getInt("GroupTable" + std::to_string(row) + std::to_string(col)), want)
                    << "stored: row " << row << ", column " << col;
            }
        }
    }
}

}  // namespace
