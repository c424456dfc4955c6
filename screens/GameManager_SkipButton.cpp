// The continue from a match result: back to the main menu, or on to the next
// step of the tournament.
#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"

namespace {

void returnToMainMenu(GameManager& gm) {
    GameStates::SetCurrent_State_TO(GAME_STATE::MAIN_MENU);
    gm.resetInGameVariables();
    mvz::engine().loadScene("MainMenu");
}

}  // namespace

// After a full tournament match: the table and the next round, the
// not-qualified popup, or the end of the tournament after the final.
void GameManager::tournamentStep() {
    const int r = playerTournamentRoundIndex;
    const bool won = isPlayerTeamWin;
    if (won) updateTournamentWinCount();
    GAME_STATE next = GAME_STATE::GROUP_POINTS_TABLE;
    if (r <= 1) {
        setGroupTablePoints();
    } else if ((r == 2 && playerTournamentWinCount >= 2) || (r == 3 && won)) {
        next = GAME_STATE::TOUR_TEAMS_MATCH;
    } else if (r < 4) {
        TournamentLoseFlag = true;
        stayOnResult();
        return;
    } else {
        TournamentLoseFlag = false;
        resetTournament();
        isShowPlayLive_PopUp = true;
        returnToMainMenu(*this);
        return;
    }
    updateTournamentRoundIndex();
    setTournamentParameters();
    // The next round is stored either way; without the coins for it the
    // result screen offers the store instead.
    if (Total_Coins >= kTournamentEntryCoins) {
        GameStates::SetCurrent_State_TO(next);
    } else {
        store_popup_insufficient_coins = true;
        stayOnResult();
    }
}

// The result screen stays up under a popup of the tournament's: its panel
// stays as it is, and the match it credited stays credited.
void GameManager::stayOnResult() {
    CallWinOnce = true;
    showWinScreen = true;
    mvz::prefs().setInt(DataPrefix + "CoinsAdded", 1);
}

void GameManager::skipButton() {
    isCoinsAdded = false;
    CallWinOnce = false;
    showWinScreen = false;
    ++resultSerial;
    if (isBattingBowling) {
        if (isPlayingTournament) {
            tournamentStep();
            return;
        }
        isShowPlayLive_PopUp = true;
        returnToMainMenu(*this);
    } else {
        // Batting or bowling only, and also a result with no match behind it
        // (no role set): nothing else to continue to, so the player is not
        // left on the result.
        returnToMainMenu(*this);
    }
}
