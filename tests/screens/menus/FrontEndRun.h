#pragma once
// The game's front end from a fresh start, in the test harness: the main-menu
// and match scenes as the game builds them, each match scene counting its loads.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/StartScreen.h"
#include "match/MatchScene.h"
#include "platform/core/Engine.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/store/SqlitePrefStore.h"
#include "saves/ServerHooks.h"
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
    // What the set-up had written (keys since the store's mark) and whether
    // the loading picture was up, as the last match scene began to load.
    std::vector<std::string> keysWhenMatchLoaded;
    bool loadingWhenMatchLoaded = false;

    // With a data folder, the game keeps its preferences in a file store
    // there, as the application does, so that a later run reads them back.
    explicit FrontEndRun(const std::filesystem::path& dataDir = {}) {
        if (!dataDir.empty()) mvz::setPrefs(mvz::openPrefsInDataDir(dataDir));
        auto& engine = mvz::engine();
        engine.registerScene("MainMenu", 0, [] { buildMainMenuSceneObjects(); });
        engine.registerScene(kInGameScene, 1, [this] {
            ++inGameLoads;
            noteMatchLoad();
            buildMatchSceneObjects(false);
        });
        engine.registerScene(kFunGameScene, 2, [this] {
            ++funGameLoads;
            noteMatchLoad();
            buildMatchSceneObjects(true);
        });
        EXPECT_TRUE(h.bootScene("MainMenu"));
        h.runFrames(1);
        gm = GameManager::SharedInstance();
    }

    void noteMatchLoad() {
        if (&mvz::prefs() == &h.store()) keysWhenMatchLoaded = h.store().keysWrittenSinceMark();
        loadingWhenMatchLoaded = gm != nullptr && gm->isLoading;
    }

    // Installs a stand-in of type H as the game's services; it stays in force
    // until another is installed.
    template <class H>
    H* useServerHooks() {
        auto hooks = std::make_unique<H>();
        H* kept = hooks.get();
        setServerHooks(std::move(hooks));
        return kept;
    }

    // Switches to `screen` the way `mvz --screen` does, once the main menu is up.
    void openScreen(GAME_STATE screen) {
        mvz::StartScreen start(screen);
        start.beforeFrame();
        h.runFrames(1);
        EXPECT_EQ(GameStates::currentState, screen);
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
        std::string path;
        EXPECT_TRUE(h.saveBuildScreenshot(name, &path)) << path;
        return path;
    }
};

}  // namespace menustest
