#!/usr/bin/env bash
# In Squash the pointer turns the view only while the scene holds it: moving it across the view
# and up onto the menu bar leaves the view as it was; a click in the view takes it, and then its
# motion turns the view; Escape gives it back without ending the session, after which the way to
# the menu bar turns nothing again and the menu there switches to Gears.
source "$(dirname "$0")/demo_helpers.bash"

start_program --scene squash
main=$(wait_for_window "Pellix Physics Demos")
read -r WX WY WW WH < <(window_geometry "$main")
xdotool windowfocus --sync "$main"
wait_for_log_count "found 3  start locations" 1

# The pointer moved in steps, as a hand moves it, so that several frames see motion.
sweep() {
  for _ in $(seq 10); do
    xdotool mousemove_relative -- "$1" "$2"
    sleep 0.1
  done
  sleep 1
}
# From the middle of the view up onto the menu bar's Demo title.
reach_for_the_menu_bar() {
  sweep 10 -20
  xdotool mousemove $((WX + DEMO_X)) $((WY + BAR_Y))
  sleep 1
}

# The walker sinks until it stands on the floor: wait until the view holds still.
xdotool mousemove $((WX + WW / 2)) $((WY + WH / 2))
shot start.png
for _ in $(seq 40); do
  sleep 1
  shot still.png
  [[ $(differing_thousandths start.png still.png) -lt 2 ]] && break
  cp still.png start.png
done

reach_for_the_menu_bar
shot on-bar.png
moved=$(differing_thousandths still.png on-bar.png)
echo "pointer to the menu bar, not held: $moved thousandths changed"
[[ $moved -lt 3 ]] || fail "the view turned while the pointer went to the menu bar"

click_held $((WX + WW / 2)) $((WY + WH / 2))
shot held.png
sweep 30 0
shot turned.png
turned=$(differing_thousandths held.png turned.png)
echo "pointer held: $turned thousandths changed"
[[ $turned -ge 20 ]] || fail "the held pointer did not turn the view"

press_key "$main" Escape 0.2
sleep 0.5
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the Escape that gave the pointer back ended the session"
shot released.png
reach_for_the_menu_bar
shot on-bar-again.png
moved=$(differing_thousandths released.png on-bar-again.png)
echo "pointer to the menu bar after Escape: $moved thousandths changed"
[[ $moved -lt 3 ]] || fail "the view turned on the way to the menu bar after Escape"

choose $DEMO_X $DEMO_ITEM_X $GEARS_ROW
wait_for_log_count "BSP Map Destroyed" 1
press_key "$main" Escape 0.2
wait_for_exit
expect_orderly_end
echo "ok"
