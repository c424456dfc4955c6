#include "app/App.h"

#include "app/AutoPlayer.h"
#include "app/InputScript.h"
#include "app/GameScenes.h"
#include "app/Scorecard.h"
#include "app/PrefsFlusher.h"
#include "app/ScriptFeeder.h"
#include "app/StartScreen.h"
#include "online/ContestScene.h"
#include "app/TerminalText.h"
#include "match/InGamecontroller.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/gui/Gui.h"
#include "platform/audio/Audio.h"
#include "platform/backend/BackendSetup.h"
#include "platform/input/Input.h"
#include "platform/render/PlatformDemo.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlMainLoop.h"
#include "platform/sdl/SdlScene3D.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/store/DataDir.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SqlitePrefStore.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace mvz {

namespace {

// Where a match's scorecard does not add up, after those of earlier matches.
void appendBreaks(std::vector<std::string>& breaks, const Scorecard& card) {
    for (const std::string& b : card.lawBreaks()) breaks.push_back(b);
}

constexpr int kFailed = 1;
constexpr int kBadInput = 2;

// A new empty folder under the system's temporary folder.
bool makeFreshDir(fs::path& out, std::string& error) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "mvz-fresh-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error = "cannot create a temporary data folder under " + base.string();
        return false;
    }
    out = pattern;
    return true;
}

uint64_t clockSeed() {
    std::random_device rd;
    const uint64_t t = static_cast<uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count());
    return t ^ (static_cast<uint64_t>(rd()) << 32) ^ rd();
}

std::string screenshotName(const fs::path& dir, int64_t frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(frame));
    return (dir / name).string();
}

}  // namespace

