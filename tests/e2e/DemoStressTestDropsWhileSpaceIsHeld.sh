#!/usr/bin/env bash
# The stress test shows its pen and drops a body every frame while Space is held, but none while
# "No Rendering" is checked (it then draws nothing either).
source "$(dirname "$0")/demo_helpers.bash"

# Screenshot of the whole screen into the file.
shoot() {
  "$X11TOOL" screenshot "$1" || fail "cannot take a screenshot"
  [[ -n "${KEEP_SHOTS:-}" ]] && cp "$1" "$KEEP_SHOTS/"
  return 0
}

# Share of visibly differing pixels between two screenshots, in thousandths, into DIFFERING.
differing() {
  local line share
  line=$("$PELLIX_BIN_DIR/pellix-png-compare" "$1" "$2") || fail "cannot compare $1 and $2"
  share=$(awk '{print $6}' <<<"$line")
  DIFFERING=$(awk -v s="$share" 'BEGIN {printf "%d", s * 1000}')
}

# Counts the bright pixels of the overlay's "%d Objects" line (90 pixels up from the bottom of
# the window) into OBJECTS_TEXT: the text changes with the count.
probe_objects_line() {
  probe "$1" $((WX + 8)) $((WY + WH - 108)) $((WX + 200)) $((WY + WH - 89))
  OBJECTS_TEXT=$PROBE_BRIGHT
}

# Counts the pixels of the middle of the 3D view of the screenshot (probe).
probe_middle() {
  probe "$1" $((WX + WW / 4)) $((WY + 19 + WH / 4)) $((WX + WW * 3 / 4)) $((WY + WH * 3 / 4))
}

# Takes screenshots into the file until the middle of the view is mostly of the kind (warm or
# dark), for up to twenty seconds: a loaded machine may draw only a few frames a second.
wait_for_view() {
  local file=$1 kind=$2
  for _ in $(seq 40); do
    shoot "$file"
    probe_middle "$file"
    [[ $kind == warm && $PROBE_WARM -gt $((PROBE_PIXELS * 8 / 10)) ]] && return 0
    [[ $kind == dark && $PROBE_DARK -gt $((PROBE_PIXELS * 9 / 10)) ]] && return 0
    sleep 0.5
  done
  fail "the view never turned $kind ($file)"
}

start_program --scene stress
main=$(wait_for_window "Pellix Physics Demos")
read -r WX WY WW WH < <(window_geometry "$main")
xdotool windowfocus --sync "$main"
wait_for_log_count "Texture loaded    : data/envmap.jpg" 1
# The stone pen fills the view; the count reads 0.
wait_for_view empty.png warm
probe_objects_line empty.png
none=$OBJECTS_TEXT
[[ $none -gt 20 ]] || fail "no \"0 Objects\" line ($none bright pixels)"

# "No Rendering": the scene steps its world but draws nothing, and Space drops nothing.
choose $OPTIONS_X $OPTIONS_ITEM_X $NO_RENDERING_ROW
wait_for_view blank.png dark
press_key "$main" space 1.5
choose $OPTIONS_X $OPTIONS_ITEM_X $NO_RENDERING_ROW
wait_for_view after.png warm
sleep 1
shoot after.png
differing empty.png after.png
echo "stress: Space with No Rendering changed $DIFFERING of 1000 pixels"
[[ $DIFFERING -lt 5 ]] || fail "bodies were dropped with No Rendering ($DIFFERING of 1000 pixels)"
probe_objects_line after.png
[[ $OBJECTS_TEXT -eq $none ]] || fail "the object count changed with No Rendering"

# Space held with rendering on: a random body drops every frame (they fall from high above the
# view, as slowly as the frames come), and the count goes up.
press_key "$main" space 1.5
for _ in $(seq 20); do
  shoot dropped.png
  probe_objects_line dropped.png
  [[ $OBJECTS_TEXT -ne $none ]] && break
  sleep 0.5
done
echo "stress: objects line $none bright pixels before Space, $OBJECTS_TEXT after"
[[ $OBJECTS_TEXT -ne $none ]] || fail "Space dropped no bodies (the count still reads 0)"

press_key "$main" Escape 1.5
wait_for_exit
expect_orderly_end
echo "ok"
