#!/usr/bin/env bash
# Without maps/level.bsp the Squash scene cannot start: the message box "Fatal Error" shows the
# loader's text and the way back to the setup dialog, Enter closes it, the log holds the text, the map is gone before the session's
# closing banner and the program exits with 0.
source "$(dirname "$0")/demo_helpers.bash"

rm maps
start_program --scene squash 2> stderr.txt
box=$(wait_for_window "Fatal Error")
press_key "$box" Return
wait_for_exit
# The box's text also goes to standard error.
grep -qF "Fatal Error: BSP file not found maps/level.bsp" stderr.txt || fail "no box text"
grep -qxF "To show the setup dialog again, run: pellix-demos setup" stderr.txt ||
  fail "the box does not say how to reach the setup dialog"
grep -qF "BSP file not found maps/level.bsp" log.txt || fail "the log lacks the loader's text"
expect_log_in_order "BSP Map Created" "BSP Map Destroyed" "Session ended at"
expect_log_closed
echo "ok"
