#!/usr/bin/env bash
# Destruction started paused: its walls do not grow from their single brick, nothing moves and
# "Paused" shows in the top left corner; F5 lets the walls grow, so that the line "%d Bricks"
# gets longer, and takes the word away.
source "$(dirname "$0")/demo_helpers.bash"

start_program --scene destruction --paused
main=$(wait_for_window "Pellix Physics Demos")
read -r WX WY WW WH < <(window_geometry "$main")
xdotool windowfocus --sync "$main"
wait_for_log_count "Texture loaded    : data/ggfol.jpg" 1
sleep 1

# Bright pixels where "Paused" stands: the client area's top left corner, its line 40 pixels
# below the top.
word_bright() {
  probe "$1" $((WX + 10)) $((WY + 19 + 18)) $((WX + 120)) $((WY + 19 + 40))
  echo "$PROBE_BRIGHT"
}

# Bright pixels of the line "%d Bricks" (y = 130 above the client area's bottom).
count_bright() {
  local bottom=$((WY + WH))
  probe "$1" $((WX + 10)) $((bottom - 150)) $((WX + 300)) $((bottom - 130))
  echo "$PROBE_BRIGHT"
}

shot paused1.png
sleep 1.5
shot paused2.png
[[ $(differing_thousandths paused1.png paused2.png) -le 1 ]] || fail "the paused scene changed"
[[ $(count_bright paused1.png) -eq $(count_bright paused2.png) ]] || fail "the brick count changed"
paused_word=$(word_bright paused2.png)
[[ $paused_word -gt 30 ]] || fail "no \"Paused\" in the top left corner ($paused_word bright pixels)"

press_key "$main" F5 0.2
sleep 2
shot running.png
paused_count=$(count_bright paused2.png)
running_count=$(count_bright running.png)
echo "brick count line: $paused_count bright pixels paused, $running_count running"
[[ $running_count -gt $((paused_count + 20)) ]] || fail "the walls did not grow once running"
running_word=$(word_bright running.png)
[[ $running_word -lt $((paused_word / 4)) ]] ||
  fail "\"Paused\" still shows ($running_word bright pixels, $paused_word paused)"

press_key "$main" Escape 0.2
wait_for_exit
expect_orderly_end
echo "ok"
