// The tournament's screens as a player uses them: the group table with the
// player's side first, the match set-up's overs and stake, the ground screen
// that starts the match, the continue-with-same-team popup, and where each
// Back leads; pictures of the table, the set-up and the ground.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/store/PrefStore.h"
#include "progression/STORE.h"
#include "tests/screens/menus/FrontEndRun.h"

namespace {

using menustest::FrontEndRun;

// Opens a tournament for this team in this round on the screen the game
// shows for it, as the set-up's screens find it.
void openTournament(FrontEndRun& run, int team, int round, GAME_STATE screen) {
    GameManager& gm = *run.gm;
    mvz::prefs().setInt("playerTournamentRoundIndex", round);
    gm.DataPrefix = "T";
    gm.TournamentplayerTeamIndex = team;
    gm.isPlayingTournament = true;
    gm.setTournamentParameters();
    GameStates::SetCurrent_State_TO(screen);
    run.h.runFrames(2);
}

// The cell of a strip drawn through a clip group, counted along y (or x).
int cellOf(const mvz::DrawCommand* strip, float cell, bool alongX = false) {
    if (strip == nullptr) return -1;
    const float shift = alongX ? strip->clip.x - strip->rect.x : strip->clip.y - strip->rect.y;
    return static_cast<int>(std::lround(shift / cell));
}

std::vector<const mvz::DrawCommand*> drawnTextures(const mvz::GameHarness& h, const std::string& name) {
    std::vector<const mvz::DrawCommand*> out;
    for (const mvz::DrawCommand& c : h.drawList().commands)
        if (c.kind == mvz::DrawCommand::Kind::Texture && c.texture.ends_with(name)) out.push_back(&c);
    return out;
}

TEST(TournamentScreens, TheTableShowsThePlayersSideFirst) {
    struct Case {
        int team;
        std::vector<int> panels;  // team ids, panel by panel
        int caption;              // 0 group A, 1 group B
    };
    const std::vector<Case> cases = {
        {0, {0, 1, 2, 3}, 0}, {2, {2, 1, 0, 3}, 0}, {5, {5, 4, 6, 7}, 1}, {6, {6, 5, 4, 7}, 1}, {7, {7, 5, 6, 4}, 1},
    };
    const float panelAt[4][2] = {{80, 190}, {535, 190}, {80, 398}, {534, 398}};
    for (const Case& c : cases) {
        SCOPED_TRACE("team " + std::to_string(c.team));
        FrontEndRun run;
        // Each cell a number of its own: 1, row, column.
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) run.gm->GroupTable[row][col] = 100 + 10 * row + col;
        openTournament(run, c.team, 1, GAME_STATE::GROUP_POINTS_TABLE);
        const auto names = drawnTextures(run.h, "TEX_COUNTRYNAME_INNINGS_LEFT");
        ASSERT_EQ(names.size(), 4u);
        EXPECT_EQ(cellOf(run.h.findTexture("TEX_GROUPS"), 95.5f, true), c.caption);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE("panel " + std::to_string(i));
            const float x = panelAt[i][0], y = panelAt[i][1];
            EXPECT_FLOAT_EQ(names[i]->clip.x, x);
            EXPECT_FLOAT_EQ(names[i]->clip.y, y);
            EXPECT_EQ(cellOf(names[i], 31.875f), c.panels[static_cast<std::size_t>(i)]);
            // The row of that team's slot: won, tied, lost, points.
            const int row = c.panels[static_cast<std::size_t>(i)] % 4;
            const struct {
                int col;
                float dx, dy;
            } numbers[] = {{0, -2, 60}, {2, 165, 60}, {1, -2, 103}, {3, 165, 103}};
            for (const auto& n : numbers) {
                const mvz::DrawCommand* t = run.h.findText(std::to_string(100 + 10 * row + n.col));
                ASSERT_NE(t, nullptr) << "row " << row << " column " << n.col;
                EXPECT_FLOAT_EQ(t->rect.x, x + n.dx);
                EXPECT_FLOAT_EQ(t->rect.y, y + n.dy);
            }
        }
    }
}

