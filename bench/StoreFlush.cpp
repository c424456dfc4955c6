// Preference store flush budgets. The match flushes on every GUI pass, so a
// flush with nothing changed must cost next to nothing (<= 2 us), and a flush
// of 100 changed keys must stay well inside a frame (<= 2 ms).
// The budgets are checked here, at exit: a missed budget makes the program
// exit non-zero whichever main() runs the benchmarks.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SqlitePrefStore.h"

namespace {

struct Budget {
  const char* what;
  double limitSeconds;
  double meanSeconds = 0.0;
  benchmark::IterationCount iterations = 0;  // of the longest run, whose mean counts
};

Budget nothingChanged{"flush with nothing changed", 2e-6};
Budget hundredChanged{"flush of 100 changed keys", 2e-3};

void record(Budget& budget, double totalSeconds, benchmark::IterationCount iterations) {
  if (iterations < budget.iterations || iterations == 0) return;
  budget.iterations = iterations;
  budget.meanSeconds = totalSeconds / static_cast<double>(iterations);
}

void checkBudgets() {
  bool missed = false;
  for (const Budget* budget : {&nothingChanged, &hundredChanged}) {
    if (budget->iterations == 0) continue;  // filtered out of this run
    const bool ok = budget->meanSeconds <= budget->limitSeconds;
    std::fprintf(ok ? stdout : stderr, "%s: %s mean %.3f us, budget %.3f us\n",
                 ok ? "budget met" : "BUDGET MISSED", budget->what, budget->meanSeconds * 1e6,
                 budget->limitSeconds * 1e6);
    missed = missed || !ok;
  }
  std::fflush(stdout);
  std::fflush(stderr);
  if (missed) std::_Exit(1);
}

const int checkAtExit = std::atexit(checkBudgets);

// A store in a fresh temporary folder, removed again at the end of the run.
struct TempStore {
  TempStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mvz_bench_XXXXXX").string();
    if (::mkdtemp(pattern.data())) dir = pattern;
    store = mvz::SqlitePrefStore::open(dir / "prefs.db");
  }
  ~TempStore() {
    store.reset();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
  std::unique_ptr<mvz::SqlitePrefStore> store;
};

std::vector<std::string> makeKeys(int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back("Master's Challenge & key " + std::to_string(i));
  return keys;
}

void BM_FlushNothingChanged(benchmark::State& state) {
  TempStore temp;
  if (!temp.store) {
    state.SkipWithError("cannot open the store");
    return;
  }
  const auto keys = makeKeys(100);
  for (const auto& key : keys) temp.store->setInt(key, 1);
  temp.store->flush();
  bool allOk = true;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    temp.store->setInt(keys[7], 1);  // the same value, as the per-pass writers do
    allOk &= temp.store->flush();
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  if (!allOk) state.SkipWithError("a flush failed");
  record(nothingChanged, took.count(), state.iterations());
}
BENCHMARK(BM_FlushNothingChanged);

void BM_Flush100ChangedKeys(benchmark::State& state) {
  TempStore temp;
  if (!temp.store) {
    state.SkipWithError("cannot open the store");
    return;
  }
  const auto keys = makeKeys(100);
  int generation = 0;
  bool allOk = true;
  double total = 0.0;
  for (auto _ : state) {
    ++generation;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (i % 3 == 0) temp.store->setInt(keys[i], generation);
      else if (i % 3 == 1) temp.store->setFloat(keys[i], static_cast<float>(generation) * 0.5f);
      else temp.store->setString(keys[i], "value " + std::to_string(generation));
    }
    const auto start = std::chrono::steady_clock::now();
    allOk &= temp.store->flush();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    total += took.count();
  }
  if (!allOk) state.SkipWithError("a flush failed");
  record(hundredChanged, total, state.iterations());
}
BENCHMARK(BM_Flush100ChangedKeys)->UseManualTime();

}  // namespace
