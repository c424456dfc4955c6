// 3D view budget: one frame of the PlatformDemo scene at 960x640, drawn by the
// SDL software renderer off screen (sky, both cameras, every triangle), must
// cost at most 2.5 ms. The check runs at exit, so a missed budget makes the
// program exit non-zero whichever main() runs it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/PlatformDemo.h"
#include "platform/sdl/SdlScene3D.h"
#include "platform/sdl/SdlWindow.h"

namespace {

// CPU time of this thread: other work on a shared machine does not count.
double cpuNow() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

constexpr double kBudgetSeconds = 2.5e-3;
double meanSeconds = 0.0;
benchmark::IterationCount measured = 0;

void checkBudget() {
    if (measured == 0) return;  // filtered out of this run
    const bool ok = meanSeconds <= kBudgetSeconds;
    std::fprintf(ok ? stdout : stderr, "%s: 3D view frame at 960x640, mean %.3f ms, budget %.3f ms\n",
                 ok ? "budget met" : "BUDGET MISSED", meanSeconds * 1e3, kBudgetSeconds * 1e3);
    std::fflush(stdout);
    std::fflush(stderr);
    if (!ok) std::_Exit(1);
}

const int checkAtExit = std::atexit(checkBudget);

// The demo scene loaded and run a little, and a window to draw it in; its
// ball, or null (the run skipped with the reason).
mvz::GameObject* openDemo(benchmark::State& state, mvz::SdlWindow& window) {
    using namespace mvz;
    engine().reset();
    physics();
    registerPlatformDemoScene();
    engine().setFixedFrameTime(1.0 / 60.0);
    if (!engine().loadSceneImmediate(kPlatformDemoScene)) {
        state.SkipWithError("no demo scene");
        return nullptr;
    }
    engine().runFrames(10);
    std::string error;
    if (!window.open(true, "bench", error)) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    GameObject* ball = engine().find("Ball");
    if (!ball) state.SkipWithError("no ball");
    return ball;
}

void BM_Render3D(benchmark::State& state) {
    using namespace mvz;
    SdlWindow window;
    // The ball moved a hair before each frame, so the view is built and
    // drawn anew (an unchanged view keeps its triangles; the still cameras
    // keep those of the other renderers, as while the ball flies in a match).
    GameObject* ball = openDemo(state, window);
    if (!ball) return;
    double total = 0.0;
    float nudge = 1e-4f;
    for (auto _ : state) {
        ball->transform().setPosition(ball->transform().position() + Vec3(nudge, 0.0f, 0.0f));
        nudge = -nudge;
        const double t0 = cpuNow();
        renderScene3D(window.canvas(), SdlWindow::kWidth, SdlWindow::kHeight);
        window.present();  // flushes the queued geometry
        total += cpuNow() - t0;
    }
    if (state.iterations() >= measured) {
        measured = state.iterations();
        meanSeconds = total / double(state.iterations());
    }
    window.close();
    engine().reset();
}
BENCHMARK(BM_Render3D)->Unit(benchmark::kMillisecond);

// The same frame as the game's host draws it under still cameras: the
// changed places only (the ball's), its texts off (texts are drawn whole).
void BM_Render3DInPlaces(benchmark::State& state) {
    using namespace mvz;
    SdlWindow window;
    GameObject* ball = openDemo(state, window);
    if (!ball) return;
    for (const char* text : {"Title", "StrikerLabel"})
        if (GameObject* o = engine().find(text)) o->setActive(false);
    renderScene3D(window.canvas(), SdlWindow::kWidth, SdlWindow::kHeight);
    float nudge = 1e-4f;
    int64_t inPlaces = 0;
    for (auto _ : state) {
        ball->transform().setPosition(ball->transform().position() + Vec3(nudge, 0.0f, 0.0f));
        nudge = -nudge;
        const ScenePreview p = prepareScene3D(window.canvas(), SdlWindow::kWidth, SdlWindow::kHeight);
        inPlaces += p.partial;
        renderScene3D(window.canvas(), SdlWindow::kWidth, SdlWindow::kHeight, p.partial);
        window.present();
    }
    state.counters["in_places"] = double(inPlaces) / double(std::max<int64_t>(1, state.iterations()));
    window.close();
    engine().reset();
}
BENCHMARK(BM_Render3DInPlaces)->Unit(benchmark::kMillisecond);

}  // namespace