TEST(TournamentScreens, TheTablesWaysOn) {
    // Continue: the match set-up of both full innings, with both sides' line-ups.
    {
        FrontEndRun run;
        GameManager& gm = *run.gm;
        openTournament(run, 6, 0, GAME_STATE::GROUP_POINTS_TABLE);
        gm.isPlayingTournament = false;
        mvz::prefs().setInt("TisBattingOnly", 1);
        ASSERT_TRUE(run.h.clickControl("BTN_CONTINUE_NORMAL"));
        run.h.runFrames(1);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::TOUR_TEAMS_MATCH);
        EXPECT_TRUE(gm.isPlayingTournament);
        auto& p = mvz::prefs();
        EXPECT_EQ(p.getInt("TisBattingOnly"), 0);
        EXPECT_EQ(p.getInt("TisBowlingOnly"), 0);
        EXPECT_EQ(p.getInt("TisBattingBowling"), 1);
        EXPECT_EQ(gm.playerTeamIndex, 6);
        EXPECT_EQ(gm.opponentTeamIndex, 7);
        EXPECT_EQ(gm.PlayerTeam.size(), 11u);
        EXPECT_EQ(gm.OpponentTeam.size(), 11u);
    }
    // Back: to the menu once a team was confirmed, else to the team choice.
    for (const int confirmed : {1, 0}) {
        SCOPED_TRACE(confirmed ? "a team confirmed" : "no team confirmed");
        FrontEndRun run;
        GameManager& gm = *run.gm;
        auto& p = mvz::prefs();
        p.setInt("TournamentSelected", 1);
        p.setInt("ShowTournamentTeamSelectScreen", confirmed);
        gm.BetIndex = 3;
        gm.isShowPlayLive_PopUp = false;
        openTournament(run, 2, 1, GAME_STATE::GROUP_POINTS_TABLE);
        ASSERT_TRUE(run.h.clickControl("BTN_BACK_NORMAL"));
        run.h.runFrames(1);
        EXPECT_EQ(GameStates::currentState, confirmed ? GAME_STATE::MAIN_MENU : GAME_STATE::SELECT_TEAM_TOUR);
        EXPECT_EQ(gm.isShowPlayLive_PopUp, confirmed == 1);
        EXPECT_EQ(p.getInt("TournamentSelected"), 0);
        EXPECT_FALSE(gm.isPlayingTournament);
        EXPECT_EQ(gm.BetIndex, 0);
        EXPECT_EQ(p.getInt("playerTournamentRoundIndex"), 1) << "the tournament itself stays";
    }
}

