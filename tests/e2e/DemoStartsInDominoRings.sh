#!/usr/bin/env bash
# With a settings.ini present the program starts at once in the dominoes rings layout; after a
# given number of frames it ends as Exit ends it, and its screenshot shows the parquet floor, the
# pieces and the overlay text.
source "$(dirname "$0")/demo_helpers.bash"

run_to_end --frames 90 --screenshot shot.png --stats
[[ $STATUS -eq 0 ]] || fail "exit status $STATUS"
grep -q "^frames: 90, mean frame time: " stdout.txt || fail "no frame-time figures"

# Start-up order: the renderer, the sound (created, then re-created by the first switch), input,
# the logo, then the dominoes scene's media; at the end input, sound and renderer stop.
expect_log_in_order \
  "Starting new Halvern engine session at" \
  "OpenGL successfully Initialized" \
  "DirectSound subsystem successfully Initialized" \
  "DirectInput subsystem Successfully Initialized" \
  "Texture loaded    : data/logo.tga" \
  "DirectSound subsystem successfully ShutDown" \
  "DirectSound subsystem successfully Initialized" \
  "Texture loaded    : data/parquet.tga" \
  "Texture loaded    : data/envmap.jpg" \
  "Texture loaded    : dice/zero.bmp" \
  "Texture loaded    : dice/six.bmp" \
  "DirectInput subsystem Successfully ShutDown" \
  "DirectSound subsystem successfully ShutDown" \
  "OpenGL ShutDown"
expect_orderly_end
[[ $(log_count "DirectSound subsystem successfully Initialized") -eq 2 ]] ||
  fail "the sound subsystem should start twice (start-up and the first scene)"

expect_domino_rings_screenshot shot.png
# The frames-per-second figure above the instruction lines.
probe shot.png 10 580 60 600
[[ $PROBE_PALE -gt 10 ]] || fail "no frames-per-second figure"
echo "ok"
