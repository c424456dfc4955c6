// One main-menu frame drawn by the SDL software renderer at 960x640, headless,
// with the game's own pictures and the real font: the frame's logic, then the
// render slot (the clear, the 3D view, the GUI pass's draw list).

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
const bool kBudget = mvz::bench::budget("BM_MainMenuFrame", 6e-3);

void BM_MainMenuFrame(benchmark::State& state) {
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
    for (auto _ : state) {
        harness.runFrames(1);
        host.render();
    }
    mvz::bench::closeHeadless(host);
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace
