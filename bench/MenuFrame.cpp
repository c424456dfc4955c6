// One main-menu frame drawn by the SDL software renderer at 960x640, headless,
// with the game's own pictures and the real font: the frame's logic, then the
// render slot (the clear, the 3D view, the GUI pass's draw list).
//  - BM_MainMenuFrameStill: the menu standing still, as the game runs it (nothing
//    changed, so the frame is left as it was drawn);
//  - BM_MainMenuFrameDrawnWhole: the same frame drawn whole every time.

#include <benchmark/benchmark.h>

#include "app/GameScenes.h"
#include "bench/BenchBudget.h"
#include "bench/BenchFailure.h"
#include "bench/HeadlessHost.h"
#include "platform/core/Log.h"
#include "tests/support/GameHarness.h"

namespace {

// Generous for a machine shared with other builds (2.9 to 3.4 ms at a load of
// 50 on 15 cores); blending every picture as the renderer does took 7 to 9 ms.
const bool kWholeBudget = mvz::bench::budget("BM_MainMenuFrameDrawnWhole", 6e-3);
// 21 us at a load of 30.
const bool kStillBudget = mvz::bench::budget("BM_MainMenuFrameStill", 50e-6);

void runMenu(benchmark::State& state, bool whole) {
    mvz::GameHarness harness;
    mvz::logger().setStderrEnabled(false);
    mvz::registerGameScenes();
    mvz::SdlHost host;
    if (!mvz::bench::openHeadless(host, state)) return;
    if (!harness.bootScene("MainMenu")) {
        mvz::bench::failRun(state, "no main menu");
        return;
    }
    harness.runFrames(120);  // past the menu's opening animations
    // The first frame decodes the menu's pictures (about 60 ms, once per run):
    // not a frame's cost, yet spread over the iterations it weighed on their mean.
    host.render();
    for (auto _ : state) {
        harness.runFrames(1);
        // A new drawer remembers no earlier frame.
        if (whole) host.setSceneDrawer(mvz::renderScene3D, mvz::prepareScene3D);
        host.render();
    }
    mvz::bench::closeHeadless(host);
}

void BM_MainMenuFrameStill(benchmark::State& state) { runMenu(state, false); }
void BM_MainMenuFrameDrawnWhole(benchmark::State& state) { runMenu(state, true); }
BENCHMARK(BM_MainMenuFrameStill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainMenuFrameDrawnWhole)->Unit(benchmark::kMillisecond);

}  // namespace
