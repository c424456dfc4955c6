#pragma once

class GameManager;

// A state handler: a method of its owner taking nothing and returning nothing.
// Being a member pointer it can be compared, so "is this the handler in force"
// is a plain equality test.
template <class Owner>
using StateHandlerOf = void (Owner::*)();

// The handler of a front-end screen, run on the one surviving GameManager.
using CurrentState = StateHandlerOf<GameManager>;
