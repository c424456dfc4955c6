#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
# Quiet on success; apt's output goes to .cache/setup.log and is shown on failure.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libasound2-dev
  libsqlite3-dev nlohmann-json3-dev libstb-dev libglm-dev libcli11-dev
  fonts-dejavu-core fonts-dejavu-extra
  libcairo2-dev libpango1.0-dev libespeak-ng-dev espeak-ng-data
  libcpp-httplib-dev libssl-dev libpq-dev postgresql
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev sqlite3
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup: missing packages: ${missing[*]}" >&2
    echo "setup: not root and sudo is not available; install them as root" >&2
    exit 1
  fi
  SUDO=(sudo)
fi

mkdir -p .cache
LOG=.cache/setup.log
echo "setup: installing ${missing[*]} (log: $LOG)" >&2
export DEBIAN_FRONTEND=noninteractive
if ! { "${SUDO[@]}" apt-get update -q &&
       "${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; } >"$LOG" 2>&1; then
  echo "setup: apt-get failed; the end of $LOG:" >&2
  tail -n 30 "$LOG" >&2
  exit 1
fi
