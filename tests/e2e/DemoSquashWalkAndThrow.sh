#!/usr/bin/env bash
# --scene squash shows our level from its first start location with textured, lightmapped walls;
# after a click in the view the mouse turns it without a button, W, S and the arrow keys walk,
# Space throws a shape that shows in a later screenshot, and leaving the scene destroys the map.
source "$(dirname "$0")/demo_helpers.bash"

SHOTS=${KEEP_SHOTS:-.}

start_program --scene squash
main=$(wait_for_window "Pellix Physics Demos")
read -r WX WY WW WH < <(window_geometry "$main")
xdotool windowfocus --sync "$main"
wait_for_log_count "found 3  start locations" 1
# The level's images come from the generated textures, none missing.
wait_for_log_count "Texture loaded    : textures/pellix/stone_wall.jpg" 1
[[ $(log_count "Texture Not Found") -eq 0 ]] || fail "a texture of the level is missing"
shot() {
  "$X11TOOL" screenshot "$SHOTS/$1.png" || fail "cannot take a screenshot"
}
# The share of visibly different pixels between two shots, in thousandths.
difference() {
  local line
  line=$("$PELLIX_BIN_DIR/pellix-png-compare" "$SHOTS/$1.png" "$SHOTS/$2.png") || fail "cannot compare $1 and $2"
  awk '{print int($6 * 1000)}' <<<"$line"
}

# The walker sinks 0.7 a frame until it stands on the floor: wait until the view holds still.
shot start
for _ in $(seq 40); do
  sleep 1
  shot still
  [[ $(difference start still) -lt 5 ]] && break
  cp "$SHOTS/still.png" "$SHOTS/start.png"
done
probe "$SHOTS/start.png" "$WX" $((WY + 19)) $((WX + WW)) $((WY + WH))
echo "start: pixels $PROBE_PIXELS dark $PROBE_DARK warm $PROBE_WARM"
[[ $PROBE_DARK -lt $((PROBE_PIXELS / 10)) ]] || fail "the level does not fill the view"
[[ $PROBE_WARM -gt $((PROBE_PIXELS / 10)) ]] || fail "no wooden door or tiled floor in view"
[[ $(difference start still) -lt 5 ]] || fail "the view moves while nothing is pressed"

# Space throws a shape from above the view; it falls into view in front of the walker (the world
# steps 0.01 a frame, so on a slow machine that takes a while). Keys are read once a frame, and a
# loaded machine's frames can be slow enough to miss a short press: Space is pressed again every
# few seconds while nothing shows.
for attempt in $(seq 30); do
  (( attempt % 6 == 1 )) && press_key "$main" space 0.6
  sleep 1
  kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended after the throw"
  shot thrown
  thrown=$(difference still thrown)
  [[ $thrown -ge 5 ]] && break
done
echo "throw: $thrown thousandths changed"
[[ $thrown -ge 5 ]] || fail "no thrown shape in view"

# After a click in the view the mouse turns it with no button held: the pointer moves across
# the window in steps, as a hand does, so that several frames see motion.
click_held $((WX + WW / 4)) $((WY + WH / 2))
shot thrown
for _ in $(seq 10); do
  xdotool mousemove_relative -- 30 0
  sleep 0.1
done
sleep 1
shot turned
turned=$(difference thrown turned)
echo "turn: $turned thousandths changed"
[[ $turned -ge 20 ]] || fail "moving the mouse did not turn the view"
# Escape gives the pointer back (the session goes on until the next one).
press_key "$main" Escape 0.2

# W walks forward, S back and the up arrow forward again, two seconds each: the walker stands a
# few seconds' walk from a wall, so walking back in between leaves the up arrow room to move it
# however far W went. On a busy machine the frames that show the walk may come late, so the view
# is watched for a while after the key.
for key in w s Up; do
  shot "before-$key"
  hold_key "$main" "$key" 2
  for _ in $(seq 20); do
    sleep 0.5
    shot "after-$key"
    walked=$(difference "before-$key" "after-$key")
    [[ $walked -ge 10 ]] && break
  done
  echo "$key: $walked thousandths changed"
  [[ $walked -ge 10 ]] || fail "$key did not move the walker"
done

press_key "$main" Escape
wait_for_exit
expect_log_in_order "BSP Map Created" "BSP Tree Created" "found 2 doors" "BSP Map Destroyed"
expect_orderly_end
echo "ok"
