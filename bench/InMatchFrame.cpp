// One in-match frame of game logic in the middle of a delivery, the ball in
// flight: input, the match's components, physics, animation and the GUI pass,
// without rendering. Only the frames with the ball in the air are timed; the
// frames between deliveries run with the timers paused.

#include <benchmark/benchmark.h>

#include "bench/BenchBudget.h"
#include "bench/BenchFailure.h"
#include "bench/MatchBench.h"
#include "platform/core/Engine.h"

namespace {

// Generous: the frame costs far less on a quiet machine.
const bool kBudget = mvz::bench::budget("BM_InMatchFrame", 75e-6);

void BM_InMatchFrame(benchmark::State& state) {
    mvz::bench::RunningDelivery delivery;
    if (!delivery.start() || !delivery.toBallInFlight()) {
        mvz::bench::failRun(state, "no delivery in flight");
        return;
    }
    int64_t deliveries = 1;
    for (auto _ : state) {
        const bool ended = !delivery.ballInFlight();
        if (!delivery.keepInFlight(state)) break;
        if (ended) ++deliveries;
        delivery.harness().runFrames(1);
        delivery.observe();
    }
    state.counters["deliveries"] = static_cast<double>(deliveries);
}
BENCHMARK(BM_InMatchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
