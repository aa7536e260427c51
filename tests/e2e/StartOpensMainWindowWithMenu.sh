# START untouched: an 800 x 600 client area below the menu bar, centred; the menu's Exit command
# reaches the program and ends the session; no settings.ini is left.
source "$(dirname "$0")/e2e_common.sh"

start_program
dialog=$(wait_for_window "Halvern 3D engine")
press_key "$dialog" Return
main=$(wait_for_window "Pellix Physics Demos")
read -r x y width height < <(window_geometry "$main")
read -r screenWidth screenHeight < <(xdotool getdisplaygeometry)
menuBar=$((height - 600))
[[ $width -eq 800 && $menuBar -gt 10 && $menuBar -lt 40 ]] || fail "window ${width}x$height"
[[ $x -eq $(((screenWidth - 800) / 2)) && $y -eq $(((screenHeight - 600) / 2)) ]] ||
  fail "window at $x,$y on a ${screenWidth}x$screenHeight screen"
[[ ! -e settings.ini ]] || fail "START with the box unchecked left settings.ini"

# The bar is drawn: its background is light, unlike the black class background.
sleep 0.5
read -r r g b < <("$X11TOOL" pixel $((x + 400)) $((y + 2)))
[[ $((r + g + b)) -gt 300 ]] || fail "no menu bar (pixel $r $g $b)"

# Demo opens its popup; Exit is its last item.
click_at $((x + 12)) $((y + menuBar / 2))
exitY=$((y + menuBar + 14 + 8 * 17))
xdotool mousemove $((x + 20)) $((exitY - 30))
sleep 0.2
click_at $((x + 20)) "$exitY"
wait_for_exit
expect_log_closed
echo "ok"
