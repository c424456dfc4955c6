#pragma once
// A benchmark that cannot run its case fails the whole program: the case is
// skipped with the reason, and the program exits 1 at exit, so that CTest
// shows a broken benchmark instead of passing it with nothing measured.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace mvz::bench {

inline void failRun(benchmark::State& state, const std::string& why) {
    state.SkipWithError(why.c_str());
    static const int registered = std::atexit([] {
        std::fflush(stdout);
        std::fprintf(stderr, "BENCHMARK FAILED: a case could not run\n");
        std::fflush(stderr);
        std::_Exit(1);
    });
    (void)registered;
}

}  // namespace mvz::bench
