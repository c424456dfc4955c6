#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to mvz.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh
exec "${MVZ_BUILD_DIR:-build}/mvz" "$@"
