# A stored settings.ini skips the dialog and sets the window; the close box ends the session
# normally, with the renderer's shutdown lines before the closing banner.
source "$(dirname "$0")/e2e_common.sh"

write_settings 0 1 640 480 32
start_program
main=$(wait_for_window "Pellix Physics Demos")
read -r x y width height < <(window_geometry "$main")
[[ $width -eq 640 && $height -gt 480 ]] || fail "window ${width}x$height"
"$X11TOOL" close "$main"
wait_for_exit
expect_log_closed
# The renderer shut down before the closing banner.
[[ $(tail -6 log.txt | head -3 | tr '\n' '|') == "OpenGL ShutDown|Main Window Destroyed|Graphics Window Destroyed|" ]] ||
  fail "renderer shutdown lines"
[[ -e settings.ini ]] || fail "settings.ini was removed"
echo "ok"
