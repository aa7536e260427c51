#!/usr/bin/env bash
# The car scene has no menu item: its command, posted after the start as a menu item posts it,
# switches from the dominoes to the car on its plate.
source "$(dirname "$0")/demo_helpers.bash"

# The scene loads no texture and no music of its own.
run_to_end --command 40029 --frames 20 --screenshot car.png
[[ $STATUS -eq 0 ]] || fail "car run exit status $STATUS"
expect_orderly_end
[[ $(log_count "DirectSound subsystem successfully Initialized") -eq 3 ]] ||
  fail "the car command did not switch scenes once after the dominoes"
[[ $(log_count "Texture loaded    :") -eq 11 ]] || fail "the car scene loaded textures"
probe car.png 300 230 500 420
[[ $PROBE_PALE -gt $((PROBE_PIXELS * 8 / 10)) ]] || fail "no plate under the car ($PROBE_PALE pale)"
probe car.png 500 420 650 540
[[ $PROBE_WARM -eq 0 ]] || fail "the dominoes' parquet is still shown ($PROBE_WARM warm)"
echo "ok"
