#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang's libFuzzer (and the
# address and undefined-behaviour sanitizers) into build-fuzz/, then runs
# them all at once for SECONDS each (default 30). A crash, a failed check, a
# sanitizer report or a hang fails the run; the input that did it is kept in
# build-fuzz/crashes/<target>/. The committed seeds are only read: what the
# fuzzer adds goes to build-fuzz/corpus/<target>/. One summary line at the end.
#   usage: tools/fuzz.sh [SECONDS] [TARGET...]   (a target: a folder name
#          under tests/fuzz/corpus/, e.g. player_record)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
seconds="${1:-30}"
shift || true
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: tools/fuzz.sh [SECONDS] [TARGET...]" >&2
  exit 2
fi
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is missing (tools/setup.sh installs it)" >&2
  exit 1
fi
BUILD_DIR="${MVZ_FUZZ_BUILD_DIR:-build-fuzz}"
JOBS="${MVZ_JOBS:-$(nproc)}"
if [ "$JOBS" -gt 8 ]; then JOBS=8; fi
export ASAN_OPTIONS="detect_leaks=1:strict_init_order=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DMVZ_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_FLAGS_DEBUG="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" >/dev/null
fi
cmake --build "$BUILD_DIR" --parallel "$JOBS" --target fuzz_targets

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for d in tests/fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi
pids=()
for t in "${targets[@]}"; do
  exe="$BUILD_DIR/tests/fuzz/fuzz_$t"
  if [ ! -x "$exe" ] || [ ! -d "tests/fuzz/corpus/$t" ]; then
    echo "fuzz: no target named $t" >&2
    exit 2
  fi
  mkdir -p "$BUILD_DIR/corpus/$t" "$BUILD_DIR/crashes/$t"
  # -timeout: one input taking this long is a hang.
  "$exe" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=3072 -print_final_stats=1 \
    -artifact_prefix="$BUILD_DIR/crashes/$t/" "$BUILD_DIR/corpus/$t" "tests/fuzz/corpus/$t" \
    >"$BUILD_DIR/fuzz-$t.log" 2>&1 &
  pids+=($!)
done
failed=0
runs=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  log="$BUILD_DIR/fuzz-$t.log"
  if wait "${pids[$i]}"; then
    n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    runs=$((runs + ${n:-0}))
    echo "fuzz: $t: ${n:-0} inputs in ${seconds} s, every check held"
  else
    failed=$((failed + 1))
    echo "fuzz: $t FAILED (inputs kept in $BUILD_DIR/crashes/$t/); the end of $log:"
    tail -n 40 "$log"
  fi
done
echo "fuzz: ${#targets[@]} targets, ${seconds} s each, $runs inputs: $failed failed"
[ "$failed" -eq 0 ]
