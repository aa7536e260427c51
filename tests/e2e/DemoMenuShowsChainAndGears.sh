#!/usr/bin/env bash
# The Demo menu's "Chain" and "Gears" items switch to those scenes: each loads its texture, and
# the screen then shows its bodies (the marble rings of the net, the orange plastic gears) and its
# overlay lines. Space in the gears scene keeps the program running; Escape ends it in order.
source "$(dirname "$0")/demo_helpers.bash"

# The probes read the whole screen: rectangles are given in the window's client pixels, below
# the menu bar.
MENU_BAR=19
screen_probe() {
  "$X11TOOL" screenshot screen.png || fail "cannot take a screenshot"
  probe screen.png $((WX + $1)) $((WY + MENU_BAR + $2)) $((WX + $3)) $((WY + MENU_BAR + $4))
}

start_program
main=$(wait_for_window "Pellix Physics Demos")
read -r WX WY _ _ < <(window_geometry "$main")
xdotool windowfocus --sync "$main"
wait_for_log_count "Texture loaded    : dice/six.bmp" 1

choose $DEMO_X $DEMO_ITEM_X $CHAIN_ROW
wait_for_log_count "Texture loaded    : data/marble002.jpg" 1
sleep 1
# The net hangs in the middle of the view: pale marble on the black background.
screen_probe 250 150 550 450
[[ $PROBE_PALE -gt 3000 ]] || fail "no marble rings in the middle ($PROBE_PALE pale pixels)"
[[ $PROBE_WARM -lt 100 ]] || fail "the chain scene shows warm pixels ($PROBE_WARM)"
# The overlay lines at the lower left.
screen_probe 10 430 330 575
[[ $PROBE_BRIGHT -gt 500 ]] || fail "no instruction lines ($PROBE_BRIGHT bright pixels)"

choose $DEMO_X $DEMO_ITEM_X $GEARS_ROW
wait_for_log_count "Texture loaded    : data/plastic.jpg" 1
sleep 1
# The row of gears crosses the middle of the view in orange plastic.
screen_probe 150 150 650 450
[[ $PROBE_WARM -gt 3000 ]] || fail "no plastic gears in the middle ($PROBE_WARM warm pixels)"
screen_probe 10 430 330 575
[[ $PROBE_BRIGHT -gt 500 ]] || fail "no instruction lines ($PROBE_BRIGHT bright pixels)"

press_key "$main" space
kill -0 "$PROGRAM_PID" || fail "the program ended on Space"
press_key "$main" Escape
wait_for_exit
expect_orderly_end
echo "ok"
