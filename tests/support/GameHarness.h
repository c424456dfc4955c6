#pragma once
// Test harness shared by the tests of every subsystem.
//
//   mvz::GameHarness h;                 // reset engine, fake clock, memory store, seed 1
//   h.bootScene("MainMenu");            // or h.boot([] { ...build objects... });
//   h.tap(480, 320);                    // design coordinates: x from the left, y from the top
//   h.runSeconds(3);
//   EXPECT_TRUE(h.findText("PLAY"));
//   EXPECT_TRUE(h.clickControl("PLAY"));
//
// Every harness starts from a full reset: engine, input, GUI, resources,
// audio, log capture, a fresh in-memory preference store and the generator
// seeded. Frames last exactly 1/60 s (game and real time), so runs replay.
// Input goes through the same model and the same feeder as `mvz --input`:
// finger 0 in the 960x640 design space. Press and release always land in
// different frames, as they do for a person.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/gui/DrawList.h"

namespace mvz {

class MemoryPrefStore;
class SdlHost;
struct ScriptFrame;

class GameHarness {
public:
    struct Options {
        uint64_t seed = 1;
        double frameTime = 1.0 / 60.0;
        bool placeholders = true;  // textures without art load as placeholders
        bool builtAssets = true;   // false: no pictures or sounds, only the catalogue's stand-ins
        bool devHost = false;
    };

    GameHarness();
    explicit GameHarness(const Options& options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // --- booting -------------------------------------------------------------
    // Loads a registered scene at once (false if unknown).
    bool bootScene(std::string_view name);
    // Builds a scene from a function that makes objects, as one build batch.
    void boot(const std::function<void()>& build);

    // --- time ------------------------------------------------------------------
    void runFrames(int n = 1);
    void runSeconds(double seconds);  // whole frames, rounded up
    int64_t framesRun() const { return frames_; }

    // --- input (design coordinates, y down from the top edge) -----------------
    // Each call queues the event for the next frame and runs that frame.
    void press(float x, float y);
    void moveTo(float x, float y);
    void release(float x, float y);
    // Press, then release on the next frame: two frames.
    void tap(float x, float y);
    void tap(glm::vec2 p) { tap(p.x, p.y); }
    // Press, move in a straight line over `seconds`, release while moving.
    void swipe(glm::vec2 from, glm::vec2 to, double seconds = 0.2);
    // Press, move over `seconds`, rest one frame, release.
    void drag(glm::vec2 from, glm::vec2 to, double seconds = 0.5);
    void back();                        // the back key (Escape), one frame
    void pressReturn();                 // the Return key, one frame
    void type(std::string_view utf8);   // text for the focused field, one frame
    void backspace(int count = 1);      // one frame
    // Runs a script in the `mvz --input` format, its frame 1 being the next
    // frame. Fails the test (and runs nothing) when it does not parse.
    bool playScript(std::string_view script);

    // --- what was drawn (the last GUI pass) -------------------------------------
    const DrawList& drawList() const;
    const DrawCommand* findTexture(std::string_view name) const;
    const DrawCommand* findText(std::string_view text) const;
    const DrawCommand* findTextContaining(std::string_view part) const;
    const ControlRecord* findControl(std::string_view textOrTexture) const;
    // Texts drawn in the last pass, in drawing order (for failure messages).
    std::vector<std::string> texts() const;
    // Taps the centre of the control with that caption or texture, as drawn on
    // screen. False when no such control was drawn.
    bool clickControl(std::string_view textOrTexture);

    // Lays text out with the real font from now on, as the game does (the
    // default is the fixed fallback metric). False when SDL cannot start.
    bool useRealFont();

    // --- screenshots -------------------------------------------------------------
    // Renders the last GUI pass with SDL's software renderer off screen and
    // writes a 960x640 PNG. False when SDL or the file fails.
    bool saveScreenshot(const std::string& path);
    // The same, as <build folder>/screenshots/<name>.png (the folder made when
    // missing); the path written, or tried, goes to `path` when given.
    bool saveBuildScreenshot(const std::string& name, std::string* path = nullptr);
    // The same pixels as RGBA8 rows, top first (empty on failure).
    std::vector<uint8_t> renderPixels();

    MemoryPrefStore& store() { return *store_; }

    // An asset folder that does not exist: loading from it gives only the
    // catalogue's stand-ins (labelled boxes, silent clips of the registered length).
    static std::string noAssetsDir();

private:
    bool openHost();
    void feed(const ScriptFrame& f);
    void step(const ScriptFrame& f);  // feed, then run one frame
    void runScripted(const std::string& script);

    Options options_;
    MemoryPrefStore* store_ = nullptr;
    std::unique_ptr<SdlHost> host_;
    int64_t frames_ = 0;
};

}  // namespace mvz
