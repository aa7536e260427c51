#!/usr/bin/env bash
# The Simulation menu of the running program, started paused: its popup opens after Help with
# Pause checked; Escape closes the open popup without ending the session; while paused the
# dominoes stand still but the camera still turns; F5 resumes; Statistics shows the statistics
# panel over the scene in the top right corner below the logo, and F4 hides it again. KEEP_SHOTS=DIR keeps the
# screenshots of the open popup and of the panel.
source "$(dirname "$0")/demo_helpers.bash"

start_program --paused
main=$(wait_for_window "Pellix Physics Demos")
read -r WX WY WW WH < <(window_geometry "$main")
xdotool windowfocus --sync "$main"
wait_for_log_count "Texture loaded    : dice/six.bmp" 1

# Counts the popup's light pixels below its header into POPUP_PALE.
popup_pale() {
  shot "$1"
  probe "$1" $((WX + SIMULATION_X - 20)) $((WY + 26)) $((WX + SIMULATION_X + 120)) \
    "$(row_y $STATISTICS_ROW)"
  POPUP_PALE=$PROBE_PALE
}

# The popup opens over the dark sky with Pause checked.
popup_pale closed.png
closed_pale=$POPUP_PALE
open_popup $SIMULATION_X
popup_pale popup.png
[[ $POPUP_PALE -gt $((closed_pale + 5000)) ]] ||
  fail "the Simulation popup did not open ($POPUP_PALE light pixels, $closed_pale before)"
is_checked $SIMULATION_CHECK_X $PAUSE_ROW || fail "Pause is not checked in a --paused start"
is_checked $SIMULATION_CHECK_X $STATISTICS_ROW && fail "Statistics is checked at the start"

# Escape closes the popup and leaves the session running.
press_key "$main" Escape 0.2
sleep 0.5
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "Escape over the open popup ended the session"
popup_pale escaped.png
[[ $POPUP_PALE -lt $((closed_pale + 500)) ]] || fail "Escape left the popup open"

# Paused: nothing moves by itself, but the right mouse button still turns the camera.
shot still1.png
sleep 1
shot still2.png
[[ $(differing_thousandths still1.png still2.png) -le 1 ]] || fail "the paused scene moved"
xdotool mousemove $((WX + WW / 2)) $((WY + WH / 2)) mousedown 3
for _ in $(seq 10); do
  xdotool mousemove_relative -- 15 0
  sleep 0.05
done
xdotool mouseup 3
sleep 0.5
shot turned.png
[[ $(differing_thousandths still2.png turned.png) -ge 20 ]] ||
  fail "the camera did not turn while paused"

# F5 lets the world run again; Statistics shows the panel in the top right corner below the
# logo, over the running dominoes, wide enough for five-digit counts, and F4 takes it away again.
press_key "$main" F5 0.2
logo_bottom=$((19 + (WH - 19) / 6))
panel_pale() {
  shot "$1"
  probe "$1" $((WX + WW - 240)) $((WY + logo_bottom + 8)) $((WX + WW - 8)) \
    $((WY + logo_bottom + 150))
  PANEL_PALE=$PROBE_PALE
}
panel_pale no-panel.png
without_panel=$PANEL_PALE
choose $SIMULATION_X $SIMULATION_ITEM_X $STATISTICS_ROW
sleep 1.5
panel_pale panel.png
[[ $PANEL_PALE -gt $((without_panel + 2000)) ]] ||
  fail "no statistics panel below the logo ($PANEL_PALE light pixels, $without_panel without)"
# It has room for its lines at five-digit counts: "bodies 99999: 99999 awake, 99999 asleep" in
# Dear ImGui's 7-pixel letters between its 8-pixel margins, 289 pixels with its frame (240 cut
# them).
probe panel.png "$WX" $((WY + logo_bottom + 6)) $((WX + WW)) $((WY + logo_bottom + 7))
[[ $PROBE_PALE -ge 285 && $PROBE_PALE -lt 400 ]] || fail "the panel is $PROBE_PALE pixels wide"
open_popup $SIMULATION_X
is_checked $SIMULATION_CHECK_X $STATISTICS_ROW || fail "Statistics is not checked while shown"
is_checked $SIMULATION_CHECK_X $PAUSE_ROW && fail "Pause is still checked after F5"
close_popup $SIMULATION_X
press_key "$main" F4 0.2
sleep 0.5
panel_pale hidden.png
[[ $PANEL_PALE -lt $((without_panel + 500)) ]] || fail "F4 did not hide the panel"

press_key "$main" Escape 0.2
wait_for_exit
expect_orderly_end
echo "ok"
