#!/usr/bin/env bash
# The five items of the Destruction popup each show their layout: stone bricks fill part of the
# picture.
source "$(dirname "$0")/demo_helpers.bash"

start_program
main=$(wait_for_window "Pellix Physics Demos")
read -r WX WY WW WH < <(window_geometry "$main")
xdotool windowfocus --sync "$main"
wait_for_log_count "Texture loaded    : dice/six.bmp" 1

# A layout chosen after another grows from one brick, a brick per frame: the picture is taken
# again until the bricks show (a slow machine draws fewer frames).
for item in 1 2 3 4 5; do
  choose_demo_submenu_item $DESTRUCTION_ROW $item
  wait_for_log_count "Texture loaded    : data/stone04a.jpg" $item
  for _ in $(seq 40); do
    sleep 0.5
    scene_warmth "destruction$item"
    [[ $WARM -gt 500 ]] && break
  done
  echo "destruction $item: warm $WARM"
  [[ $WARM -gt 500 ]] || fail "Destruction 'Scene $item' shows no bricks ($WARM warm pixels)"
done

press_key "$main" Escape
wait_for_exit
expect_orderly_end
echo "ok"
