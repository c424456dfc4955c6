#!/usr/bin/env bash
# Sets up, builds and runs every test, the benchmarks last and one at a time.
#   --sanitize  instead: builds the tests with AddressSanitizer and
#               UndefinedBehaviorSanitizer into build-sanitize/ (or
#               $MVZ_SANITIZE_BUILD_DIR) and runs them, no benchmarks; any
#               report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
JOBS="${MVZ_JOBS:-$(nproc)}"
if [ "$JOBS" -gt 8 ]; then JOBS=8; fi

if [ "${1:-}" = "--sanitize" ]; then
  BUILD_DIR="${MVZ_SANITIZE_BUILD_DIR:-build-sanitize}"
  # A report ends the program with an error, so the test fails (or the build,
  # for a program run while building); the leak check runs at every exit.
  export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    # -O1 keeps the build and the runs quick while the reports keep their lines.
    cmake -S . -B "$BUILD_DIR" -G Ninja -DMVZ_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_C_FLAGS_DEBUG="-O1 -g" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null
  fi
  cmake --build "$BUILD_DIR" --parallel "$JOBS"
  cd "$BUILD_DIR"
  ctest --output-on-failure --parallel "$JOBS" --label-exclude bench
  exit 0
fi

bash tools/build.sh
BUILD_DIR="${MVZ_BUILD_DIR:-build}"
cd "$BUILD_DIR"
ctest --output-on-failure --parallel "$JOBS" --label-exclude bench
ctest --output-on-failure --label-regex bench
