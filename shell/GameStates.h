#pragma once

#include <map>

#include "shell/CurrentState.h"
#include "shell/GAME_STATE.h"

// The front-end screen machine: the registry of screen handlers and the
// current and previous screen. Used only through its static members.
class GameStates {
public:
    GameStates() = delete;

    static inline GAME_STATE currentState = GAME_STATE::LOADING;
    static inline GAME_STATE previousState = GAME_STATE::LOADING;
    static inline CurrentState _currentState = nullptr;
    static inline std::map<GAME_STATE, CurrentState> States;

    // Adds the pair unless the value already has a handler (the first stays).
    static void RegisterStates(GAME_STATE enum_states, CurrentState deleg_State);

    // Switches the screen: closes the settings panel, keeps the match in step
    // with the line-up screens, remembers the previous screen, installs the new
    // handler (none when the value has none) and releases every cached texture.
    static void SetCurrent_State_TO(GAME_STATE state);

    // Runs the handler in force on the game-wide object, when both exist.
    static void InvokeCurrentState();

    // Back to the state of a fresh start: LOADING, no handler, empty registry.
    static void Reset();
};
