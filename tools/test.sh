#!/usr/bin/env bash
# Sets up, builds and runs every test, the benchmarks last and one at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh
BUILD_DIR="${MVZ_BUILD_DIR:-build}"
cd "$BUILD_DIR"
ctest --output-on-failure --parallel "$(nproc)" --label-exclude bench
ctest --output-on-failure --label-regex bench
