#pragma once
// A tournament match finished as the match controller leaves it, on the
// result screen with its panel up, and the panel's OK pressed where it is
// drawn.

#include <gtest/gtest.h>

#include "tests/screens/menus/FrontEndRun.h"

namespace tournamenttest {

enum class Result { Won, Lost, Tied };

inline const char* name(Result r) { return r == Result::Won ? "won" : r == Result::Lost ? "lost" : "tied"; }

// The match of the round the tournament is in, ended with this result.
inline void endMatch(menustest::FrontEndRun& run, Result result) {
    GameManager& gm = *run.gm;
    gm.isPlayingTournament = true;
    gm.isBattingBowling = true;
    gm.isPlayerBatting = true;
    gm.isPlayerTeamWin = result == Result::Won;
    gm.isMatchDraw = result == Result::Tied;
    gm.CurrentMatchRuns = 30;
    gm.TargetRuns = 40;
    gm.isShowPlayLive_PopUp = false;
    GameStates::SetCurrent_State_TO(GAME_STATE::GAME_DECISION);
    run.h.runSeconds(3.2);
}

// Taps the result panel's OK where it is drawn, then one frame; the point tapped.
inline glm::vec2 pressResultOk(menustest::FrontEndRun& run) {
    const mvz::ControlRecord* ok = run.h.findControl("BTN_OK_NORMAL");
    EXPECT_NE(ok, nullptr);
    if (ok == nullptr) return {};
    const glm::vec2 at{ok->rect.x + ok->rect.width / 2, ok->rect.y + ok->rect.height / 2};
    run.h.tap(at);
    run.h.runFrames(1);
    return at;
}

}  // namespace tournamenttest
