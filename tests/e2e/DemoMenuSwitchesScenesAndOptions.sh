#!/usr/bin/env bash
# The menu bar of the running program: choosing a scene switches to it (the sound subsystem is
# shut down and started once per switch) and moves the check mark to that item; option items
# toggle and keep their own marks; Help > About shows the About box until OK; Escape ends the
# session with an orderly log.
source "$(dirname "$0")/demo_helpers.bash"

# The menu bar's geometry (Dear ImGui's built-in font): popup rows 17 pixels apart below the
# 19-pixel bar, and the column where each popup draws its check marks.
BAR_Y=9
DEMO_X=15
OPTIONS_X=80
HELP_X=134
ROW0_Y=34
ROW_STEP=17
DEMO_ITEM_X=40
DEMO_CHECK_X=106
OPTIONS_ITEM_X=100
OPTIONS_CHECK_X=178
DOMINOES_ITEM_X=140
DOMINOES_CHECK_X=189
GEARS_ROW=1
WIREFRAME_ROW=2

start_program
main=$(wait_for_window "Pellix Physics Demos")
read -r WX WY _ _ < <(window_geometry "$main")
xdotool windowfocus --sync "$main"
wait_for_log_count "Texture loaded    : dice/six.bmp" 1

row_y() { echo $((WY + ROW0_Y + ROW_STEP * $1)); }

# Opens a popup of the bar by its header.
open_popup() {
  xdotool mousemove $((WX + $1)) $((WY + BAR_Y))
  sleep 0.2
  xdotool click 1
  sleep 0.5
}

close_popup() {
  open_popup "$1"
}

# Whether the popup row shows a check mark at column x: dark pixels on the light popup.
is_checked() {
  local x=$((WX + $1)) y
  y=$(row_y "$2")
  "$X11TOOL" screenshot screen.png || fail "cannot take a screenshot"
  probe screen.png $((x - 7)) $((y - 6)) $((x + 7)) $((y + 6))
  [[ $PROBE_DARK -gt 8 ]]
}

expect_marks() {
  local header=$1 column=$2 row expected
  shift 2
  open_popup "$header"
  row=0
  for expected in "$@"; do
    if is_checked "$column" "$row"; then
      [[ $expected == 1 ]] || fail "row $row of the popup at $header is checked"
    else
      [[ $expected == 0 ]] || fail "row $row of the popup at $header is not checked"
    fi
    row=$((row + 1))
  done
  close_popup "$header"
}

choose() {
  open_popup "$1"
  xdotool mousemove $((WX + $2)) "$(row_y "$3")"
  sleep 0.3
  xdotool click 1
  sleep 0.5
}

choose_dominoes_layout() {
  open_popup $DEMO_X
  xdotool mousemove $((WX + DEMO_ITEM_X)) "$(row_y 0)"
  sleep 0.5
  xdotool mousemove $((WX + DOMINOES_ITEM_X)) "$(row_y 0)"
  sleep 0.3
  xdotool mousemove $((WX + DOMINOES_ITEM_X)) "$(row_y $(($1 - 1)))"
  sleep 0.3
  xdotool click 1
  sleep 0.5
}

switches() {
  log_count "DirectSound subsystem successfully ShutDown"
}

# At the start: Lighting, Texturing and Lock Frame rate checked; the dominoes run "Scene 1".
expect_marks $OPTIONS_X $OPTIONS_CHECK_X 1 1 0 0 1
open_popup $DEMO_X
xdotool mousemove $((WX + DEMO_ITEM_X)) "$(row_y 0)"
sleep 0.5
is_checked $DOMINOES_CHECK_X 0 || fail "'Scene 1' of the dominoes is not checked at the start"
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
xdotool mousemove $((WX + DEMO_ITEM_X)) "$(row_y 0)"
sleep 0.5
is_checked $DOMINOES_CHECK_X 1 || fail "'Scene 2' of the dominoes is not checked"
is_checked $DOMINOES_CHECK_X 0 && fail "'Scene 1' of the dominoes is still checked"
close_popup $DEMO_X

# "WireFrame" again toggles it off.
choose $OPTIONS_X $OPTIONS_ITEM_X $WIREFRAME_ROW
expect_marks $OPTIONS_X $OPTIONS_CHECK_X 1 1 0 0 1

# "About" shows dialog 103 until Enter presses its OK; the program then goes on.
choose $HELP_X $((HELP_X + 10)) 0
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
