/*
 * Drives the process-wide engine, input, GUI and resource singletons from a test, so one harness
 * at a time owns them. Input calls build a ScriptFrame, or a script that yields them, and step()
 * feeds it to the input model before running one engine frame. Queries then read the draw list
 * which the GUI holds. The SDL host is opened only when pixels or the real font are first asked
 * for, and stays open until the harness is destroyed.
 */
#include "tests/support/GameHarness.h"

#include "app/InputScript.h"
#include "app/ScriptFeeder.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlScene3D.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/store/PrefStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace mvz {

namespace {

// Run at both ends of a harness's life, so a test neither inherits state from the one before nor
// leaves any to the next.
void resetPlatform() {
    engine().reset();
    input().reset();
    gui().reset();
    resources().reset();
    audio().reset();
    rng().reset();
    logger().reset();
}

std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    return buf;
}

std::string point(glm::vec2 p) { return num(p.x) + " " + num(p.y); }

}  // namespace

std::string GameHarness::noAssetsDir() { return std::string(MVZ_BINARY_DIR) + "/no-assets"; }

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(const Options& options) : options_(options) {
    // The options below are set on these same singletons, so the reset has to come first.
    resetPlatform();
    rng().seed(options_.seed);
    store_ = &installMemoryPrefs();
    resources().setPlaceholdersEnabled(options_.placeholders);
    if (!options_.builtAssets) resources().setAssetDir(noAssetsDir());
    input().setDevHost(options_.devHost);
    engine().setFixedFrameTime(options_.frameTime);
}

GameHarness::~GameHarness() {
    if (host_) {
        // The measurer belongs to the host, so the GUI must let go of it before the host closes.
        gui().setTextMeasurer(nullptr);
        host_->close();
    }
    resetPlatform();
    resetPrefs();
}

bool GameHarness::bootScene(std::string_view name) { return engine().loadSceneImmediate(name); }

void GameHarness::boot(const std::function<void()>& build) { engine().buildBatch(build); }

void GameHarness::runFrames(int n) {
    for (int i = 0; i < n; ++i) {
        engine().runFrame();
        ++frames_;
    }
}

void GameHarness::runSeconds(double seconds) {
    const double dt = options_.frameTime > 0 ? options_.frameTime : 1.0 / 60.0;
    // The small subtraction absorbs floating-point error: 3 s at 1/60 s is 180 frames, and a
    // quotient a hair above 180 would otherwise round up to 181. A real fraction still rounds up:
    // 0.51 s gives 30.6, so 31 frames. A frame time of zero or less is counted as 1/60 s here.
    runFrames(static_cast<int>(std::ceil(seconds / dt - 1e-9)));
}

void GameHarness::feed(const ScriptFrame& f) { feedScriptFrame(f, input()); }

void GameHarness::step(const ScriptFrame& f) {
    // Feeding comes first, so that the frame run next is the one that sees the event.
    feed(f);
    runFrames(1);
}

namespace {
ScriptFrame touchFrame(ScriptFrame::Touch touch, float x, float y) {
    ScriptFrame f;
    f.touch = touch;
    f.position = {x, y};
    return f;
}
}  // namespace

void GameHarness::press(float x, float y) { step(touchFrame(ScriptFrame::Touch::Down, x, y)); }
void GameHarness::moveTo(float x, float y) { step(touchFrame(ScriptFrame::Touch::Move, x, y)); }
void GameHarness::release(float x, float y) { step(touchFrame(ScriptFrame::Touch::Up, x, y)); }

void GameHarness::tap(float x, float y) {
    press(x, y);
    release(x, y);
}

void GameHarness::swipe(glm::vec2 from, glm::vec2 to, double seconds) {
    // Becomes a one-line script starting at its frame 1, such as "1 swipe 100.000 200.000 300.000
    // 200.000 0.200000". The script decides how many frames run.
    runScripted("1 swipe " + point(from) + " " + point(to) + " " + std::to_string(seconds));
}

void GameHarness::drag(glm::vec2 from, glm::vec2 to, double seconds) {
    runScripted("1 drag " + point(from) + " " + point(to) + " " + std::to_string(seconds));
}

void GameHarness::back() {
    ScriptFrame f;
    f.back = true;
    step(f);
}

