#!/usr/bin/env bash
# settings.ini asking for full screen at 800 x 600, a size the display lacks: the program still
# runs, full screen in the display's nearest larger mode, says so in the log and in a yellow note
# under the menu bar, and drops settings.ini; the next start shows the setup dialog again.
source "$(dirname "$0")/e2e_common.sh"

read -r screenWidth screenHeight < <(xdotool getdisplaygeometry)
[[ "$screenWidth x $screenHeight" != "800 x 600" ]] || fail "needs a screen other than 800 x 600"
write_settings 0 0 800 600 32
start_program
main=$(wait_for_window "Pellix Physics Demos")
read -r x y width height < <(window_geometry "$main")
[[ "$x $y $width $height" == "0 0 $screenWidth $screenHeight" ]] ||
  fail "not full screen: $x $y $width $height"
"$X11TOOL" screenshot shot.png
read -r _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ yellow < <("$PELLIX_BIN_DIR/pellix-png-probe" shot.png \
  $((screenWidth / 2 - 200)) 20 $((screenWidth / 2 + 200)) 90)
[[ $yellow -gt 300 ]] || fail "no note on screen ($yellow yellow pixels)"
"$X11TOOL" close "$main"
wait_for_exit
grep -qx "Display mode 800 x 600 is not available: full screen at $screenWidth x $screenHeight instead" \
  log.txt || fail "the log does not name the fallback"
grep -qx "settings.ini removed: the setup dialog comes back at the next start" log.txt ||
  fail "the log does not say settings.ini went"
expect_log_closed
[[ ! -e settings.ini ]] || fail "settings.ini is still there"

start_program
dialog=$(wait_for_window "Halvern 3D engine")
press_key "$dialog" Escape
wait_for_exit
expect_log_banners_only
echo "ok"
