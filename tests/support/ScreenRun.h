#pragma once
// One screen of the front end from a fresh start, opened the way
// `mvz --screen NAME` opens it (the main menu first, then the switch), with a
// service stand-in of the test's choosing and taps on design rectangles.

#include <functional>

#include "shell/GameStates.h"
#include "tests/screens/menus/FrontEndRun.h"

namespace screentest {

// A control's rectangle, in design units.
struct Area {
    float x, y, w, h;
};

template <class Hooks>
struct ScreenRun : menustest::FrontEndRun {
    Hooks* hooks = nullptr;

    // `before` runs once the game has started, before the switch: the store
    // as an earlier run or the service would have left it.
    explicit ScreenRun(GAME_STATE screen, const std::function<void()>& before = {})
        : FrontEndRun(std::filesystem::path{}) {
        hooks = useServerHooks<Hooks>();
        if (before) before();
        openScreen(screen);
    }

    void tap(const Area& a) { tapRect(a.x, a.y, a.w, a.h); }
    // The back key, then a frame for its release.
    void backKey() {
        h.back();
        h.runFrames(1);
    }
};

}  // namespace screentest
