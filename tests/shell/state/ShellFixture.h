#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SqlitePrefStore.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/MainMenuScene.h"

// A fresh engine with the main-menu scene, and a preference store on a file of
// its own so that a test can start the game a second time on the same data.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        mvz::engine().reset();
        dir_ = std::filesystem::temp_directory_path() /
               ("mvz-shell-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        openStore();
        registerScene();
        mvz::logger().clearCapture();
    }

    void TearDown() override {
        mvz::engine().reset();
        mvz::setPrefs(nullptr);
        std::filesystem::remove_all(dir_);
    }

    void openStore() { mvz::setPrefs(mvz::openPrefsInDataDir(dir_)); }

    static void registerScene() {
        mvz::engine().registerScene("MainMenu", 0, [] { buildMainMenuSceneObjects(); });
    }

    // Loads the main menu and runs the first frame, in which the game starts.
    GameManager* start() {
        EXPECT_TRUE(mvz::engine().loadSceneImmediate("MainMenu"));
        mvz::engine().runFrame();
        return GameManager::SharedInstance();
    }

    // Ends this run (the store is written and closed) and starts a new one on
    // the same data folder.
    GameManager* restart() {
        mvz::prefs().flush();
        mvz::setPrefs(nullptr);
        mvz::engine().reset();
        openStore();
        registerScene();
        return start();
    }

    static mvz::PrefStore& prefs() { return mvz::prefs(); }

    std::filesystem::path dir_;
};
