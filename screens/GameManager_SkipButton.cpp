// The continue from a match result: back to the main menu, or on to the next
// step of the tournament.
#include "platform/core/Engine.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"

namespace {

void returnToMainMenu(GameManager& gm) {
    GameStates::SetCurrent_State_TO(GAME_STATE::MAIN_MENU);
    gm.CurrentMatchRuns = 0;
    gm.TargetRuns = 0;
    gm.WicketCount = 0;
    gm.isBowlingOnly = false;
    gm.isBattingBowling = false;
    gm.isMatchDraw = false;
    gm.isPlayerTeamWin = false;
    gm.isPlayerBatting = false;
    gm.isBattingOnly = false;
    mvz::engine().loadScene("MainMenu");
}

}  // namespace

void GameManager::skipButton() {
    isCoinsAdded = false;
    CallWinOnce = false;
    showWinScreen = false;
    ++resultSerial;
    if (isBattingBowling) {
        // The tournament's rounds, table and popups come with the tournament;
        // until then its full matches return to the menu like any other.
        isShowPlayLive_PopUp = true;
        returnToMainMenu(*this);
    } else if (isBattingOnly || isBowlingOnly) {
        returnToMainMenu(*this);
    }
}
