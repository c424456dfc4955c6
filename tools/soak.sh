#!/usr/bin/env bash
# Long play: N scripted games (default 200) of every game the scripted player
# knows (`mvz --autoplay NAME`, in turn), each on a seed of its own in a fresh
# data folder, JOBS at a time (default half the cores), each killed at a time
# limit. Each game is judged: a crash (a signal or a sanitizer report), a hang
# (past the limit), stuck (not back on the main menu), a scorecard that does
# not add up, or a damaged store (the game must open the folder again as it
# left it, and SQLite's integrity check must pass). One line per failure, one
# summary line; the exit status is 1 when anything failed.
#   usage: tools/soak.sh [N] [JOBS] [SECONDS-PER-GAME]
#   MVZ_SOAK_SEED: the first seed (default 1000); MVZ_BUILD_DIR: the build.
set -euo pipefail
cd "$(dirname "$0")/.."
n="${1:-200}"
jobs="${2:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}"
limit="${3:-900}"
source tools/soak-setup.sh
soak_setup "tools/soak.sh [N] [JOBS] [SECONDS-PER-GAME]" "$n" "$jobs" "$limit"
work="$SOAK_WORK"
export SOAK_LIMIT="$limit"

one() {  # seed game -> one verdict line: "<verdict> <game> seed <seed>: <detail>"
  local seed=$1 game=$2 dir="$SOAK_WORK/$1" rc=0
  mkdir -p "$dir/data"
  timeout -s KILL "$SOAK_LIMIT" "$MVZ_EXE" --headless --data-dir "$dir/data" --autoplay "$game" --seed "$seed" \
    >"$dir/out" 2>"$dir/err" </dev/null || rc=$?
  local verdict=ok detail=""
  if [ "$rc" -eq 137 ]; then verdict=hang; detail="still playing after ${SOAK_LIMIT} s"
  elif [ "$rc" -ge 128 ] || grep -qE 'AddressSanitizer|runtime error:|LeakSanitizer' "$dir/err"; then
    verdict=crash; detail="exit $rc: $(grep -m1 -E 'ERROR|runtime error|Sanitizer' "$dir/err" || tail -n 1 "$dir/err")"
  elif grep -q 'does not add up' "$dir/err"; then verdict=law; detail=$(grep -m1 'does not add up' "$dir/err")
  elif grep -q 'did not get back to the main menu' "$dir/err"; then verdict=stuck; detail=$(grep -m1 'did not get back' "$dir/err")
  elif [ "$rc" -ne 0 ]; then verdict=failed; detail="exit $rc: $(tail -n 1 "$dir/err")"
  fi
  if [ "$verdict" = ok ] || [ "$verdict" = law ] || [ "$verdict" = stuck ]; then
    local check
    check=$(sqlite3 "$dir/data/prefs.db" 'PRAGMA integrity_check' 2>&1 || true)
    local again=0
    "$MVZ_EXE" --headless --data-dir "$dir/data" --frames 2 >/dev/null 2>"$dir/again" </dev/null || again=$?
    if [ "$check" != ok ] || [ "$again" -ne 0 ] || grep -qE 'not a valid store|cannot be written|kept in memory' "$dir/again"; then
      verdict=damaged; detail="integrity check: $check; the game again: exit $again $(head -n 1 "$dir/again")"
    fi
  fi
  echo "$verdict $game seed $seed: $detail"
  rm -rf "$dir"
}
export -f one

start=$(date +%s)
seed0="${MVZ_SOAK_SEED:-1000}"
for ((i = 0; i < n; i++)); do
  echo "$((seed0 + i)) ${gameList[$((i % ${#gameList[@]}))]}"
done | xargs -P "$jobs" -L 1 bash -c 'one "$0" "$1"' >"$work/verdicts"
secs=$(( $(date +%s) - start ))
grep -v '^ok ' "$work/verdicts" || true
count() { grep -c "^$1 " "$work/verdicts" || true; }
perGame=""
for g in "${gameList[@]}"; do perGame+="$(grep -c " $g seed " "$work/verdicts" || true) $g, "; done
bad=$(( $(count crash) + $(count hang) + $(count stuck) + $(count law) + $(count damaged) + $(count failed) ))
echo "soak: $n games (${perGame%, }), $jobs at a time, ${secs} s: $(count crash) crashes, $(count hang) hangs," \
  "$(count stuck) stuck, $(count law) scorecards that do not add up, $(count damaged) damaged stores," \
  "$(count failed) other failures; $(count ok) good"
[ "$bad" -eq 0 ]
