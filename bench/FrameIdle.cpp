// Idle frame budget: a frame with 200 live components and nothing to do must
// cost at most 50 us of logic, with the input, physics, animation and GUI
// modules in their slots (no window, so no rendering). The check runs at exit, so a missed
// budget makes the program exit non-zero whichever main() runs it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/anim/AnimationModule.h"
#include "platform/core/Engine.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

#include <string>

namespace {

constexpr double kBudgetSeconds = 50e-6;
double meanSeconds = 0.0;
benchmark::IterationCount measured = 0;

void checkBudget() {
  if (measured == 0) return;  // filtered out of this run
  const bool ok = meanSeconds <= kBudgetSeconds;
  std::fprintf(ok ? stdout : stderr, "%s: idle frame with 200 components mean %.3f us, budget %.3f us\n",
               ok ? "budget met" : "BUDGET MISSED", meanSeconds * 1e6, kBudgetSeconds * 1e6);
  std::fflush(stdout);
  std::fflush(stderr);
  if (!ok) std::_Exit(1);
}

const int checkAtExit = std::atexit(checkBudget);

// Overrides every per-frame callback, so each one is really called.
class Idle : public mvz::Component {
 public:
  int n = 0;
  void FixedUpdate() override { ++n; }
  void Update() override { ++n; }
  void LateUpdate() override { ++n; }
  void OnGUI() override { ++n; }
};

void BM_IdleFrame200Components(benchmark::State& state) {
  (void)checkAtExit;
  mvz::Engine& e = mvz::engine();
  // The modules register themselves on first use.
  (void)mvz::input();
  (void)mvz::physics();
  (void)mvz::animation();
  (void)mvz::gui();
  e.reset();
  for (int i = 0; i < 200; ++i) e.createObject("idle " + std::to_string(i))->addComponent<Idle>();
  e.runFrames(2);  // past the start sweep
  auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) e.runFrame();
  std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
  // The longest run (most iterations) is the one whose mean counts.
  if (state.iterations() >= measured && state.iterations() > 0) {
    measured = state.iterations();
    meanSeconds = elapsed.count() / double(state.iterations());
  }
  e.reset();
}
BENCHMARK(BM_IdleFrame200Components)->Unit(benchmark::kMicrosecond);

}  // namespace