// The back key leaves every tournament screen the way its Back does, screen
// after screen back to the main menu, and never opens the return-to-menu
// question on the way.
TEST(TournamentScreens, TheBackKeyLeadsOutOfEveryScreen) {
    struct Case {
        const char* name;
        GAME_STATE screen;
        int round;
        int confirmed;  // "ShowTournamentTeamSelectScreen"
        std::vector<GAME_STATE> path;
    };
    using G = GAME_STATE;
    const std::vector<Case> cases = {
        {"the table before a team is confirmed", G::GROUP_POINTS_TABLE, 1, 0, {G::SELECT_TEAM_TOUR, G::MAIN_MENU}},
        {"the table after", G::GROUP_POINTS_TABLE, 1, 1, {G::MAIN_MENU}},
        {"a group match's set-up", G::TOUR_TEAMS_MATCH, 2, 0,
         {G::GROUP_POINTS_TABLE, G::SELECT_TEAM_TOUR, G::MAIN_MENU}},
        {"the final's set-up", G::TOUR_TEAMS_MATCH, 4, 1, {G::MAIN_MENU}},
        {"the ground", G::OTHER_SELECTIONTOUR, 0, 1, {G::TOUR_TEAMS_MATCH, G::GROUP_POINTS_TABLE, G::MAIN_MENU}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrontEndRun run;
        mvz::prefs().setInt("ShowTournamentTeamSelectScreen", c.confirmed);
        openTournament(run, 5, c.round, c.screen);
        for (const GAME_STATE next : c.path) {
            if (GameStates::currentState == G::SELECT_TEAM_TOUR) {
                // The team screen the table leads back to shows the tournament's side.
                EXPECT_EQ(cellOf(run.h.findTexture("TEX_COUNTRY_NAME_CENTER"), 21.75f), 5);
            }
            run.h.back();
            run.h.runFrames(2);
            ASSERT_EQ(GameStates::currentState, next) << "from " << GAME_STATE_Name(c.screen);
            EXPECT_EQ(run.h.findTextContaining("RETURN"), nullptr) << "no question on the way out";
        }
        EXPECT_EQ(run.h.findTextContaining("exit"), nullptr) << "one back press, one screen";
    }
}

TEST(TournamentScreens, TheSetUpsCaptionOversAndStake) {
    // The caption by round: group match, semi-final, final.
    const int captions[] = {0, 0, 0, 1, 2};
    for (int round = 0; round < 5; ++round) {
        FrontEndRun run;
        mvz::prefs().setInt("SemiFinalTeamIndex", 1);
        openTournament(run, 3, round, GAME_STATE::TOUR_TEAMS_MATCH);
        EXPECT_EQ(cellOf(run.h.findTexture("TEX_MATCH_CATEGORY"), 342, true), captions[round]) << "round " << round;
        EXPECT_EQ(cellOf(run.h.findTexture("TEX_COUNTRY_NAME_CENTER_UPPERLEFT"), 20), 3);
        EXPECT_EQ(cellOf(run.h.findTexture("TEX_COUNTRY_NAME_CENTER_UPPERRIGHT"), 20),
                  run.gm->TournamentOppenentTeamIndex);
    }

    FrontEndRun run;
    GameManager& gm = *run.gm;
    openTournament(run, 0, 0, GAME_STATE::TOUR_TEAMS_MATCH);
    auto oversShown = [&] { return cellOf(run.h.findTexture("TEX_OVERS"), 25); };
    // The overs wrap over the five the tournament offers.
    gm.OverIndex = 0;
    run.tapRect(305, 264, 90, 90);
    EXPECT_EQ(gm.OverIndex, 4);
    run.h.runFrames(1);
    EXPECT_EQ(oversShown(), 4);
    run.tapRect(555, 264, 90, 90);
    EXPECT_EQ(gm.OverIndex, 0) << "index 5 (3000 overs) is never offered";
    run.tapRect(555, 264, 90, 90);
    EXPECT_EQ(gm.OverIndex, 1);

    // With 2500 coins the stake of 2000 is the highest on offer.
    gm.Total_Coins = 2500;
    mvz::prefs().setInt("Initial_coin", 2500);
    gm.BetIndex = 1;
    run.h.runFrames(1);
    ASSERT_NE(run.h.findText("4000"), nullptr) << "twice the stake, to win";
    EXPECT_FLOAT_EQ(run.h.findText("4000")->rect.x, 450);
    run.tapRect(566, 350, 73, 73);
    EXPECT_EQ(gm.BetIndex, 1) << "3000 is more than the wallet holds";
    run.tapRect(305, 353, 73, 73);
    EXPECT_EQ(gm.BetIndex, 0);
    run.tapRect(305, 353, 73, 73);
    EXPECT_EQ(gm.BetIndex, 0) << "nothing below the first stake";
    // The highest stake, with the wallet for it: the label moves left for five figures.
    gm.Total_Coins = 15000;
    mvz::prefs().setInt("Initial_coin", 15000);
    gm.BetIndex = 8;
    run.tapRect(566, 350, 73, 73);
    EXPECT_EQ(gm.BetIndex, 9);
    run.tapRect(566, 350, 73, 73);
    EXPECT_EQ(gm.BetIndex, 9) << "no stake above 10000";
    run.h.runFrames(1);
    EXPECT_EQ(cellOf(run.h.findTexture("TEX_BETAMOUNT_TOURNAMENT"), 24), 9);
    ASSERT_NE(run.h.findText("20000"), nullptr);
    EXPECT_FLOAT_EQ(run.h.findText("20000")->rect.x, 436);
    EXPECT_EQ(mvz::prefs().getInt("Initial_coin"), 15000) << "choosing a stake takes nothing";
}

TEST(TournamentScreens, TheSetUpsBackAndTheGroundScreen) {
    // Back from a group match's set-up: the table; from the final's: the menu.
    for (const int round : {2, 4}) {
        SCOPED_TRACE("round " + std::to_string(round));
        FrontEndRun run;
        run.gm->isShowPlayLive_PopUp = false;
        openTournament(run, 1, round, GAME_STATE::TOUR_TEAMS_MATCH);
        ASSERT_TRUE(run.h.clickControl("BTN_BACK_NORMAL"));
        run.h.runFrames(1);
        EXPECT_EQ(GameStates::currentState, round > 2 ? GAME_STATE::MAIN_MENU : GAME_STATE::GROUP_POINTS_TABLE);
        EXPECT_EQ(run.gm->isShowPlayLive_PopUp, round > 2);
    }

    FrontEndRun run;
    GameManager& gm = *run.gm;
    auto& p = mvz::prefs();
    // Team 3 in round 1 plays at EDGBASTON, ground 1.
    openTournament(run, 3, 1, GAME_STATE::TOUR_TEAMS_MATCH);
    gm.OverIndex = 1;
    gm.BetIndex = 2;
    ASSERT_TRUE(run.h.clickControl("BTN_CONTINUE_NORMAL"));
    run.h.runFrames(2);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::OTHER_SELECTIONTOUR);
    EXPECT_NE(run.h.findTexture("TEX_GROUND2_SARAHA"), nullptr);
    EXPECT_NE(run.h.findTexture("TEX_GROUND2_NAME_SARAHA"), nullptr);
    EXPECT_EQ(gm.playerTeamIndex, 3);
    EXPECT_EQ(gm.opponentTeamIndex, 1);

    // Back and on again: the set-up keeps its choices.
    ASSERT_TRUE(run.h.clickControl("BTN_BACK_NORMAL"));
    run.h.runFrames(2);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::TOUR_TEAMS_MATCH);
    EXPECT_EQ(gm.OverIndex, 1);
    ASSERT_TRUE(run.h.clickControl("BTN_CONTINUE_NORMAL"));
    run.h.runFrames(2);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::OTHER_SELECTIONTOUR);

    // Continue starts the match with what was chosen, and spends the jump to
    // the semi-final even in a group round.
    const std::string jump = gm.StoreProducts[static_cast<std::size_t>(STORE::JUMP_TO_SEMIFINAL)];
    p.setInt(jump, 1);
    ASSERT_TRUE(run.h.clickControl("BTN_CONTINUE_NORMAL"));
    run.h.runFrames(3);
    EXPECT_EQ(run.inGameLoads, 1);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
    EXPECT_EQ(p.getInt("TTotalOversToPlay"), 5);
    EXPECT_EQ(gm.OverLimit, 2);
    EXPECT_EQ(p.getInt("TBetValue"), 3000);
    EXPECT_EQ(p.getInt("TGroundIndex"), 1);
    EXPECT_EQ(p.getInt("TisBattingBowling"), 1);
    EXPECT_EQ(p.getInt("ShowTournamentTeamSelectScreen"), 1);
    EXPECT_EQ(p.getString("DataPrefix"), "T");
    EXPECT_EQ(p.getInt("Initial_coin"), 5000) << "the stake is recorded, not taken";
    EXPECT_EQ(p.getInt(jump), 0) << "the jump to the semi-final is spent";
}

