# "setup" as the last word shows the dialog even with settings.ini present; START with the box
# checked writes the dialog's choices and ends; START unchecked deletes the file and ends. No
# main window either time. "Setup" (another case) is not the word.
source "$(dirname "$0")/e2e_common.sh"

write_settings 1 0 1024 768 16
start_program setup
dialog=$(wait_for_window "Halvern 3D engine")
read -r x y width height < <(window_geometry "$dialog")
# "640 x 480" at (117, 20) and "Do not show again" at (195, 91) in dialog units (1.75 x 1.625 px: the dialog font's 7-pixel letters, 13-pixel lines).
click_at $((x + 117 * 7 / 4 + 5)) $((y + 20 * 13 / 8 + 6))
click_at $((x + 195 * 7 / 4 + 5)) $((y + 91 * 13 / 8 + 6))
press_key "$dialog" Return
wait_for_exit
expected=$(printf 'DirectX   =\t0\nWindowed  =\t1\nWidth     =\t640\nHeight    =\t480\nBitDepth  =\t32')
[[ "$(cat settings.ini)" == "$expected" ]] || fail "settings.ini: $(cat settings.ini)"
expect_log_banners_only

start_program show setup
dialog=$(wait_for_window "Halvern 3D engine")
press_key "$dialog" Return
wait_for_exit
[[ ! -e settings.ini ]] || fail "START unchecked kept settings.ini"
expect_log_banners_only

write_settings 0 1 640 480 32
start_program Setup
main=$(wait_for_window "Pellix Physics Demos")
"$X11TOOL" close "$main"
wait_for_exit
echo "ok"
