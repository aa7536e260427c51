#!/usr/bin/env bash
# "Convex" shows its hulls on the grass, moving, and keeps drawing with "No Rendering".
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

# Counts the pixels of the middle of the 3D view of the screenshot (probe).
probe_middle() {
  probe "$1" $((WX + WW / 4)) $((WY + 19 + WH / 4)) $((WX + WW * 3 / 4)) $((WY + WH * 3 / 4))
}

start_program
main=$(wait_for_window "Pellix Physics Demos")
read -r WX WY WW WH < <(window_geometry "$main")
xdotool windowfocus --sync "$main"
wait_for_log_count "Texture loaded    : dice/six.bmp" 1

# "Convex": the hulls fall onto the grass, drawn and moving even with "No Rendering" checked.
choose $DEMO_X $DEMO_ITEM_X $CONVEX_ROW
wait_for_log_count "Texture loaded    : data/ggfol.jpg" 1
choose $OPTIONS_X $OPTIONS_ITEM_X $NO_RENDERING_ROW
shoot convex.png
probe_middle convex.png
echo "convex: $PROBE_DARK dark of $PROBE_PIXELS"
[[ $PROBE_DARK -lt $((PROBE_PIXELS / 2)) ]] || fail "Convex draws nothing with No Rendering"
sleep 1
shoot convex_later.png
differing convex.png convex_later.png
echo "convex: $DIFFERING of 1000 pixels changed in a second"
[[ $DIFFERING -gt 2 ]] || fail "the hulls do not move ($DIFFERING of 1000 pixels)"

press_key "$main" Escape 1.5
wait_for_exit
expect_orderly_end
echo "ok"
