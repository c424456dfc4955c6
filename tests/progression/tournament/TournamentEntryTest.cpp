// The way into the tournament: the saved-mode loader with the tournament's
// key and prefix opens the round's screen (the points table in the group
// stage, the match set-up in a knockout round), turns a player away to the
// menu without the coins for it, and takes an owned jump to the semi-final.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/store/PrefStore.h"
#include "progression/STORE.h"
#include "tests/progression/tournament/TournamentMatchEnd.h"
#include "tests/screens/menus/FrontEndRun.h"

namespace {

using menustest::FrontEndRun;
using tournamenttest::endMatch;
using tournamenttest::pressResultOk;
using tournamenttest::Result;

std::string jumpKey(const GameManager& gm) {
    return gm.StoreProducts[static_cast<std::size_t>(STORE::JUMP_TO_SEMIFINAL)];
}

// The player's start into the tournament: its key, the mode prefix and the
// team, then the saved-mode loader, from the screen the player is on.
void enterTournament(FrontEndRun& run, int team, GAME_STATE from, int selected = 1) {
    GameManager& gm = *run.gm;
    mvz::prefs().setInt("TournamentSelected", selected);
    gm.TournamentplayerTeamIndex = team;
    gm.DataPrefix = "T";
    GameStates::SetCurrent_State_TO(from);
    gm.LoadSelectedPlayMode();
    run.h.runFrames(2);
}

TEST(TournamentEntry, TheLoaderOpensTheScreenOfTheRound) {
    struct Case {
        const char* name;
        int selected, coins, round, wins;
        bool jump;
        GAME_STATE next;
        int roundAfter, winsAfter;
    };
    using G = GAME_STATE;
    const std::vector<Case> cases = {
        {"round 0: the points table", 1, 5000, 0, 0, false, G::GROUP_POINTS_TABLE, 0, 0},
        {"round 2: the points table", 1, 5000, 2, 1, false, G::GROUP_POINTS_TABLE, 2, 1},
        {"round 3: the semi-final's set-up", 1, 5000, 3, 2, false, G::TOUR_TEAMS_MATCH, 3, 2},
        {"round 4: the final's set-up", 1, 5000, 4, 3, false, G::TOUR_TEAMS_MATCH, 4, 3},
        {"1000 coins are enough", 1, 1000, 1, 0, false, G::GROUP_POINTS_TABLE, 1, 0},
        {"999 coins: the menu", 1, 999, 1, 1, false, G::MAIN_MENU, 1, 1},
        {"999 coins and the jump owned: the menu", 1, 999, 1, 1, true, G::MAIN_MENU, 1, 1},
        {"key 0: nothing", 0, 5000, 1, 1, false, G::SETTINGS, 1, 1},
        {"the jump owned: the semi-final's set-up", 1, 5000, 0, 0, true, G::TOUR_TEAMS_MATCH, 3, 3},
        {"the jump owned in the final: still the final", 1, 5000, 4, 3, true, G::TOUR_TEAMS_MATCH, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrontEndRun run;
        GameManager& gm = *run.gm;
        auto& p = mvz::prefs();
        p.setInt("playerTournamentRoundIndex", c.round);
        p.setInt("playerTournamentWinCount", c.wins);
        // A final is reached with both draws made.
        p.setInt("SemiFinalTeamIndex", c.round == 4 ? 1 : -1);
        p.setInt("FinalTeamIndex", c.round == 4 ? 2 : -1);
        p.setInt("Initial_coin", c.coins);
        gm.Total_Coins = c.coins;
        if (c.jump) p.setInt(jumpKey(gm), 1);
        gm.isShowPlayLive_PopUp = false;
        gm.BetIndex = 4;
        enterTournament(run, 1, G::SETTINGS, c.selected);

        EXPECT_EQ(GameStates::currentState, c.next);
        EXPECT_EQ(p.getInt("playerTournamentRoundIndex"), c.roundAfter);
        EXPECT_EQ(p.getInt("playerTournamentWinCount"), c.winsAfter);
        EXPECT_EQ(p.getInt(jumpKey(gm)), c.jump ? 1 : 0) << "the jump is spent when a match starts, not here";
        const bool entered = c.next == G::GROUP_POINTS_TABLE || c.next == G::TOUR_TEAMS_MATCH;
        EXPECT_EQ(gm.isPlayingTournament, entered);
        EXPECT_EQ(gm.isShowPlayLive_PopUp, c.next == G::MAIN_MENU);
        if (c.selected == 1) {
            EXPECT_EQ(gm.BetIndex, 0) << "the stakes start again";
        }
        if (!entered) {
            EXPECT_NE(p.getInt("TisBattingBowling"), 1);
            continue;
        }
        EXPECT_EQ(p.getInt("TisBattingBowling"), 1);
        EXPECT_EQ(p.getInt("TisBattingOnly"), 0);
        EXPECT_FALSE(gm.Tournament_PopUp_Flag);
        // The round's opponent is drawn and stored for the screen shown:
        // team 1's group opponents in order, then teams of group B.
        EXPECT_EQ(p.getInt("TournamentOppenentTeamIndex"), gm.TournamentOppenentTeamIndex);
        if (c.roundAfter < 3) {
            const int groupOpponents[] = {0, 3, 2};
            EXPECT_EQ(gm.TournamentOppenentTeamIndex, groupOpponents[c.roundAfter]);
            EXPECT_NE(run.h.findTexture("TEX_TOURNAMENT_GROUP"), nullptr);
        } else {
            EXPECT_GE(gm.TournamentOppenentTeamIndex, 4);
            const int semi = p.getInt("SemiFinalTeamIndex");
            EXPECT_TRUE(semi >= 0 && semi <= 3) << "the semi-final is drawn: " << semi;
            if (c.roundAfter == 4) {
                EXPECT_EQ(gm.TournamentOppenentTeamIndex, 4 + 2) << "the final's draw stays";
            }
            // The set-up's caption: the semi-final or the final.
            const mvz::DrawCommand* caption = run.h.findTexture("TEX_MATCH_CATEGORY");
            ASSERT_NE(caption, nullptr);
            EXPECT_FLOAT_EQ(caption->clip.x - caption->rect.x, 342.0f * static_cast<float>(c.roundAfter - 2));
        }
    }
}

// A store that never saw a group round holds no knockout draws. The jump from
// the menu still draws the semi-final, and the final comes from the other
// half of the other group, never the side just beaten.
TEST(TournamentEntry, AJumpFromAFreshStoreDrawsTheSemiFinalAndTheFinal) {
    FrontEndRun run;
    GameManager& gm = *run.gm;
    auto& p = mvz::prefs();
    ASSERT_FALSE(p.hasKey("SemiFinalTeamIndex"));
    p.setInt(jumpKey(gm), 1);
    mvz::rng().script({51, 50});  // the second half of group B, its first slot
    enterTournament(run, 0, GAME_STATE::MAIN_MENU);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::TOUR_TEAMS_MATCH);
    EXPECT_EQ(mvz::rng().scriptedLeft(), 0u);
    EXPECT_EQ(p.getInt("SemiFinalTeamIndex"), 2);
    EXPECT_EQ(gm.TournamentOppenentTeamIndex, 6);
    EXPECT_EQ(gm.TourGroundIndex, 1);

    endMatch(run, Result::Won);
    mvz::rng().script({50});
    pressResultOk(run);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::TOUR_TEAMS_MATCH);
    EXPECT_EQ(p.getInt("playerTournamentRoundIndex"), 4);
    EXPECT_EQ(p.getInt("FinalTeamIndex"), 0);
    EXPECT_EQ(gm.TournamentOppenentTeamIndex, 4);
}

}  // namespace
