#!/usr/bin/env bash
# The menu bar of the running program: choosing a scene switches to it (the sound subsystem is
# shut down and started once per switch) and moves the check mark to that item; option items
# toggle and keep their own marks; Help > About shows the About box until OK; Escape ends the
# session with an orderly log.
source "$(dirname "$0")/demo_helpers.bash"

start_program
main=$(wait_for_window "Pellix Physics Demos")
read -r WX WY _ _ < <(window_geometry "$main")
xdotool windowfocus --sync "$main"
wait_for_log_count "Texture loaded    : dice/six.bmp" 1

switches() {
  log_count "DirectSound subsystem successfully ShutDown"
}

# At the start: Lighting, Texturing and Lock Frame rate checked; the dominoes run "Scene 1".
expect_marks $OPTIONS_X $OPTIONS_CHECK_X 1 1 0 0 1
open_popup $DEMO_X
xdotool mousemove $((WX + DEMO_ITEM_X)) "$(row_y "$DOMINOES_ROW")"
sleep 0.5
is_checked $DOMINOES_CHECK_X $((DOMINOES_ROW + $(menu_row Demo/Dominoes "Scene 1"))) || fail "'Scene 1' of the dominoes is not checked at the start"
close_popup $DEMO_X

# "Gears": one more shutdown and start of the sound subsystem; the mark moves to "Gears".
before=$(switches)
choose $DEMO_X $DEMO_ITEM_X $GEARS_ROW
wait_for_log_count "DirectSound subsystem successfully ShutDown" $((before + 1))
wait_for_log_count "DirectSound subsystem successfully Initialized" $((before + 2))
open_popup $DEMO_X
is_checked $DEMO_CHECK_X $GEARS_ROW || fail "'Gears' is not checked after choosing it"
close_popup $DEMO_X

# "WireFrame" toggles on: its mark appears, the other options keep theirs, and the last command
# is now WireFrame, so "Gears" loses its mark.
choose $OPTIONS_X $OPTIONS_ITEM_X $WIREFRAME_ROW
expect_marks $OPTIONS_X $OPTIONS_CHECK_X 1 1 1 0 1
open_popup $DEMO_X
is_checked $DEMO_CHECK_X $GEARS_ROW && fail "'Gears' kept its mark after an option command"
close_popup $DEMO_X
[[ $(switches) -eq $((before + 1)) ]] || fail "an option command switched the scene"

# "Scene 2" of the dominoes: one more switch, the rows layout is built.
choose_dominoes_layout 2
wait_for_log_count "DirectSound subsystem successfully ShutDown" $((before + 2))
wait_for_log_count "Texture loaded    : data/parquet.tga" 2
open_popup $DEMO_X
xdotool mousemove $((WX + DEMO_ITEM_X)) "$(row_y "$DOMINOES_ROW")"
sleep 0.5
is_checked $DOMINOES_CHECK_X $((DOMINOES_ROW + $(menu_row Demo/Dominoes "Scene 2"))) || fail "'Scene 2' of the dominoes is not checked"
is_checked $DOMINOES_CHECK_X 0 && fail "'Scene 1' of the dominoes is still checked"
close_popup $DEMO_X

# "WireFrame" again toggles it off.
choose $OPTIONS_X $OPTIONS_ITEM_X $WIREFRAME_ROW
expect_marks $OPTIONS_X $OPTIONS_CHECK_X 1 1 0 0 1

# "About" shows dialog 103 until Enter presses its OK; the program then goes on.
choose $HELP_X $((HELP_X + 10)) "$(menu_row Help About)"
about=$(wait_for_window "About Pellix Physics Demos")
press_key "$about" Return
for _ in $(seq 50); do
  xdotool search --name "^About Pellix Physics Demos\$" > /dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --name "^About Pellix Physics Demos\$" > /dev/null 2>&1 && fail "OK left the About box open"
kill -0 "$PROGRAM_PID" || fail "the program ended with the About box"
xdotool windowfocus --sync "$main"

# Escape while the window is active ends the session.
press_key "$main" Escape
wait_for_exit
expect_orderly_end
[[ $(log_count "DirectSound subsystem successfully Initialized") -eq $((before + 3)) ]] ||
  fail "the sound subsystem did not start exactly once per switch"
echo "ok"
