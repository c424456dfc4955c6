#pragma once
// The game started on its main menu in the test harness, with the game's own
// scenes: on a fresh memory store, or on a data folder's file store.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameScenes.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SqlitePrefStore.h"
#include "shell/GameManager.h"
#include "tests/support/GameHarness.h"

namespace savestest {

struct Menu {
    mvz::GameHarness h;
    GameManager* gm = nullptr;
    explicit Menu(const std::filesystem::path& dir = {}) {
        mvz::logger().setStderrEnabled(false);
        if (!dir.empty()) mvz::setPrefs(mvz::openPrefsInDataDir(dir));
        mvz::registerGameScenes();
        EXPECT_TRUE(h.bootScene("MainMenu"));
        h.runFrames(1);
        gm = GameManager::SharedInstance();
    }
    ~Menu() { mvz::setPrefs(nullptr); }
};

}  // namespace savestest
