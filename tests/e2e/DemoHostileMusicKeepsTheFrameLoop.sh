#!/usr/bin/env bash
# Music files that once froze the program, each put in place of the dominoes scene's looping
# track: the scene reaches its frames, the frame loop ends when they are drawn, the music stops
# and the log is complete; the synthesiser prints nothing on the terminal. One of them also
# plays as the destruction scene's one-shot piece, and two of them stop at a scene switch and
# at the menu's Exit.
source "$(dirname "$0")/demo_helpers.bash"

HOSTILE="$PELLIX_BIN_DIR/pellix-hostile-midi"

# A data folder of our own: every generated file, the music file under test in place of one.
rm data
mkdir data
for file in "$PELLIX_RUN_DIR"/data/*; do ln -s "$file" "data/$(basename "$file")"; done

play_hostile() {
  local kind=$1 scene=$2 music=$3
  rm -f "data/$music" log.txt
  "$HOSTILE" "$kind" "data/$music" || fail "cannot write the $kind file"
  run_to_end --scene "$scene" --frames 30 --stats
  [[ $STATUS -eq 0 ]] || fail "$kind as the $scene music: exit status $STATUS"
  grep -q "^frames: 30," stdout.txt || fail "$kind as the $scene music: 30 frames were not drawn"
  expect_orderly_end
  expect_log_in_order "DirectSound subsystem successfully Initialized" \
    "DirectSound subsystem successfully ShutDown" "OpenGL ShutDown"
  [[ ! -s stderr.txt ]] || fail "$kind as the $scene music printed: $(head -c 300 stderr.txt)"
}

for kind in tracks-65535 notes-10mb end-only tracks-128 notes-30kb chord-1000; do
  play_hostile "$kind" dominoes mozart_50.mid
  if [[ $kind == end-only ]]; then
    [[ $(log_count "played cut") -eq 0 ]] || fail "the end-only file was logged as cut"
  else
    [[ $(log_count "Music file data/mozart_50.mid asks too much of the synthesiser: played cut") -eq 1 ]] ||
      fail "the $kind file was not logged once as cut"
  fi
done
play_hostile tracks-65535 destruction never_on_sunday.mid

# Files that froze the program when their music stopped: at a switch to another scene from the
# menu, and at the menu's Exit.
for kind in notes-30kb tracks-128; do
  rm -f "data/mozart_50.mid" log.txt
  "$HOSTILE" "$kind" data/mozart_50.mid || fail "cannot write the $kind file"
  run_to_end --scene dominoes --command "$(menu_command Demo Gears)" --frames 30 --stats
  [[ $STATUS -eq 0 ]] || fail "$kind, switching to gears: exit status $STATUS"
  grep -q "^frames: 30," stdout.txt || fail "$kind, switching to gears: 30 frames were not drawn"
  expect_orderly_end
  rm -f log.txt
  run_to_end --scene dominoes --command "$(menu_command Demo Exit)"
  [[ $STATUS -eq 0 ]] || fail "$kind, the menu's Exit: exit status $STATUS"
  expect_orderly_end
  expect_log_in_order "DirectSound subsystem successfully ShutDown" "OpenGL ShutDown"
done
echo "ok"
