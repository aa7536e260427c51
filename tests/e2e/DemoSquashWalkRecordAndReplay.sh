#!/usr/bin/env bash
# A Squash session recorded with --record-input: W walks, Space throws, a click in the view takes
# the pointer and its motion turns the view, so the shapes fly from several places and ways. The
# recording keeps the pointer's hold; played back with --replay, nothing pressed now, the session
# ends with the same world hash (--stats).
source "$(dirname "$0")/demo_helpers.bash"

world_hash() {
  sed -n 's/^world hash: //p' "$1"
}

throw() {
  press_key "$main" space 0.6
  sleep 0.5
}

start_program --scene squash --record-input walk.rec --stats > recorded.txt
main=$(wait_for_window "Pellix Physics Demos")
read -r WX WY WW WH < <(window_geometry "$main")
xdotool windowfocus --sync "$main"
wait_for_log_count "found 3  start locations" 1
throw
hold_key "$main" w 1
throw
click_held $((WX + WW / 2)) $((WY + WH / 2))
for _ in $(seq 10); do
  xdotool mousemove_relative -- 30 0
  sleep 0.1
done
throw
hold_key "$main" w 1
throw
press_key "$main" Escape 0.2
sleep 1
"$X11TOOL" close "$main" || fail "cannot ask the window to close"
wait_for_exit
recorded=$(world_hash recorded.txt)
[[ -n "$recorded" ]] || fail "the recorded session printed no world hash: $(cat recorded.txt)"

# No command was carried out, so every frame takes 37 bytes; byte 5 of a frame holds its window
# flags, 3 while the window is active and the pointer held.
frames=$(od -An -tu4 -j20 -N4 walk.rec | tr -d ' ')
[[ $((24 + 37 * frames)) -eq $(stat -c %s walk.rec) && $frames -gt 60 ]] ||
  fail "a recording of $(stat -c %s walk.rec) bytes for $frames frames"
held=$(od -An -tu1 -v -j24 walk.rec | tr -s ' ' '\n' | grep -v '^$' |
  awk 'NR % 37 == 6 && $1 == 3' | wc -l)
echo "frames: $frames, with the pointer held: $held"
[[ $held -gt 0 && $held -lt $frames ]] || fail "the pointer's hold is not in the recording"

run_to_end --replay walk.rec --stats
[[ $STATUS -eq 0 ]] || fail "replay exit status $STATUS: $(cat stderr.txt)"
expect_orderly_end
[[ $(world_hash stdout.txt) == "$recorded" ]] ||
  fail "the replay ended at $(world_hash stdout.txt), the recording at $recorded"
echo "ok"
