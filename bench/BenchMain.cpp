// The shared main of the benchmark programs: runs the benchmarks as Google
// Benchmark's own main does, then checks the budgets of BenchBudget.h.

#include "bench/BenchBudget.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace mvz::bench {

namespace {

struct Budget {
    std::string name;
    double maxSeconds;
};

std::vector<Budget>& budgets() {
    static std::vector<Budget> list;
    return list;
}

struct Measured {
    std::string name;
    double cpuSeconds;
};

// The console output, plus a note of every iteration run's mean CPU time.
class BudgetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            const double seconds = r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            measured.push_back({r.benchmark_name(), seconds});
        }
    }
    std::vector<Measured> measured;
};

}  // namespace

bool budget(const char* benchmarkName, double maxSeconds) {
    budgets().push_back({benchmarkName, maxSeconds});
    return true;
}

}  // namespace mvz::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    mvz::bench::BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    int missed = 0;
    for (const auto& b : mvz::bench::budgets()) {
        for (const auto& m : reporter.measured) {
            if (m.name.rfind(b.name, 0) != 0) continue;
            const bool ok = m.cpuSeconds <= b.maxSeconds;
            std::fprintf(ok ? stdout : stderr, "%s: %s %.3f us, budget %.3f us\n",
                         ok ? "budget met" : "BUDGET MISSED", m.name.c_str(), m.cpuSeconds * 1e6,
                         b.maxSeconds * 1e6);
            missed += !ok;
        }
    }
    return missed ? 1 : 0;
}
