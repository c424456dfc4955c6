// One whole in-match frame drawn by the SDL software renderer at 960x640,
// headless: the frame's game logic with the ball in flight, then the render
// slot (the 3D view of the match scene from the match camera, then the GUI
// pass's draw list, with the real font). The frames between deliveries run
// with the timers paused and are not drawn.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchBudget.h"
#include "bench/BenchFailure.h"
#include "bench/HeadlessHost.h"
#include "bench/MatchBench.h"
#include "platform/core/Log.h"
#include "platform/gui/Gui.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlScene3D.h"

namespace {

// Generous: a quiet machine draws the frame several times faster.
const bool kBudget = mvz::bench::budget("BM_InMatchRenderedFrame", 1.5e-3);

void BM_InMatchRenderedFrame(benchmark::State& state) {
    mvz::bench::RunningDelivery delivery;
    mvz::SdlHost host;
    if (!mvz::bench::openHeadless(host, state)) return;
    if (!delivery.start() || !delivery.toBallInFlight()) {
        mvz::bench::failRun(state, "no delivery in flight");
        return;
    }
    for (auto _ : state) {
        if (!delivery.keepInFlight(state)) break;
        delivery.harness().runFrames(1);
        host.render();
        delivery.observe();
    }
    mvz::bench::closeHeadless(host);
}
BENCHMARK(BM_InMatchRenderedFrame)->Unit(benchmark::kMillisecond);

}  // namespace
