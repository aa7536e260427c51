# EXIT (Escape) in the setup dialog: no main window, a log of just the two banners, exit 0.
source "$(dirname "$0")/e2e_common.sh"

start_program
dialog=$(wait_for_window "Halvern 3D engine")
read -r x y width height < <(window_geometry "$dialog")
# 355 x 111 dialog units of the dialog font's 7-pixel letters and 13-pixel lines.
[[ $width -eq 621 && $height -eq 180 ]] || fail "dialog size ${width}x$height"
press_key "$dialog" Escape
wait_for_exit
expect_log_banners_only
[[ ! -e settings.ini ]] || fail "EXIT wrote settings.ini"
echo "ok"
