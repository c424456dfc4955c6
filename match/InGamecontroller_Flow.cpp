// The resume entry, the weekly and league-season set-up, and the short forms
// of the hit-and-score and tutorial steps.
#include "field/Banners.h"
#include "field/CameraManager.h"
#include "field/CheerGirls.h"
#include "field/Effects.h"
#include "field/Umpire.h"
#include "field/WicketKeeper.h"
#include "match/InGamecontroller.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/store/PrefStore.h"
#include "play/BallScript.h"
#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"

namespace {

// Undoes the sideways shift that entering TOSS_SCREEN gives the stadium. The weekly set-up and
// hit-and-score call it because they play on the ground without going through the toss.
void stadiumToOrigin() {
    if (mvz::GameObject* stadium = mvz::engine().findWithTag("Stadium")) stadium->transform().setPosition(mvz::Vec3(0.0f));
}

}  // namespace

// ---- resume of a saved match ---------------------------------------------------

void InGamecontroller::enterResumeSavedMatch() {
    GameManager* gm = GameManager::SharedInstance();
    _instance.clear();
    showPlayerSelectScreenAtStart = false;
    isDisplayHud = false;
    setTeamTextures();
    ActivateBatsMen();
    if (gm != nullptr) {
        gm->selectBowler = true;
        gm->selectBatsman = true;
    }
    clearActorsAutoPlay();
    BatsmanScript* batsman = BatsmanScript::SharedInstance();
    BowlerScript* bowler = BowlerScript::SharedInstance();
    // Only an innings that is still running can need a new batsman or bowler: 9 wickets down still
    // counts, 10 does not, and the overs must not be used up.
    if (WicketCount <= 9 && NoOfOversDone < TotalOversToPlay && gm != nullptr) {
        // The striker belongs to the side batting now, whichever it is.
        const Player_DetailsList& batting = isPlayerBatting ? gm->PlayerTeam : gm->OpponentTeam;
        // An index outside the team or an empty slot counts as not out, so the resume then goes on
        // without the batsman screen.
        const bool strikerOut = gm->BatsManIndex >= 0 && gm->BatsManIndex < static_cast<int>(batting.size()) &&
                                batting[static_cast<size_t>(gm->BatsManIndex)] &&
                                batting[static_cast<size_t>(gm->BatsManIndex)]->isOut;
        // The missing batsman is dealt with before the over change. The bowler is set here only if
        // he continues; with an over change pending he is left unset.
        if (strikerOut) {
            GameStates::SetCurrent_State_TO(GAME_STATE::BATSMAN_SELECT_SCREEN);
            if (!gm->OverChange && bowler != nullptr) bowler->SetBowlerDetailsObject();
            return;
        }
        // The striker is known at this point, so his details are set before the screen for
        // choosing the next bowler opens.
        if (gm->OverChange) {
            if (batsman != nullptr) batsman->setBatsManDetailsObject();
            GameStates::SetCurrent_State_TO(GAME_STATE::BOWLER_SELECT_SCREEN);
            return;
        }
    }
    // The flag is cleared before the decision is made, so one stored match end is decided once.
    if (MatchEnd) {
        MatchEnd = false;
        CheckGameDecision();
        return;
    }
    if (batsman != nullptr) batsman->setBatsManDetailsObject();
    if (bowler != nullptr) bowler->SetBowlerDetailsObject();
    setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
}

// ---- weekly tournament and league season ----------------------------------------

void InGamecontroller::enterWeeklySetUp(INGAME_STATES state) {
    // Serves the fresh set-ups and the resumed weekly match alike; the state passed in selects the
    // few steps in which they differ.
    GameManager* gm = GameManager::SharedInstance();
    _instance.clear();
    stadiumToOrigin();
    setWeeklyTournamentTextures();
    ActivateBatsMen();
    showPlayerSelectScreenAtStart = false;
    // Index 1 is stored for a resumed weekly match here and for SET_ZCT further down. Any other
    // state keeps the stored difficulty.
    if (state == INGAME_STATES::SAVEDATA_WEEKELY_TOURNAMENT) mvz::prefs().setInt("DifficultyIndex", 1);
    clearActorsAutoPlay();
    // A resumed match keeps the target it already has; drawing one here would replace it in the
    // middle of the game.
    if (state != INGAME_STATES::SAVEDATA_WEEKELY_TOURNAMENT) {
        DrawTargetRuns(3000);
        if (state == INGAME_STATES::SET_ZCT) TotalOversToPlay = mvz::prefs().getInt(DataPrefix + "TotalOversToPlay");
    }
    if (gm != nullptr) gm->selectBatsman = true;
    if (BatsmanScript* batsman = BatsmanScript::SharedInstance()) batsman->setBatsManDetailsObject();
    if (BowlerScript* bowler = BowlerScript::SharedInstance()) bowler->SetBowlerDetailsObject();
    if (state == INGAME_STATES::SET_ZCT) mvz::prefs().setInt("DifficultyIndex", 1);
    // Front-end delays still waiting are stopped before the switch, so they cannot act on the
    // match once it shows the pitch.
    stopFrontEndDelays(gm);
    setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
}

// ---- the other steps of a match ---------------------------------------------------

void InGamecontroller::enterFlowState(INGAME_STATES state) {
    // Each helper returns true when it has handled the state. The second is asked only if the
    // first declines, and the switch sees just what both leave over.
    if (enterOpeningState(state) || enterBatsmanChangeState(state)) return;
    switch (state) {
        case INGAME_STATES::TUTORIAL_BATTING:
        case INGAME_STATES::TUTORIAL_BOWLING:
        case INGAME_STATES::TUTORIAL_FUNMODE:
            enterTutorial(state);
            break;
        case INGAME_STATES::SET_FUN_MODE:
            // The stadium is put back first, because enterSetFunMode itself already requests the
            // next state.
            stadiumToOrigin();
            enterSetFunMode();
            break;
        case INGAME_STATES::RESET_FUN_MODE:
            enterResetFunMode();
            break;
        default:
            break;
    }
}

// Handlers whose screens and buttons are drawn by their own modules.
void InGamecontroller::SaveData_GameModeState() {}
void InGamecontroller::SetWeekleyTournament() {}
void InGamecontroller::SetZCT() {}
