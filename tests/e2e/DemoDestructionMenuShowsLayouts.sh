#!/usr/bin/env bash
# The five items of the Destruction popup each show their layout: stone bricks fill part of the
# picture.
source "$(dirname "$0")/demo_helpers.bash"

start_program
main=$(wait_for_window "Pellix Physics Demos")
read -r WX WY WW WH < <(window_geometry "$main")
xdotool windowfocus --sync "$main"
wait_for_log_count "Texture loaded    : dice/six.bmp" 1

# Each layout is chosen twice: the first time it grows from one brick, the second time the
# bricks placed so far stand at once.
for item in 1 2 3 4 5; do
  choose_demo_submenu_item $DESTRUCTION_ROW $item
  wait_for_log_count "Texture loaded    : data/stone04a.jpg" $((2 * item - 1))
  sleep 1.5
  choose_demo_submenu_item $DESTRUCTION_ROW $item
  wait_for_log_count "Texture loaded    : data/stone04a.jpg" $((2 * item))
  sleep 1
  scene_warmth "destruction$item"
  echo "destruction $item: warm $WARM"
  [[ $WARM -gt 500 ]] || fail "Destruction 'Scene $item' shows no bricks ($WARM warm pixels)"
done

press_key "$main" Escape
wait_for_exit
expect_orderly_end
echo "ok"
