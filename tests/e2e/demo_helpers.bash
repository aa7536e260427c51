# Steps shared by the demo application's end-to-end scripts, on top of e2e_common.sh (sourced,
# not a test of its own).
source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"

PROBE="$PELLIX_BIN_DIR/pellix-png-probe"

# A stored settings.ini for a windowed 800 x 600 OpenGL session: the setup dialog is skipped.
write_settings 0 1 800 600 32

# Runs the program to its end with the given options; its exit code in STATUS.
run_to_end() {
  STATUS=0
  timeout 90 "$PROGRAM" "$@" > stdout.txt 2> stderr.txt || STATUS=$?
}

log_count() {
  grep -cF -- "$1" log.txt || true
}

# Waits up to twenty seconds until log.txt holds at least count lines with the text.
wait_for_log_count() {
  local text=$1 count=$2
  for _ in $(seq 200); do
    [[ $(log_count "$text") -ge $count ]] && return 0
    sleep 0.1
  done
  fail "log.txt never held $count lines '$text'"
}

# log.txt holds these lines in this order (other lines between them).
expect_log_in_order() {
  local line=0 found text
  for text in "$@"; do
    found=$(tail -n +$((line + 1)) log.txt | grep -nF -m 1 -- "$text" | cut -d: -f1 || true)
    [[ -n "$found" ]] || fail "log.txt lacks '$text' after line $line"
    line=$((line + found))
  done
}

# The log ends with the renderer's shutdown lines and the closing banner.
expect_orderly_end() {
  expect_log_closed
  [[ $(tail -6 log.txt | head -3 | tr '\n' '|') == "OpenGL ShutDown|Main Window Destroyed|Graphics Window Destroyed|" ]] ||
    fail "the renderer's shutdown lines do not close the log"
}

# Counts kinds of pixels of a PNG in a rectangle (tests/e2e/PngProbe.cpp) into PROBE_WIDTH,
# PROBE_HEIGHT, PROBE_PIXELS, PROBE_BRIGHT, PROBE_PALE, PROBE_WARM and PROBE_DARK.
probe() {
  local line
  line=$("$PROBE" "$@") || fail "cannot probe $1"
  read -r _ PROBE_WIDTH _ PROBE_HEIGHT _ PROBE_PIXELS _ PROBE_BRIGHT _ PROBE_PALE _ PROBE_WARM \
    _ PROBE_DARK <<<"$line"
}
