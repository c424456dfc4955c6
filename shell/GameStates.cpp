/*
 * Keeps the current screen and its handler: a switch copies the registered handler into
 * _currentState, and InvokeCurrentState calls it on the shared GameManager. The lookup is made at
 * the switch and not at the call, so a handler has to be registered before its screen is chosen.
 */
#include "shell/GameStates.h"

#include <string>

#include "match/InGamecontroller.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/store/PrefStore.h"
#include "shell/GameManager.h"
#include "shell/Images.h"
#include "shell/gui.h"

namespace {
mvz::OnReset resetScreens([] { GameStates::Reset(); });
}  // namespace

void GameStates::RegisterStates(GAME_STATE enum_states, CurrentState deleg_State) {
    States.try_emplace(enum_states, deleg_State);
}

void GameStates::SetCurrent_State_TO(GAME_STATE state) {
    if (GameManager* gm = GameManager::SharedInstance()) {
        gm->setSettingParameters();
    }
    // Must read currentState before it is overwritten below, since it asks which screen is being
    // left.
    if (currentState == GAME_STATE::MAIN_MENU &&
        mvz::prefs().getString("isPlayedCurrentT20") == "yes") {
        mvz::prefs().setInt("ZCTisShowGameSaveDataPopup", 0);
    }
    if (InGamecontroller* match = InGamecontroller::SharedInstance()) {
        if (state == GAME_STATE::BATSMAN_SELECT_SCREEN) {
            match->setCurrentInGameStateTo(INGAME_STATES::BATSMAN_SELECT_SCREEN);
        } else if (state == GAME_STATE::BOWLER_SELECT_SCREEN) {
            match->setCurrentInGameStateTo(INGAME_STATES::BOWLER_SELECT_SCREEN);
        }
    }
    previousState = currentState;
    currentState = state;
    // A switch to the screen already shown is traced at debug level only:
    // some screens repeat their switch on every pass.
    const std::string trace = std::string("screen ") + GAME_STATE_Name(state);
    if (previousState == currentState) {
        mvz::logDebug(trace);
    } else {
        mvz::logInfo(trace);
    }
    // find leaves the registry alone. States[state] would insert a null handler for an unknown
    // screen, and try_emplace would then refuse the real one when it is registered later.
    const auto entry = States.find(state);
    _currentState = entry == States.end() ? nullptr : entry->second;
    Images::ReleaseAllImages();
    // A new screen starts with no back presses counted.
    gui::backKeycount = 0;
}

void GameStates::InvokeCurrentState() {
    if (_currentState == nullptr) return;
    if (GameManager* gm = GameManager::SharedInstance()) {
        (gm->*_currentState)();
    }
}

void GameStates::Reset() {
    currentState = GAME_STATE::LOADING;
    previousState = GAME_STATE::LOADING;
    _currentState = nullptr;
    States.clear();
}
