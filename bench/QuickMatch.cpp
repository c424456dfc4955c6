// A whole quick match of 3 overs, bat and bowl, from the main menu back to
// the main menu, played by the scripted player on a fixed 1/60 s frame with no
// frame-rate cap, on a SQLite store in a fresh data folder:
//  - BM_QuickMatchHeadless draws every frame off screen with the software
//    renderer at 960x640, as `mvz --headless` runs;
//  - BM_QuickMatchLogic runs the same match without drawing.
// Reported: simulated seconds per wall-clock second, the peak resident
// memory of the run (the high-water mark is reset before it starts), and for
// the drawn match the mean and 99th percentile of the CPU time of its
// in-match frames (while the match scene is up).
// With MVZ_FRAME_HASHES=FILE the drawn match also writes one line per frame to
// FILE, a 64-bit hash of the frame's pixels: two builds that draw the same
// pictures write the same file.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/GameScenes.h"
#include "app/PrefsFlusher.h"
#include "bench/BenchBudget.h"
#include "bench/BenchFailure.h"
#include "match/InGamecontroller.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/gui/Gui.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlScene3D.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/store/SqlitePrefStore.h"
#include "tests/support/GameHarness.h"

namespace {

namespace fs = std::filesystem;

// CPU time of one whole match (generous: a quiet machine on its own is
// several times faster than one shared with other builds).
const bool kHeadlessBudget = mvz::bench::budget("BM_QuickMatchHeadless", 35.0);
const bool kLogicBudget = mvz::bench::budget("BM_QuickMatchLogic", 1.5);

// Peak resident memory of a run, and the drawn in-match frames' CPU time
// (milliseconds), checked at exit.
constexpr double kPeakBudgetMiB = 64.0;
constexpr double kFrameMeanBudgetMs = 2.0;
constexpr double kFrameP99BudgetMs = 6.0;
double worstPeakMiB = 0.0;
double frameMeanMs = 0.0, frameP99Ms = 0.0;

bool check(const char* what, double value, double budget, const char* unit) {
    const bool ok = value <= budget;
    std::fprintf(ok ? stdout : stderr, "%s: quick match %s %.2f %s, budget %.2f %s\n", ok ? "budget met" : "BUDGET MISSED",
                 what, value, unit, budget, unit);
    return ok;
}

void checkAtEnd() {
    bool ok = true;
    if (worstPeakMiB > 0.0) ok = check("peak memory", worstPeakMiB, kPeakBudgetMiB, "MiB") && ok;
    if (frameMeanMs > 0.0) {
        ok = check("drawn in-match frame, mean", frameMeanMs, kFrameMeanBudgetMs, "ms") && ok;
        ok = check("drawn in-match frame, 99th percentile", frameP99Ms, kFrameP99BudgetMs, "ms") && ok;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    if (!ok) std::_Exit(1);
}
const int checkAtExit = std::atexit(checkAtEnd);

// CPU time of this thread, in milliseconds: other work on a shared machine
// does not count.
double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// Starts a new high-water mark of the resident set (Linux 4.0 and later).
void resetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

// The resident set's high-water mark in MiB: VmHWM, else ru_maxrss.
double peakMemoryMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A fresh data folder, removed at the end.
struct TempDir {
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "mvz_bench_match_XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    fs::path path;
};

// FNV-1a over the pixels, eight bytes a step.
uint64_t pixelHash(const std::vector<uint8_t>& px) {
    uint64_t h = 1469598103934665603ull;
    size_t i = 0;
    for (; i + 8 <= px.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, px.data() + i, 8);
        h = (h ^ w) * 1099511628211ull;
    }
    for (; i < px.size(); ++i) h = (h ^ px[i]) * 1099511628211ull;
    return h;
}

void runQuickMatch(benchmark::State& state, bool draw) {
    (void)checkAtExit;
    int64_t frames = 0;
    double wallSeconds = 0.0;
    double peakMiB = 0.0;
    std::vector<double> inMatch;  // CPU ms of each drawn in-match frame
    double inPlaces = 0.0, placeShare = 0.0;  // 3D views drawn only where they changed, and their share of pixels
    for (auto _ : state) {
        state.PauseTiming();
        TempDir dir;
        mvz::GameHarness harness;  // fixed 1/60 s frames, seed 1
        mvz::logger().setStderrEnabled(false);
        mvz::setPrefs(mvz::openPrefsInDataDir(dir.path));
        mvz::registerGameScenes();
        mvz::SdlHost host;
        mvz::PrefsFlusher flusher;
        mvz::engine().addModule(&flusher);
        if (draw) {
            mvz::SdlHostOptions options;
            options.headless = true;
            std::string error;
            if (!host.open(options, error)) {
                mvz::bench::failRun(state, error.c_str());
                break;
            }
            host.setSceneDrawer(mvz::renderScene3D, mvz::prepareScene3D);
            mvz::gui().setTextMeasurer(host.textMeasurer());
            mvz::engine().addModule(&host);
        }
        if (!harness.bootScene("MainMenu")) {
            mvz::bench::failRun(state, "no main menu");
            break;
        }
        mvz::AutoPlayer player;  // 3 overs, bat and bowl
        const char* hashPath = draw ? std::getenv("MVZ_FRAME_HASHES") : nullptr;
        std::ofstream hashes;
        if (hashPath != nullptr && *hashPath != '\0') hashes.open(hashPath);
        resetPeakMemory();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        int64_t ran = 0;
        while (!player.finished()) {
            player.beforeFrame();
            const double t0 = draw ? cpuMs() : 0.0;
            harness.runFrames(1);
            if (draw && InGamecontroller::SharedInstance() != nullptr) inMatch.push_back(cpuMs() - t0);
            if (hashes.is_open()) hashes << std::hex << pixelHash(host.window().pixels()) << '\n';
            ++ran;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

        state.PauseTiming();
        peakMiB = std::max(peakMiB, peakMemoryMiB());
        const bool done = player.done();
        const std::string why = player.status();
        mvz::engine().removeModule(&flusher);
        if (draw) {
            inPlaces = host.viewsDrawnInPlaces();
            placeShare = static_cast<double>(host.pixelsDrawnInPlaces()) /
                         (std::max(1.0, inPlaces) * mvz::SdlWindow::kWidth * mvz::SdlWindow::kHeight);
            mvz::engine().removeModule(&host);
            mvz::gui().setTextMeasurer(nullptr);
            host.close();
        }
        mvz::setPrefs(nullptr);
        state.ResumeTiming();
        if (!done) {
            mvz::bench::failRun(state, ("the match did not finish: " + why).c_str());
            break;
        }
        frames += ran;
        wallSeconds += took.count();
    }
    if (frames == 0 || wallSeconds <= 0.0) return;
    const double simulated = static_cast<double>(frames) / 60.0;
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["sim_s_per_wall_s"] = simulated / wallSeconds;
    state.counters["peak_MiB"] = peakMiB;
    if (draw) state.counters["views_in_places"] = inPlaces, state.counters["in_places_share"] = placeShare;
    worstPeakMiB = std::max(worstPeakMiB, peakMiB);
    if (inMatch.empty()) return;
    double sum = 0.0;
    for (double ms : inMatch) sum += ms;
    std::sort(inMatch.begin(), inMatch.end());
    frameMeanMs = sum / static_cast<double>(inMatch.size());
    frameP99Ms = inMatch[inMatch.size() * 99 / 100];
    state.counters["frame_mean_ms"] = frameMeanMs;
    state.counters["frame_p99_ms"] = frameP99Ms;
}

void BM_QuickMatchHeadless(benchmark::State& state) { runQuickMatch(state, true); }
void BM_QuickMatchLogic(benchmark::State& state) { runQuickMatch(state, false); }

BENCHMARK(BM_QuickMatchHeadless)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_QuickMatchLogic)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
