#!/usr/bin/env bash
# The automation options: --help and -h, refusals of bad options before anything starts, another
# start scene, a screenshot that cannot be written, another dominoes layout, and the last-word
# "setup" rule left to the kernel.
source "$(dirname "$0")/demo_helpers.bash"

run_to_end --help
[[ $STATUS -eq 0 ]] || fail "--help exit status $STATUS"
for option in --scene --variant --frames --screenshot --unlocked --stats setup; do
  grep -qF -- "$option" stdout.txt || fail "--help does not mention $option"
done
[[ ! -e log.txt ]] || fail "--help started a session"
cp stdout.txt long_help.txt
run_to_end -h
[[ $STATUS -eq 0 ]] || fail "-h exit status $STATUS"
cmp -s stdout.txt long_help.txt || fail "-h does not print the --help text"
grep -qF "F5 pause" stdout.txt || fail "--help does not list the Simulation keys"

bad_cases=(
  "--scene nowhere"
  "--frames 0"
  "--frames ten"
  "--variant 5"
  "--scene gears --variant 1"
  "--scene destruction --variant 6"
  "--frames"
  "--fullscreen"
)
for case in "${bad_cases[@]}"; do
  read -r -a words <<<"$case"
  run_to_end "${words[@]}"
  [[ $STATUS -eq 2 ]] || fail "'$case' gave exit status $STATUS, not 2"
  grep -q "^pellix-demos: " stderr.txt || fail "'$case' printed no reason"
  [[ ! -e log.txt ]] || fail "'$case' started a session"
done

# A scene without content yet still runs, unlocked: no dominoes media are loaded.
run_to_end --scene gears --frames 20 --unlocked --stats
[[ $STATUS -eq 0 ]] || fail "gears run exit status $STATUS"
grep -q "^frames: 20," stdout.txt || fail "the gears run did not draw 20 frames"
[[ $(log_count "data/parquet.tga") -eq 0 ]] || fail "the gears start built the dominoes scene"
expect_orderly_end

# A screenshot that cannot be written fails the run, with the reason on stderr.
run_to_end --scene gears --frames 5 --screenshot no-such-folder/shot.png
[[ $STATUS -eq 1 ]] || fail "an unwritable screenshot gave exit status $STATUS, not 1"
grep -qF "could not save the screenshot no-such-folder/shot.png" stderr.txt ||
  fail "an unwritable screenshot printed no reason"
expect_orderly_end

# Another dominoes layout from the start.
run_to_end --scene dominoes --variant 4 --frames 10
[[ $STATUS -eq 0 ]] || fail "triangle layout exit status $STATUS"
[[ $(log_count "Texture loaded    : dice/three.bmp") -eq 1 ]] || fail "the dominoes scene did not load"
expect_orderly_end

# "setup" as the last word still shows the setup dialog even after options; nobody answers it,
# so it gets Escape (EXIT) and the session ends with nothing started.
PELLIX_MODAL_TIMEOUT_MS=300 run_to_end --frames 10 setup
[[ $STATUS -eq 0 ]] || fail "setup run exit status $STATUS"
expect_log_banners_only
echo "ok"
