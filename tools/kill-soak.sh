#!/usr/bin/env bash
# Kills: N scripted games (default 100; every game the scripted player knows,
# in turn), each in a fresh data folder, each SIGKILLed at a random moment of
# its run, JOBS at a time (default half the cores). The moments spread over a
# whole game: one round of unkilled games first measures how long a game
# lasts at this load. After each kill the store is judged: the game must
# start on the folder again without a word of damage, SQLite's integrity
# check must pass, and the wallet and the lifetime runs must be whole numbers
# no lower than a fresh start's (a game only ever adds to them). One line per
# failure, one summary line; the exit status is 1 when anything failed.
#   usage: tools/kill-soak.sh [N] [JOBS]
#   MVZ_SOAK_SEED: the first seed (default 5000); MVZ_BUILD_DIR: the build.
set -euo pipefail
cd "$(dirname "$0")/.."
n="${1:-100}"
jobs="${2:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}"
source tools/soak-setup.sh
soak_setup "tools/kill-soak.sh [N] [JOBS]" "$n" "$jobs"
work="$SOAK_WORK"
seed0="${MVZ_SOAK_SEED:-5000}"

# How long a game of each kind lasts with JOBS running at once.
export SOAK_LENGTHS="$work/lengths"
measure() {  # seed game
  local dir="$SOAK_WORK/measure-$1" t0 t1
  mkdir -p "$dir"
  t0=$(date +%s%N)
  timeout -s KILL 900 "$MVZ_EXE" --headless --data-dir "$dir" --autoplay "$2" --seed "$1" >/dev/null 2>&1 </dev/null || true
  t1=$(date +%s%N)
  echo "$2 $(( (t1 - t0) / 1000000 ))" >>"$SOAK_LENGTHS"
  rm -rf "$dir"
}
export -f measure
for ((i = 0; i < jobs; i++)); do echo "$((seed0 - 1 - i)) ${gameList[$((i % ${#gameList[@]}))]}"; done |
  xargs -P "$jobs" -L 1 bash -c 'measure "$0" "$1"'

one() {  # seed game longest-ms -> "<verdict> <game> seed <seed> killed at <ms> ms: <detail>"
  local seed=$1 game=$2 dir="$SOAK_WORK/$1" at pid rc=0
  at=$(( 200 + (RANDOM * 32768 + RANDOM) % $3 ))
  mkdir -p "$dir/data"
  "$MVZ_EXE" --headless --data-dir "$dir/data" --autoplay "$game" --seed "$seed" >/dev/null 2>"$dir/err" </dev/null &
  pid=$!
  sleep "$(printf '%d.%03d' $((at / 1000)) $((at % 1000)))"
  local when=killed
  if ! kill -KILL "$pid" 2>/dev/null; then when=finished; fi
  wait "$pid" 2>/dev/null || rc=$?
  [ "$rc" -eq 137 ] || when=finished
  local verdict=ok detail=""
  if grep -qE 'AddressSanitizer|runtime error:|LeakSanitizer' "$dir/err"; then
    verdict=crash; detail=$(grep -m1 -E 'ERROR|runtime error|Sanitizer' "$dir/err")
  elif [ -e "$dir/data/prefs.db" ]; then
    local again=0 check coins runs
    "$MVZ_EXE" --headless --data-dir "$dir/data" --frames 2 >/dev/null 2>"$dir/again" </dev/null || again=$?
    check=$(sqlite3 "$dir/data/prefs.db" 'PRAGMA integrity_check' 2>&1 || true)
    coins=$(sqlite3 "$dir/data/prefs.db" "SELECT value FROM prefs WHERE key = 'Initial_coin' AND typeof(value) = 'integer'" 2>&1 || true)
    runs=$(sqlite3 "$dir/data/prefs.db" "SELECT value FROM prefs WHERE key = 'Total_Runs' AND typeof(value) = 'integer'" 2>&1 || true)
    if [ "$again" -ne 0 ] || grep -qE 'not a valid store|cannot be written|kept in memory' "$dir/again"; then
      verdict=damaged; detail="the game again: exit $again $(head -n 1 "$dir/again")"
    elif [ "$check" != ok ]; then
      verdict=damaged; detail="integrity check: $check"
    elif ! [[ "$coins" =~ ^[0-9]+$ && "$runs" =~ ^[0-9]+$ ]] || [ "$coins" -lt 5000 ]; then
      verdict=wallet; detail="wallet '$coins', lifetime runs '$runs'"
    fi
  fi
  echo "$verdict $game seed $seed $when at $at ms: $detail"
  rm -rf "$dir"
}
export -f one

start=$(date +%s)
for ((i = 0; i < n; i++)); do
  g="${gameList[$((i % ${#gameList[@]}))]}"
  longest=$(awk -v g="$g" '$1 == g && $2 > m { m = $2 } END { print (m > 0 ? m : 60000) }' "$SOAK_LENGTHS")
  echo "$((seed0 + i)) $g $((longest * 11 / 10))"
done | xargs -P "$jobs" -L 1 bash -c 'one "$0" "$1" "$2"' >"$work/verdicts"
secs=$(( $(date +%s) - start ))
grep -v '^ok ' "$work/verdicts" || true
count() { grep -c "^$1 " "$work/verdicts" || true; }
killed=$(grep -c ' killed at ' "$work/verdicts" || true)
bad=$(( $(count crash) + $(count damaged) + $(count wallet) ))
echo "kill-soak: $n games ($killed killed while playing, $((n - killed)) finished first), $jobs at a time, ${secs} s:" \
  "$(count damaged) damaged stores, $(count wallet) impossible wallets, $(count crash) sanitizer reports; $(count ok) good"
[ "$bad" -eq 0 ]
