#!/usr/bin/env bash
# Configures and builds into build/ (or $MVZ_BUILD_DIR).
#   bash tools/build.sh            everything: the game, every test and benchmark
#   bash tools/build.sh mvz        only the named targets (here the game alone)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${MVZ_BUILD_DIR:-build}"
JOBS="${MVZ_JOBS:-$(nproc)}"
if [ "$JOBS" -gt 8 ]; then JOBS=8; fi
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$BUILD_DIR" --parallel "$JOBS" "${targets[@]}"
