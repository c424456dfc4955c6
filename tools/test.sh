#!/usr/bin/env bash
# Sets up, builds and runs every test, the benchmarks last and one at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh
BUILD_DIR="${MVZ_BUILD_DIR:-build}"
JOBS="${MVZ_JOBS:-$(nproc)}"
if [ "$JOBS" -gt 8 ]; then JOBS=8; fi
cd "$BUILD_DIR"
ctest --output-on-failure --parallel "$JOBS" --label-exclude bench
ctest --output-on-failure --label-regex bench