int runApp(const AppOptions& o) {
    // The terminal shows warnings and errors; the log file has every line.
    logger().setStderrMinimum(o.verbose ? LogLevel::Debug : LogLevel::Warning);

    // 1. The script is checked before anything starts.
    InputScript script;
    const bool scripted = !o.inputFile.empty();
    if (scripted) {
        const ScriptParseResult r = script.load(o.inputFile);
        if (!r.ok) {
            std::cerr << "mvz: input script " << terminalSafe(o.inputFile) << ": " << terminalSafe(r.error) << "\n";
            return kBadInput;
        }
    }
    if (!o.headless && !SdlWindow::displayAvailable()) {
        std::cerr << "mvz: no display: run with --headless\n";
        return kFailed;
    }
    fs::path shotDir;
    if (!o.screenshotDir.empty()) {
        std::error_code ec;
        shotDir = o.screenshotDir;
        fs::create_directories(shotDir, ec);
        if (!fs::is_directory(shotDir)) {
            std::cerr << "mvz: cannot create the screenshot folder " << shotDir.string() << "\n";
            return kFailed;
        }
    }

    // 2. Data folder, log file, preference store.
    fs::path dataDir;
    std::string error;
    if (o.fresh) {
        if (!makeFreshDir(dataDir, error)) {
            std::cerr << "mvz: " << error << "\n";
            return kFailed;
        }
    } else {
        dataDir = resolveDataDir(o.dataDir);
        std::error_code ec;
        fs::create_directories(dataDir, ec);
        if (!fs::is_directory(dataDir)) {
            std::cerr << "mvz: cannot create the data folder " << dataDir.string() << "\n";
            return kFailed;
        }
    }
    logger().setFilePath(dataDir / kLogFileName);
    logInfo("data folder: " + dataDir.string());
    setPrefs(openPrefsInDataDir(dataDir));
    // The contest backend lasts the whole run; the game goes on without one.
    if (!startBackend(dataDir, o.backendUrl, error)) logWarning("no contest backend: " + error);

    // 3. The one shared generator.
    const uint64_t seed = o.seed ? *o.seed : clockSeed();
    rng().seed(seed);
    logInfo("random seed " + std::to_string(seed));

    // 4. Scenes, SDL.
    registerGameScenes();
    int code = 0;
    SdlHost host;
    PrefsFlusher flusher;
    SdlHostOptions hostOptions;
    hostOptions.headless = o.headless;
    if (!host.open(hostOptions, error)) {
        std::cerr << "mvz: " << error << "\n";
        code = kFailed;
    } else {
        engine().addModule(&host);
        engine().addModule(&flusher);
        host.setSceneDrawer(renderScene3D, prepareScene3D);
        // Real sound only with a window; headless runs keep the silent backend.
        if (!o.headless) {
            std::string audioError;
            if (auto sound = SdlAudio::open(audioError))
                audio().setBackend(std::move(sound));
            else
                logWarning("no audio device, playing without sound (" + audioError + ")");
        }
        engine().setFixedFrameTime(o.headless || scripted || o.autoplay ? 1.0 / 60.0 : 0.0);
        input().setDevHost(o.devHost);
        gui().setTextMeasurer(host.textMeasurer());

        // 5. The start scene and the frames.
        // The contest is opened from the main menu, by its "Play Live" press.
        const bool contest = o.scene == kContestScene;
        if (!engine().loadSceneImmediate(contest ? "MainMenu" : o.scene)) {
            std::cerr << "mvz: there is no scene named \"" << o.scene << "\"\n";
            code = kBadInput;
        } else {
            MainLoopSettings loop;
            loop.frames = o.frames;
            loop.seconds = o.seconds;
            loop.scripted = scripted || o.autoplay;
            const int64_t scriptEnd = script.lastFrame();
            // The scripted player: it looks at each frame and plays the next.
            AutoPlayer::Options playing;
            playing.game = o.autoplayGame;
            std::unique_ptr<AutoPlayer> player = o.autoplay ? std::make_unique<AutoPlayer>(playing) : nullptr;
            std::optional<StartScreen> jump;
            if (o.screen) jump.emplace(*o.screen);
            if (contest) jump.emplace("Play Live", pressPlayLive);
            // Spin to win has no way in from the main menu: the game opens its package screen.
            if (o.autoplay && o.autoplayGame == AutoPlayer::Game::Spin) jump.emplace(GAME_STATE::SPIN_TO_WIN);
            auto card = std::make_unique<Scorecard>();
            std::vector<std::string> breaks;  // of the cards of earlier matches
            loop.beforeFrame = [&](int64_t frame) {
                if (jump) jump->beforeFrame();
                if (scripted) {
                    const ScriptFrame f = script.frame(frame);
                    feedScriptFrame(f, input());
                    if (f.screenshot) host.requestScreenshot(screenshotName(shotDir, frame));
                }
                if (player) {
                    // A tournament plays match after match: each gets its card.
                    if (card->closed() && InGamecontroller::SharedInstance() != nullptr) {
                        std::cout << card->text() << std::flush;
                        appendBreaks(breaks, *card);
                        card = std::make_unique<Scorecard>();
                    }
                    card->observe();
                    player->beforeFrame();
                    if (!shotDir.empty() && !player->screenshotDue().empty())
                        host.requestScreenshot((shotDir / (player->screenshotDue() + ".png")).string());
                }
            };
            loop.isLastFrame = [&](int64_t frame) {
                if (player) return player->finished();
                // A headless script without limits ends one frame after its last line.
                return scripted && o.headless && !o.frames && !o.seconds && frame >= scriptEnd + 1;
            };
            const int64_t ran = runMainLoop(host, loop);
            if (player) {
                card->observe();
                std::cout << card->text() << std::flush;
                if (!player->done()) {
                    std::cerr << "mvz: the scripted player did not get back to the main menu: " << player->status()
                              << "\n";
                    code = kFailed;
                } else if (appendBreaks(breaks, *card); !breaks.empty()) {
                    std::cerr << "mvz: the scorecard does not add up:";
                    for (const std::string& b : breaks) std::cerr << "\n  " << b;
                    std::cerr << "\n";
                    code = kFailed;
                }
            }
            logInfo("ran " + std::to_string(ran) + " frames");
            // The canvas still holds the last frame.
            if (!shotDir.empty()) {
                const std::string last = screenshotName(shotDir, ran);
                if (!host.window().saveScreenshot(last)) {
                    logError("cannot write the screenshot " + last);
                    code = kFailed;
                }
            }
            if (host.screenshotsFailed() > 0) code = kFailed;
        }
        engine().removeModule(&flusher);
        engine().removeModule(&host);
        gui().setTextMeasurer(nullptr);
        audio().setBackend(nullptr);  // back to silence before SDL closes
    }

    // 6. Shut-down: the backend stops and the preferences are written and
    // closed before the folder goes.
    stopBackend();
    if (!prefs().flush()) code = code ? code : kFailed;
    setPrefs(nullptr);
    host.close();
    logger().closeFile();
    if (o.fresh) {
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }
    return code;
}

}  // namespace mvz
