#!/usr/bin/env bash
# The menu's Exit ends the session like closing the window: the loop ends at the next empty
# message pump, the scene and the subsystems shut down, and the log closes in order.
source "$(dirname "$0")/demo_helpers.bash"

start_program
main=$(wait_for_window "Pellix Physics Demos")
read -r WX WY _ _ < <(window_geometry "$main")
xdotool windowfocus --sync "$main"
wait_for_log_count "Texture loaded    : dice/six.bmp" 1
choose $DEMO_X $DEMO_ITEM_X $EXIT_ROW
wait_for_exit
expect_orderly_end
expect_log_in_order "DirectInput subsystem Successfully ShutDown" \
  "DirectSound subsystem successfully ShutDown" "OpenGL ShutDown"
echo "ok"
