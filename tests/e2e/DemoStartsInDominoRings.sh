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

[[ -f shot.png ]] || fail "no screenshot"
probe shot.png
[[ $PROBE_WIDTH -eq 800 && $PROBE_HEIGHT -eq 600 ]] || fail "screenshot ${PROBE_WIDTH}x$PROBE_HEIGHT"
# The parquet floor fills the lower part right of the text.
probe shot.png 500 420 650 540
[[ $PROBE_WARM -gt $((PROBE_PIXELS * 95 / 100)) && $PROBE_PALE -eq 0 ]] ||
  fail "no parquet floor ($PROBE_WARM warm, $PROBE_PALE pale pixels)"
# The rings of pieces stand in the middle: pale die faces on the wood.
probe shot.png 325 280 475 400
[[ $PROBE_PALE -gt 1000 ]] || fail "no domino pieces in the middle ($PROBE_PALE pale pixels)"
# The instruction lines and the frame rate: white text at the lower left.
probe shot.png 10 430 330 575
[[ $PROBE_BRIGHT -gt 800 ]] || fail "no instruction lines ($PROBE_BRIGHT bright pixels)"
probe shot.png 10 580 60 600
[[ $PROBE_PALE -gt 10 ]] || fail "no frames-per-second figure"
# The logo in the top right corner, over the black background above the floor.
probe shot.png 600 0 800 100
[[ $((PROBE_PIXELS - PROBE_DARK)) -gt 2000 ]] || fail "no logo in the top right corner"
probe shot.png 0 0 500 120
[[ $PROBE_DARK -eq $PROBE_PIXELS ]] || fail "the sky is not the black background"
echo "ok"
