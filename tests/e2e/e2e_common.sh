# Shared steps of the end-to-end scripts: a private working directory with the generated data,
# the program started there, its windows found with xdotool, and checks of log.txt.
set -euo pipefail


: "${PELLIX_BIN_DIR:?set by CTest}"
: "${PELLIX_RUN_DIR:?set by CTest}"
PROGRAM="$PELLIX_BIN_DIR/pellix-demos"
X11TOOL="$PELLIX_BIN_DIR/pellix-x11-tool"
BANNER="=============================================================="
# A sanitized build runs the program several times slower: waits for it and key presses (which
# a frame must see held) stretch by this factor.
TIME_SCALE=${PELLIX_E2E_TIME_SCALE:-1}

# The seconds given, stretched by TIME_SCALE.
scaled() {
  awk -v seconds="$1" -v scale="$TIME_SCALE" 'BEGIN { print seconds * scale }'
}

WORK=$(mktemp -d)
PROGRAM_PID=""
XVFB_PID=""
cleanup() {
  if [[ -n "$PROGRAM_PID" ]] && kill -0 "$PROGRAM_PID" 2>/dev/null; then kill "$PROGRAM_PID"; fi
  if [[ -n "$XVFB_PID" ]]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT
for entry in data dice maps textures; do
  [[ -e "$PELLIX_RUN_DIR/$entry" ]] && ln -s "$PELLIX_RUN_DIR/$entry" "$WORK/$entry"
done
cd "$WORK"

# Each script runs on an X server of its own, so that tests running side by side never take each
# other's focus, clicks or windows. A display number another server took meanwhile is retried.
start_own_display() {
  for _ in $(seq 20); do
    local number=$((200 + RANDOM % 5000))
    [[ -e "/tmp/.X$number-lock" ]] && continue
    # -noreset: the server must not reset (and refuse connections) whenever the program, its
    # last client, ends between two steps of a script.
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -noreset > /dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 50); do
      # Our server must still be alive: one that lost the number to another test exits, and
      # xdpyinfo would then reach the other test's server.
      kill -0 "$XVFB_PID" 2>/dev/null || break
      if xdpyinfo -display ":$number" > /dev/null 2>&1 && kill -0 "$XVFB_PID" 2>/dev/null; then
        export DISPLAY=":$number"
        return 0
      fi
      sleep 0.1
    done
    kill "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  done
  echo "FAIL: no X server" >&2
  exit 1
}
start_own_display

fail() {
  echo "FAIL: $*" >&2
  [[ -f log.txt ]] && { echo "--- log.txt" >&2; cat log.txt >&2; }
  exit 1
}

start_program() {
  "$PROGRAM" "$@" &
  PROGRAM_PID=$!
}

# Prints the id of the first shown window whose title matches, waiting up to thirty seconds
# (stretched by TIME_SCALE).
wait_for_window() {
  local title=$1 id=""
  for _ in $(seq $((300 * TIME_SCALE))); do
    id=$(xdotool search --all --onlyvisible --pid "$PROGRAM_PID" --name "^$title\$" 2>/dev/null | head -1 || true)
    if [[ -n "$id" ]]; then
      # Shown is not yet drawn: give the program a moment to draw its first frames and take
      # input, or an early click or key press is lost on a busy machine.
      sleep 1
      echo "$id"
      return 0
    fi
    kill -0 "$PROGRAM_PID" 2>/dev/null || break
    sleep 0.1
  done
  fail "no window titled '$title'"
}

# Waits up to thirty seconds (stretched by TIME_SCALE) for the program to end; fails if it does
# not or exits non-zero.
wait_for_exit() {
  for _ in $(seq $((300 * TIME_SCALE))); do
    if ! kill -0 "$PROGRAM_PID" 2>/dev/null; then
      local status=0
      wait "$PROGRAM_PID" || status=$?
      PROGRAM_PID=""
      [[ $status -eq 0 ]] || fail "exit status $status"
      return 0
    fi
    sleep 0.1
  done
  fail "the program did not end"
}

# The window's geometry as "X Y WIDTH HEIGHT".
window_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

# A key held for a few frames, as a person presses it; a third argument holds it that many
# seconds, for keys a slow frame must not miss.
press_key() {
  hold_key "$1" "$2" "$(scaled "${3:-0.05}")"
}

# A key held for exactly the seconds given, however fast the build runs: for holds whose length
# is the test's measure (how far a held key walks), which a stretched hold would overshoot.
hold_key() {
  local window=$1 key=$2 seconds=$3
  xdotool windowfocus --sync "$window" keydown "$key"
  sleep "$seconds"
  xdotool keyup "$key"
}

click_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.15
  xdotool click 1
  sleep 0.3
}

expect_log_banners_only() {
  [[ $(wc -l < log.txt) -eq 6 ]] || fail "log.txt is not just the two banners"
  [[ $(sed -n 1p log.txt) == "$BANNER" && $(sed -n 3p log.txt) == "$BANNER" ]] ||
    fail "opening banner"
  [[ $(sed -n 2p log.txt) == "Starting new Halvern engine session at "* ]] || fail "start line"
  [[ $(sed -n 5p log.txt) == "Session ended at "* ]] || fail "end line"
}

expect_log_closed() {
  [[ $(head -1 log.txt) == "$BANNER" ]] || fail "opening banner"
  [[ $(tail -2 log.txt | head -1) == "Session ended at "* ]] || fail "closing banner"
}

write_settings() {
  printf 'DirectX   =\t%d\nWindowed  =\t%d\nWidth     =\t%d\nHeight    =\t%d\nBitDepth  =\t%d\n' \
    "$@" > settings.ini
}