void GameHarness::pressReturn() {
    ScriptFrame f;
    f.returnKey = true;
    step(f);
}

void GameHarness::type(std::string_view utf8) {
    ScriptFrame f;
    f.text = std::string(utf8);
    step(f);
}

void GameHarness::backspace(int count) {
    ScriptFrame f;
    f.backspaces = count;
    step(f);
}

bool GameHarness::playScript(std::string_view text) {
    InputScript script;
    const ScriptParseResult r = script.parse(text);
    if (!r.ok) {
        ADD_FAILURE() << "script does not parse: " << r.error;
        return false;
    }
    // Frames without an event are stepped too, which keeps the script's timing.
    for (int64_t frame = 1; frame <= script.lastFrame(); ++frame) {
        const ScriptFrame f = script.frame(frame);
        step(f);
        // Taken after the step, so the picture shows the frame's result. The name uses the
        // harness's running total, not the script's own number: with 10 frames already run, script
        // frame 5 saves frame_15.
        if (f.screenshot) saveBuildScreenshot("frame_" + std::to_string(frames_));
    }
    return true;
}

// The result can be dropped because playScript has already recorded a parse error as a test
// failure.
void GameHarness::runScripted(const std::string& script) { playScript(script); }

const DrawList& GameHarness::drawList() const { return gui().drawList(); }

const DrawCommand* GameHarness::findTexture(std::string_view name) const {
    return drawList().findTexture(name);
}

const DrawCommand* GameHarness::findText(std::string_view text) const { return drawList().findText(text); }

const DrawCommand* GameHarness::findTextContaining(std::string_view part) const {
    return drawList().findTextContaining(part);
}

const ControlRecord* GameHarness::findControl(std::string_view textOrTexture) const {
    return drawList().findControl(textOrTexture);
}

std::vector<std::string> GameHarness::texts() const {
    std::vector<std::string> out;
    for (const DrawCommand& c : drawList().commands)
        if (c.kind == DrawCommand::Kind::Text) out.push_back(c.text);
    return out;
}

bool GameHarness::clickControl(std::string_view textOrTexture) {
    const ControlRecord* c = findControl(textOrTexture);
    if (!c) return false;
    // The centre is copied out before tapping: the tap runs two frames, and the record belongs to
    // the draw list those frames may replace.
    const glm::vec2 p = c->screenRect().center();
    tap(p.x, p.y);
    return true;
}

bool GameHarness::useRealFont() {
    if (!openHost()) return false;
    // Only later layout uses the new measurer; labels already in the draw list keep their
    // positions until a frame runs.
    gui().setTextMeasurer(host_->textMeasurer());
    return true;
}

bool GameHarness::openHost() {
    // A non-null host_ means an open one, which the destructor and the rendering calls rely on.
    // Repeated calls therefore cost nothing.
    if (host_) return true;
    host_ = std::make_unique<SdlHost>();
    SdlHostOptions o;
    o.headless = true;
    std::string error;
    if (!host_->open(o, error)) {
        ADD_FAILURE() << "cannot open the off-screen renderer: " << error;
        // Dropping the failed host keeps that rule, and lets a later call try again.
        host_.reset();
        return false;
    }
    host_->setSceneDrawer(renderScene3D, prepareScene3D);
    return true;
}

std::vector<uint8_t> GameHarness::renderPixels() {
    if (!openHost()) return {};
    // Draws what the GUI last produced without advancing the engine, so taking pixels does not
    // change framesRun().
    host_->render();
    return host_->window().pixels();
}

bool GameHarness::saveScreenshot(const std::string& path) {
    // Called for its effect as well as its check: it opens the host and draws the picture which
    // the window then saves.
    if (renderPixels().empty()) return false;
    return host_->window().saveScreenshot(path);
}

bool GameHarness::saveBuildScreenshot(const std::string& name, std::string* path) {
    const std::filesystem::path dir = std::filesystem::path(MVZ_BINARY_DIR) / "screenshots";
    std::error_code ec;
    // An error here is not reported by itself; if the folder cannot be made, saving the file fails
    // and gives false.
    std::filesystem::create_directories(dir, ec);
    const std::string file = (dir / (name + ".png")).string();
    if (path != nullptr) *path = file;
    return saveScreenshot(file);
}

}  // namespace mvz
