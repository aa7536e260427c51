#!/usr/bin/env bash
# --video FILE records the session from its first frame, with either renderer: the file decodes
# back to one frame per frame drawn at the window's size, and the log says when the recording
# started and ended. Without it, Record Video in the Simulation menu starts a recording into a
# file named after the date and time, and F3 stops it. A file that cannot be written is a clear error (exit status 1, nothing made),
# a recording the disk cannot take ends the session as a failure, and a program killed while
# recording leaves no file under the recording's name.
source "$(dirname "$0")/demo_helpers.bash"

VIDEO_PROBE="$PELLIX_BIN_DIR/pellix-video-probe"

expect_video() {
  local file=$1 frames=$2
  [[ -f "$file" ]] || fail "no $file"
  [[ ! -e "$file.part" ]] || fail "$file.part was left behind"
  local summary
  summary=$("$VIDEO_PROBE" "$file") || fail "$file does not decode"
  echo "$file: $summary"
  [[ "$summary" == "frames $frames width 800 height 600 fps 60.00" ]] ||
    fail "$file holds $summary, not $frames frames of 800 x 600 at 60 per second"
}

for renderer in gl d3d; do
  rm -f log.txt
  run_to_end --renderer "$renderer" --frames 180 --video "clip-$renderer.mp4"
  [[ $STATUS -eq 0 ]] || fail "exit status $STATUS with $renderer"
  expect_video "clip-$renderer.mp4" 180
  expect_log_in_order \
    "Video recording started: clip-$renderer.mp4 (800 x 600, 60 frames per second)" \
    "Video recording ended: clip-$renderer.mp4, 180 frames (3.0 seconds)" "Session ended at"
done

run_to_end --frames 30 --video no-such-folder/clip.mp4
[[ $STATUS -eq 1 ]] || fail "an unwritable video file gave exit status $STATUS"
grep -qF "pellix-demos: Cannot write the video file no-such-folder/clip.mp4: No such file or directory" \
  stderr.txt || fail "no clear error on standard error: $(cat stderr.txt)"
grep -qF "Cannot write the video file no-such-folder/clip.mp4" log.txt || fail "the log lacks the error"
[[ ! -e no-such-folder ]] || fail "something was made for the unwritable file"
expect_log_closed

# The disk fills in the middle of a recording (files may grow to 64 KB; the signal that would end
# the program is ignored, so the write itself fails): the session ends at once as a failure and
# leaves no video.
rm -f log.txt
STATUS=0
( trap '' XFSZ; ulimit -f 128; run_to_end --frames 600 --video full.mp4; exit "$STATUS" ) || STATUS=$?
[[ $STATUS -eq 1 ]] || fail "a recording that could not be written gave exit status $STATUS"
grep -qF "pellix-demos: " stderr.txt || fail "no error on standard error for the full disk"
grep -qF "Video recording failed: " log.txt || fail "the log lacks the failed recording"
[[ ! -e full.mp4 && ! -e full.mp4.part ]] || fail "the failed recording left a file behind"
expect_log_closed

# Without --video, Record Video in the menu starts a recording into a file named after the date
# and time, and F3 stops it.
start_program
main=$(wait_for_window "Pellix Physics Demos")
read -r WX WY WW WH < <(window_geometry "$main")
xdotool windowfocus --sync "$main"
choose $SIMULATION_X $SIMULATION_ITEM_X $RECORD_VIDEO_ROW
wait_for_log_count "Video recording started: pellix-" 1
name=$(sed -n 's/^Video recording started: \(pellix-[0-9]\{8\}-[0-9]\{6\}\.mp4\) (800 x 600, 60 frames per second)$/\1/p' log.txt)
[[ -n "$name" ]] || fail "the menu's recording is not named after the date and time"
sleep 2
press_key "$main" F3 0.2
wait_for_log_count "Video recording ended: $name" 1
frames=$(sed -n "s/^Video recording ended: $name, \([0-9]*\) frames.*/\1/p" log.txt)
[[ $frames -ge 30 ]] || fail "the menu's recording holds $frames frames"
expect_video "$name" "$frames"
press_key "$main" Escape 0.2
wait_for_exit
expect_orderly_end

# Killed in the middle of a recording: nothing lies there under the file's name.
start_program --video killed.mp4
main=$(wait_for_window "Pellix Physics Demos")
wait_for_log_count "Video recording started: killed.mp4" 1
sleep 1
kill -KILL "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
PROGRAM_PID=""
[[ ! -e killed.mp4 ]] || fail "a recording cut short lies there as if whole"
echo "ok"
