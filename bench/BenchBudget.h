#pragma once
// Time budgets for benchmarks run by bench/BenchMain.cpp. A benchmark names
// its budget once, at static initialisation:
//
//   static const bool budget = mvz::bench::budget("BM_IdleFrame", 50e-6);
//
// After the run, every benchmark whose name starts with that text is checked:
// its mean CPU time per iteration must stay within the budget (seconds).
// A missed budget is reported on stderr and the program exits 1.

namespace mvz::bench {

bool budget(const char* benchmarkName, double maxSeconds);

}  // namespace mvz::bench
