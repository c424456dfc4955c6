#pragma once
// The drawn benchmarks' renderer: the SDL software renderer off screen at
// 960x640, with the 3D view as its scene drawer and the GUI laid out with the
// font it is drawn in.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchFailure.h"
#include "platform/gui/Gui.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlScene3D.h"

namespace mvz::bench {

// False (the run failed) when the renderer cannot start.
inline bool openHeadless(SdlHost& host, benchmark::State& state) {
    SdlHostOptions options;
    options.headless = true;
    std::string error;
    if (!host.open(options, error)) {
        failRun(state, error);
        return false;
    }
    host.setSceneDrawer(renderScene3D, prepareScene3D);
    gui().setTextMeasurer(host.textMeasurer());
    return true;
}

inline void closeHeadless(SdlHost& host) {
    gui().setTextMeasurer(nullptr);
    host.close();
}

}  // namespace mvz::bench
