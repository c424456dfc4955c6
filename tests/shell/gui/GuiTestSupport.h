#pragma once
// Small helpers shared by the front-end kit's tests.

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "tests/support/GameHarness.h"

namespace shelltest {

// A scene component that runs a function in its GUI callback.
class Drawer : public mvz::Component {
public:
    std::function<void()> onGui;
    void OnGUI() override {
        if (onGui) onGui();
    }
};

// The back key, then one more frame: the key's release takes a frame of its
// own, so a following press is seen on time.
inline void backKey(mvz::GameHarness& h) {
    h.back();
    h.runFrames(1);
}

// Builds one object with a Drawer and returns the component.
inline Drawer* addDrawer(mvz::GameHarness& h, std::function<void()> fn) {
    Drawer* d = nullptr;
    h.boot([&] { d = mvz::engine().createObject("Drawer")->addComponent<Drawer>(); });
    d->onGui = std::move(fn);
    return d;
}

}  // namespace shelltest

#include "online/PluginManager.h"
#include "shell/GUIManager.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/MySound.h"

namespace shelltest {

// The front end as the main-menu scene holds it: the game-wide object (with
// its GUI pass driver), the service facade and a sound manager. One frame
// runs, so the start-up has switched to the first screen.
struct FrontEnd {
    GameManager* gm = nullptr;
    GUIManager* driver = nullptr;
    MySound* sound = nullptr;

    explicit FrontEnd(mvz::GameHarness& h) {
        h.boot([&] {
            gm = mvz::engine().createObject("GameManager")->addComponent<GameManager>();
            mvz::engine().createObject("PluginManager")->addComponent<PluginManager>();
            sound = mvz::engine().createObject("SoundManager")->addComponent<MySound>();
        });
        h.runFrames(1);
        driver = gm->getComponent<GUIManager>();
    }
};

}  // namespace shelltest
