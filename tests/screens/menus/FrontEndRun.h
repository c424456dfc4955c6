#pragma once
// The game's front end from a fresh start, in the test harness: the main-menu
// scene as the game builds it, and stand-in match scenes that count their loads.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/MainMenuScene.h"
#include "tests/support/GameHarness.h"

namespace menustest {

struct FrontEndRun {
    mvz::GameHarness h;
    GameManager* gm = nullptr;
    int inGameLoads = 0;
    int funGameLoads = 0;

    FrontEndRun() {
        auto& engine = mvz::engine();
        engine.registerScene("MainMenu", 0, [] { buildMainMenuSceneObjects(); });
        engine.registerScene("InGame", 1, [this] {
            ++inGameLoads;
            mvz::engine().createObject("InGameStandIn");
        });
        engine.registerScene("FunGame", 2, [this] {
            ++funGameLoads;
            mvz::engine().createObject("FunGameStandIn");
        });
        EXPECT_TRUE(h.bootScene("MainMenu"));
        h.runFrames(1);
        gm = GameManager::SharedInstance();
    }

    // A tap at the centre of a design rectangle, then one frame to settle.
    void tapRect(float x, float y, float w, float hgt) {
        h.tap(x + w / 2.0f, y + hgt / 2.0f);
        h.runFrames(1);
    }

    // The OK of the "Play Live" popup the menu opens under.
    void dismissPlayLive() { tapRect(420, 390, 162, 79); }

    // Writes the last GUI pass as a PNG into the build folder's screenshots.
    std::string screenshot(const std::string& name) {
        const std::filesystem::path dir = std::filesystem::path(MVZ_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / (name + ".png")).string();
        EXPECT_TRUE(h.saveScreenshot(path)) << path;
        return path;
    }
};

}  // namespace menustest
