#!/usr/bin/env bash
# Loads every level of the game archives in a folder (default: Debian's OpenArena packages) in the
# squash scene for 120 frames, three at a time, each in a private copy of build/run under a
# virtual X server, and prints one line a level: its archive and name, the exit status, the start
# locations the log found and any fatal error. Ends with status 1 when a level failed to load.
#   scripts/check-packaged-levels.sh [GAME_DIR]
# Needs a build (./dev.sh build), unzip and the packages:
#   sudo apt-get install openarena-data openarena-088-data openarena-oacmp1
set -euo pipefail
cd "$(dirname "$0")/.."

game_dir=${1:-/usr/share/games/openarena/baseoa}
self=$PWD/scripts/$(basename "$0")
bin=$PWD/build/bin
run=$PWD/build/run

# One level: ARCHIVE MAP.
load_level() {
  local archive=$1 map=$2 work status=0
  work=$(mktemp -d)
  cp -r "$run"/. "$work"/
  cd "$work"
  rm -f log.txt
  printf 'DirectX   =\t0\nWindowed  =\t1\nWidth     =\t640\nHeight    =\t480\nBitDepth  =\t32\n' \
    > settings.ini
  PELLIX_MODAL_TIMEOUT_MS=2000 SDL_AUDIODRIVER=dummy timeout 300 "$bin/pellix-demos" \
    --game-dir "$game_dir" --map "$archive:$map" --scene squash --frames 120 \
    > out.txt 2> err.txt || status=$?
  local starts fatal
  starts=$(grep -m1 -o 'found [0-9]* *start locations' log.txt || true)
  fatal=$(grep -h -m1 -i 'fatal' log.txt err.txt | tr '\t' ' ' || true)
  echo "$(basename "$archive"):$map status=$status starts=[$starts] fatal=[$fatal]"
  cd / && rm -rf "$work"
}
# The script runs itself for each level: --one GAME_DIR ARCHIVE MAP.
if [[ "${1:-}" == --one ]]; then
  game_dir=$2
  load_level "$3" "$4"
  exit 0
fi

for archive in "$game_dir"/*.pk3; do
  unzip -Z1 "$archive" | grep '^maps/[^/]*\.bsp$' | sed "s|^|--one $game_dir $archive |" || true
done > "${TMPDIR:-/tmp}/packaged-levels.txt"

results=$(xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  xargs -P 3 -L 1 "$self" < "${TMPDIR:-/tmp}/packaged-levels.txt")
echo "$results"
total=$(wc -l <<<"$results")
loaded=$(grep -c 'status=0 starts=\[found [1-9][0-9]* *start locations\] fatal=\[\]$' <<<"$results" || true)
echo "$loaded of $total levels loaded"
[[ "$loaded" -eq "$total" ]]