TEST(TournamentScreens, TheContinueWithSameTeamPopup) {
    struct Case {
        const char* name;
        GAME_STATE under;
        int round;
        bool yes;
        GAME_STATE next;
    };
    using G = GAME_STATE;
    const std::vector<Case> cases = {
        {"yes over the table", G::GROUP_POINTS_TABLE, 1, true, G::GROUP_POINTS_TABLE},
        {"yes over the semi-final's set-up", G::TOUR_TEAMS_MATCH, 3, true, G::TOUR_TEAMS_MATCH},
        {"no over the table", G::GROUP_POINTS_TABLE, 0, false, G::SELECT_TEAM_TOUR},
        {"no over the set-up", G::TOUR_TEAMS_MATCH, 4, false, G::SELECT_TEAM_TOUR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrontEndRun run;
        GameManager& gm = *run.gm;
        auto& p = mvz::prefs();
        gm.Tournament_PopUp_Flag = true;
        gm.isInsufficientBal = true;
        openTournament(run, 4, c.round, c.under);
        ASSERT_NE(run.h.findText("Do You Want To Continue With Same TEAM ? "), nullptr);
        EXPECT_FALSE(gm.isInsufficientBal);
        // Under the popup the screen's own buttons do nothing.
        const int overs = gm.OverIndex;
        for (const char* button : {"BTN_CONTINUE_NORMAL", "BTN_BACK_NORMAL", "BTN_BLACK_RIGHTARROW_NORMAL"}) {
            if (!run.h.clickControl(button)) continue;
            run.h.runFrames(1);
            EXPECT_EQ(GameStates::currentState, c.under) << button;
        }
        EXPECT_EQ(gm.OverIndex, overs);

        run.tapRect(c.yes ? 525 : 300, 350, 121, 67);
        EXPECT_FALSE(gm.Tournament_PopUp_Flag);
        EXPECT_EQ(GameStates::currentState, c.next);
        EXPECT_EQ(p.getInt("ShowTournamentTeamSelectScreen"), c.yes ? 1 : 0);
        if (c.yes) {
            EXPECT_EQ(p.getInt("TisBattingBowling"), 1);
            EXPECT_EQ(gm.playerTeamIndex, 4);
            EXPECT_EQ(gm.opponentTeamIndex, gm.TournamentOppenentTeamIndex);
            EXPECT_EQ(gm.PlayerTeam.size(), 11u);
        }
    }
}

TEST(TournamentScreens, Pictures) {
    FrontEndRun run;
    for (int row = 0; row < 4; ++row) {
        run.gm->GroupTable[row][0] = row % 2;
        run.gm->GroupTable[row][1] = 1 - row % 2;
        run.gm->GroupTable[row][3] = 2 * (row % 2);
    }
    openTournament(run, 2, 1, GAME_STATE::GROUP_POINTS_TABLE);
    run.screenshot("tournament_table");
    openTournament(run, 2, 1, GAME_STATE::TOUR_TEAMS_MATCH);
    run.screenshot("tournament_setup");
    openTournament(run, 2, 1, GAME_STATE::OTHER_SELECTIONTOUR);
    run.screenshot("tournament_ground");
    run.gm->Tournament_PopUp_Flag = true;
    openTournament(run, 2, 1, GAME_STATE::GROUP_POINTS_TABLE);
    run.screenshot("tournament_same_team_popup");
}

}  // namespace
