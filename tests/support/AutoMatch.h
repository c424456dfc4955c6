#pragma once
// A game played by the scripted player from a fresh install: a new data
// folder with a real SQLite store, a fixed seed, the game's own scenes.
// Set MVZ_E2E_SHOTS to a folder to keep a picture of every screen shown.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/AutoPlayer.h"
#include "app/GameScenes.h"
#include "app/Scorecard.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SqlitePrefStore.h"
#include "tests/support/GameHarness.h"

namespace automatch {

namespace fs = std::filesystem;

// The screens shown, for failure messages.
inline std::string joined(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += s + " ";
    return out;
}

// Whether `want` appears in `seen` in this order (other screens may come between).
inline bool inOrder(const std::vector<std::string>& seen, const std::vector<std::string>& want) {
    size_t at = 0;
    for (const std::string& s : seen)
        if (at < want.size() && s == want[at]) ++at;
    return at == want.size();
}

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
        return playOn(player, card);
    }

    // Another game from the menu the last one returned to, on the same store.
    bool playOn(mvz::AutoPlayer& next, mvz::Scorecard& nextCard) {
        while (!next.finished()) {
            next.beforeFrame();
            h.runFrames(1);
            nextCard.observe();
            if (!shots.empty() && !next.screenshotDue().empty())
                h.saveScreenshot((fs::path(shots) / (next.screenshotDue() + ".png")).string());
        }
        return next.done();
    }
};

}  // namespace automatch
