# Sourced by tools/soak.sh and tools/kill-soak.sh, from the repository's top:
# checks that the given numbers are whole and positive, builds mvz, and sets
# MVZ_EXE, gameList (every game of `mvz --autoplay`, from its own refusal of
# an unknown one) and SOAK_WORK (a temporary folder removed at exit).
#   soak_setup USAGE NUMBER...
soak_setup() {
  local usage=$1 v
  shift
  for v in "$@"; do
    if ! [[ "$v" =~ ^[1-9][0-9]*$ ]]; then echo "usage: $usage" >&2; exit 2; fi
  done
  bash tools/setup.sh
  bash tools/build.sh mvz >/dev/null
  export MVZ_EXE="$PWD/${MVZ_BUILD_DIR:-build}/mvz"
  local games
  games=$( { "$MVZ_EXE" --autoplay "?" 2>&1 || true; } | sed -n 's/.*--autoplay plays one of \(.*\), not .*/\1/p' | head -n 1 | tr -d ',')
  if [ -z "$games" ]; then echo "${usage%% *}: cannot tell which games the scripted player knows" >&2; exit 1; fi
  read -r -a gameList <<<"$games"
  SOAK_WORK=$(mktemp -d "${TMPDIR:-/tmp}/mvz-soak-XXXXXX")
  export SOAK_WORK
  trap 'rm -rf "$SOAK_WORK"' EXIT
}
