#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to mvz.
# Without a display it plays the scripted quick match headless instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh mvz
build="${MVZ_BUILD_DIR:-build}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    shots="$build/autoplay-shots"
    rm -rf "$shots"
    echo "No display found (DISPLAY and WAYLAND_DISPLAY are empty): playing the scripted quick match headless."
    echo "Screenshots of every screen go to $shots"
    exec "$build/mvz" --headless --fresh --autoplay --seed 1 --screenshot-dir "$shots"
fi
exec "$build/mvz" "$@"
