#!/usr/bin/env bash
# A session of the car scene driven with the arrow keys, rebuilt once by its menu command, is
# recorded with --record-input; played back with --replay, no key pressed and no command given
# now, it ends with the same world hash (--stats), while as many frames without the keys end
# elsewhere. A damaged recording and a foreign file are refused
# with a message and exit status 2 before any session starts.
source "$(dirname "$0")/demo_helpers.bash"

world_hash() {
  sed -n 's/^world hash: //p' "$1"
}

# The recorded session: Up held for a while, then Left with it, then the window is closed.
start_program --scene car --command 40029 --record-input drive.rec --stats > recorded.txt
main=$(wait_for_window "Pellix Physics Demos")
hold_key "$main" Up 1
xdotool windowfocus --sync "$main" keydown Up keydown Left
sleep 1
xdotool keyup Left keyup Up
sleep 0.5
"$X11TOOL" close "$main" || fail "cannot ask the window to close"
wait_for_exit
recorded=$(world_hash recorded.txt)
[[ -n "$recorded" ]] || fail "the recorded session printed no world hash: $(cat recorded.txt)"
size=$(stat -c %s drive.rec)
frames=$(od -An -tu4 -j20 -N4 drive.rec | tr -d ' ')
# Each frame takes 37 bytes, and the command two more.
[[ $((24 + 37 * frames + 2)) -eq $size && $frames -gt 60 ]] ||
  fail "a recording of $size bytes for $frames frames"

run_to_end --replay drive.rec --stats
[[ $STATUS -eq 0 ]] || fail "replay exit status $STATUS: $(cat stderr.txt)"
expect_orderly_end
grep -q "^frames: $frames," stdout.txt || fail "the replay drew other than $frames frames"
[[ $(world_hash stdout.txt) == "$recorded" ]] ||
  fail "the replay ended at $(world_hash stdout.txt), the recording at $recorded"

run_to_end --scene car --frames "$frames" --stats
[[ $STATUS -eq 0 ]] || fail "plain run exit status $STATUS"
[[ -n $(world_hash stdout.txt) && $(world_hash stdout.txt) != "$recorded" ]] ||
  fail "the car ends where the driven one did without the keys"

# Refused files: no session, so log.txt is left as the last session wrote it.
before=$(md5sum log.txt)
head -c $((size - 1)) drive.rec > cut.rec
cp log.txt foreign.rec
for file in cut.rec foreign.rec missing.rec; do
  run_to_end --replay "$file"
  [[ $STATUS -eq 2 ]] || fail "--replay $file: exit status $STATUS"
  grep -q "^pellix-demos: cannot replay $file: " stderr.txt || fail "--replay $file: $(cat stderr.txt)"
done
grep -q "is cut short" <(run_to_end --replay cut.rec; cat stderr.txt) ||
  fail "the cut recording's reason"
grep -q "not an input recording" <(run_to_end --replay foreign.rec; cat stderr.txt) ||
  fail "the foreign file's reason"
[[ $(md5sum log.txt) == "$before" ]] || fail "a refused replay started a session"
echo "ok"
