/*
 * Looks up screens by walking the GAME_STATE values, and acts once, on the first polled frame that
 * finds the main menu current.
 */
#include "app/StartScreen.h"

#include "platform/core/Log.h"
#include "shell/GameStates.h"

namespace mvz {

std::optional<GAME_STATE> StartScreen::named(std::string_view name) {
    // Relies on the members being numbered from 0 without gaps.
    for (int i = 0; i < GAME_STATE_COUNT; ++i) {
        const GAME_STATE s = static_cast<GAME_STATE>(i);
        if (name == GAME_STATE_Name(s)) return s;
    }
    return std::nullopt;
}

std::string StartScreen::names() {
    std::string out;
    for (int i = 0; i < GAME_STATE_COUNT; ++i) {
        if (i > 0) out += ' ';
        out += GAME_STATE_Name(static_cast<GAME_STATE>(i));
    }
    return out;
}

void StartScreen::beforeFrame() {
    if (switched_ || GameStates::currentState != GAME_STATE::MAIN_MENU) return;
    // Set before acting, so returning to the main menu later does not trigger it again.
    switched_ = true;
    if (press_) {
        logInfo("pressing " + button_ + " on the main menu");
        press_();
        // The button form's target_ is just MAIN_MENU, so it must not reach the switch below.
        return;
    }
    logInfo(std::string("--screen: switching from the main menu to ") + GAME_STATE_Name(target_));
    GameStates::SetCurrent_State_TO(target_);
}

}  // namespace mvz
