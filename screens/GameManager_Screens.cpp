// Place-holders for the front-end screens until they land: each handler draws
// nothing, except the in-match and line-up screens, which keep a match moving.
#include <string>

#include "match/InGamecontroller.h"
#include "platform/core/Time.h"
#include "platform/store/PrefStore.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"

namespace {

// The side now batting: the player's when the mode's "isPlayerBatting" is 1.
Player_DetailsList& battingSide(GameManager& gm) {
    return mvz::prefs().getInt(gm.DataPrefix + "isPlayerBatting") == 1 ? gm.PlayerTeam
                                                                        : gm.OpponentTeam;
}

Player_DetailsList& bowlingSide(GameManager& gm) {
    return mvz::prefs().getInt(gm.DataPrefix + "isPlayerBatting") == 1 ? gm.OpponentTeam
                                                                        : gm.PlayerTeam;
}

void cancelPendingDelays(GameManager& gm) {
    gm.stopAllCoroutine = true;
    gm.stopAllCoroutines();
}

void setMatchState(INGAME_STATES state) {
    if (InGamecontroller* match = InGamecontroller::SharedInstance()) {
        match->setCurrentInGameStateTo(state);
    }
}

}  // namespace

// Place-holder: runs the match on every pass; the screen draws nothing of its own yet.
void GameManager::InGame() {
    if (InGamecontroller* match = InGamecontroller::SharedInstance()) match->UpdateState();
}

void GameManager::PauseMenu() {}
void GameManager::FunModePause() {}
void GameManager::ScoreBoard() {}

// Place-holder: the innings break goes straight on to the next innings.
void GameManager::InningsEnd() {
    cancelPendingDelays(*this);
    if (InGamecontroller* match = InGamecontroller::SharedInstance()) match->SetInningEndVariables();
}

// Place-holder: the first two available batsmen open, and the match goes on.
void GameManager::StartBatsmanSelectScreen() {
    Player_DetailsList& side = battingSide(*this);
    int chosen = 0;
    for (const auto& player : side) {
        if (!player || !player->isAvailable) continue;
        if (chosen == 0) BatsManIndex = player->PlayerId;
        if (chosen == 1) RunnerIndex = player->PlayerId;
        if (++chosen == 2) break;
    }
    selectBatsman = true;
    cancelPendingDelays(*this);
    setMatchState(INGAME_STATES::BATSMAN_ENTERING_GROUND);
    GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
}

// Place-holder: the next available batsman comes in, and the match goes on.
void GameManager::BatsmanSelectScreen() {
    for (const auto& player : battingSide(*this)) {
        if (player && player->isAvailable && player->PlayerId != RunnerIndex) {
            BatsManIndex = player->PlayerId;
            break;
        }
    }
    selectBatsman = true;
    cancelPendingDelays(*this);
    setMatchState(INGAME_STATES::SHOW_PITCH);
    const bool bowlerNext = OverChange && !isPlayingZCT && !isPlayingWeekly_Tournament;
    GameStates::SetCurrent_State_TO(bowlerNext ? GAME_STATE::BOWLER_SELECT_SCREEN : GAME_STATE::INGAME);
}

// Place-holder: the first available bowler takes the ball, and the match goes on.
void GameManager::BowlerSelectScreen() {
    for (const auto& player : bowlingSide(*this)) {
        if (player && player->isBowlerAvailable && player->BowlerBowlingType != BOWLER_TYPE::NONE) {
            BowlerIndex = player->PlayerId;
            break;
        }
    }
    OverChange = false;
    selectBowler = true;
    cancelPendingDelays(*this);
    GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
    setMatchState(INGAME_STATES::SHOW_PITCH);
}

void GameManager::setTimeScale(float value) {
    InGamecontroller* match = InGamecontroller::SharedInstance();
    if (match == nullptr || match->isLaftShot) return;
    mvz::time().setTimeScale(value);
    TimeScale = value;
}

