#pragma once
// Runs frames until a limit is reached, the window is closed or the game
// quits. Frames count from 1. Before each frame the loop drains window events
// and calls `beforeFrame(frame)` (scripted input, screenshot requests). The
// last frame is known before it runs (the frame limit, the time limit, a closed
// window), so the engine's quit is requested for it and OnApplicationQuit runs
// at its end; a quit the game asks for itself ends the loop after its frame.
// Fixed-frame runs convert a time limit to frames; real-time runs check the
// platform clock. An interactive window is held to about 60 frames a second.

#include <cstdint>
#include <functional>
#include <optional>

namespace mvz {

class SdlHost;

struct MainLoopSettings {
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    bool scripted = false;  // window mouse and keys are ignored
    std::function<void(int64_t frame)> beforeFrame;
    // True: the frame after this one is the last (e.g. the script is done).
    std::function<bool(int64_t frame)> isLastFrame;
};

// Returns the number of frames run.
int64_t runMainLoop(SdlHost& host, const MainLoopSettings& settings);

}  // namespace mvz
