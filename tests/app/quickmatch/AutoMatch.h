#pragma once
// A quick match played by the scripted player from a fresh install: a new
// data folder with a real SQLite store, a fixed seed, the game's own scenes.
// Set MVZ_E2E_SHOTS to a folder to keep a picture of every screen shown.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/AutoPlayer.h"
#include "app/GameScenes.h"
#include "app/Scorecard.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SqlitePrefStore.h"
#include "tests/support/GameHarness.h"

namespace quickmatchtest {

namespace fs = std::filesystem;

inline mvz::GameHarness::Options seeded(uint64_t seed) {
    mvz::GameHarness::Options o;
    o.seed = seed;
    return o;
}

struct AutoMatch {
    fs::path dir;
    mvz::GameHarness h;
    mvz::AutoPlayer player;
    mvz::Scorecard card;
    std::string shots;  // where pictures go; empty: none

    explicit AutoMatch(uint64_t seed, const mvz::AutoPlayer::Options& options = {}, const std::string& tag = "")
        : dir(freshDir(seed, tag)), h(seeded(seed)), player(options) {
        mvz::logger().setStderrEnabled(false);
        mvz::setPrefs(mvz::openPrefsInDataDir(dir));
        mvz::registerGameScenes();
        if (const char* env = std::getenv("MVZ_E2E_SHOTS"); env != nullptr && *env != '\0') {
            shots = (fs::path(env) / ("seed" + std::to_string(seed) + tag)).string();
            fs::create_directories(shots);
        }
    }
    ~AutoMatch() {
        mvz::setPrefs(nullptr);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    static fs::path freshDir(uint64_t seed, const std::string& tag) {
        fs::path d = fs::temp_directory_path() /
                     ("mvz-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(seed) + tag);
        fs::remove_all(d);
        fs::create_directories(d);
        return d;
    }

    // Boots the main menu and lets the player play until it is done or stuck.
    bool play() {
        if (!h.bootScene("MainMenu")) return false;
        while (!player.finished()) {
            player.beforeFrame();
            h.runFrames(1);
            card.observe();
            if (!shots.empty() && !player.screenshotDue().empty())
                h.saveScreenshot((fs::path(shots) / (player.screenshotDue() + ".png")).string());
        }
        return player.done();
    }
};

}  // namespace quickmatchtest
