# Steps shared by the demo application's end-to-end scripts, on top of e2e_common.sh (sourced,
# not a test of its own).
source "$(dirname "${BASH_SOURCE[0]}")/e2e_common.sh"

PROBE="$PELLIX_BIN_DIR/pellix-png-probe"

# A stored settings.ini for a windowed 800 x 600 OpenGL session: the setup dialog is skipped.
write_settings 0 1 800 600 32

# Runs the program to its end with the given options; its exit code in STATUS.
run_to_end() {
  STATUS=0
  timeout 90 "$PROGRAM" "$@" > stdout.txt 2> stderr.txt || STATUS=$?
}

# A screenshot of the whole screen; KEEP_SHOTS=DIR keeps a copy.
shot() {
  "$X11TOOL" screenshot "$1" || fail "cannot take a screenshot"
  if [[ -n "${KEEP_SHOTS:-}" ]]; then cp "$1" "$KEEP_SHOTS/$1"; fi
}

# The share of the pixels two screenshots show visibly differently, in thousandths.
differing_thousandths() {
  local line
  line=$("$PELLIX_BIN_DIR/pellix-png-compare" "$1" "$2") || fail "cannot compare $1 and $2"
  awk '{printf "%d", $6 * 1000}' <<<"$line"
}

# A left click at (x, y) on the screen as a hand makes it: the button down for a few frames, so
# that the frame's polled button state sees it.
click_held() {
  xdotool mousemove "$1" "$2"
  sleep 0.3
  xdotool mousedown 1
  sleep "$(scaled 0.15)"
  xdotool mouseup 1
  sleep 0.5
}

log_count() {
  grep -cF -- "$1" log.txt || true
}

# Waits up to twenty seconds until log.txt holds at least count lines with the text.
wait_for_log_count() {
  local text=$1 count=$2
  for _ in $(seq 200); do
    [[ $(log_count "$text") -ge $count ]] && return 0
    sleep 0.1
  done
  fail "log.txt never held $count lines '$text'"
}

# log.txt holds these lines in this order (other lines between them).
expect_log_in_order() {
  local line=0 found text
  for text in "$@"; do
    found=$(tail -n +$((line + 1)) log.txt | grep -nF -m 1 -- "$text" | cut -d: -f1 || true)
    [[ -n "$found" ]] || fail "log.txt lacks '$text' after line $line"
    line=$((line + found))
  done
}

# The log ends with the renderer's shutdown lines and the closing banner.
expect_orderly_end() {
  expect_log_closed
  [[ $(tail -6 log.txt | head -3 | tr '\n' '|') == "OpenGL ShutDown|Main Window Destroyed|Graphics Window Destroyed|" ]] ||
    fail "the renderer's shutdown lines do not close the log"
}

# Counts kinds of pixels of a PNG in a rectangle (tests/e2e/PngProbe.cpp) into PROBE_WIDTH,
# PROBE_HEIGHT, PROBE_PIXELS, PROBE_BRIGHT, PROBE_PALE, PROBE_WARM, PROBE_DARK and PROBE_YELLOW.
probe() {
  local line
  line=$("$PROBE" "$@") || fail "cannot probe $1"
  read -r _ PROBE_WIDTH _ PROBE_HEIGHT _ PROBE_PIXELS _ PROBE_BRIGHT _ PROBE_PALE _ PROBE_WARM \
    _ PROBE_DARK _ PROBE_YELLOW <<<"$line"
}

# An 800 x 600 screenshot of the dominoes rings: the parquet floor, the pieces, the instruction
# lines at the lower left, the logo in the top right corner over the black sky.
expect_domino_rings_screenshot() {
  local shot=$1
  [[ -f "$shot" ]] || fail "no screenshot"
  probe "$shot"
  [[ $PROBE_WIDTH -eq 800 && $PROBE_HEIGHT -eq 600 ]] || fail "screenshot ${PROBE_WIDTH}x$PROBE_HEIGHT"
  probe "$shot" 500 420 650 540
  [[ $PROBE_WARM -gt $((PROBE_PIXELS * 95 / 100)) && $PROBE_PALE -eq 0 ]] ||
    fail "no parquet floor ($PROBE_WARM warm, $PROBE_PALE pale pixels)"
  probe "$shot" 325 280 475 400
  [[ $PROBE_PALE -gt 1000 ]] || fail "no domino pieces in the middle ($PROBE_PALE pale pixels)"
  probe "$shot" 10 430 330 575
  [[ $PROBE_BRIGHT -gt 800 ]] || fail "no instruction lines ($PROBE_BRIGHT bright pixels)"
  probe "$shot" 600 0 800 100
  [[ $((PROBE_PIXELS - PROBE_DARK)) -gt 2000 ]] || fail "no logo in the top right corner"
  probe "$shot" 0 0 500 120
  [[ $PROBE_DARK -eq $PROBE_PIXELS ]] || fail "the sky is not the black background"
}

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
SUBMENU_ITEM_X=140
DOMINOES_CHECK_X=189
# The menu's rows as the program describes its menu 101 (--print-menu: popup, row, command and
# text per item), so that the scripts follow the scenes' rows wherever they are.
MENU_DESCRIPTION=$("$PROGRAM" --print-menu) || fail "the program printed no menu description"
menu_row() {
  local row
  row=$(awk -F'\t' -v popup="$1" -v text="$2" '$1 == popup && $4 == text {print $2; exit}' \
    <<<"$MENU_DESCRIPTION")
  [[ -n "$row" ]] || fail "no item '$2' in the $1 popup"
  echo "$row"
}
# The command an item posts, from the same description.
menu_command() {
  local id
  id=$(awk -F'\t' -v popup="$1" -v text="$2" '$1 == popup && $4 == text {print $3; exit}' \
    <<<"$MENU_DESCRIPTION")
  [[ -n "$id" && "$id" != 0 ]] || fail "no command for '$2' in the $1 popup"
  echo "$id"
}
DOMINOES_ROW=$(menu_row Demo Dominoes)
GEARS_ROW=$(menu_row Demo Gears)
BRIDGE_ROW=$(menu_row Demo Bridge)
DESTRUCTION_ROW=$(menu_row Demo Destruction)
CHAIN_ROW=$(menu_row Demo Chain)
CONVEX_ROW=$(menu_row Demo Convex)
EXIT_ROW=$(menu_row Demo Exit)
WIREFRAME_ROW=$(menu_row Options WireFrame)
NO_RENDERING_ROW=$(menu_row Options "No Rendering")

# WX and WY: the main window's position on the screen (window_geometry).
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

# Chooses item (1 = the first) of the submenu that opens from the given row of the Demo popup;
# the submenu's rows start level with that row.
choose_demo_submenu_item() {
  local parent_row=$1 item=$2
  open_popup $DEMO_X
  xdotool mousemove $((WX + DEMO_ITEM_X)) "$(row_y "$parent_row")"
  sleep 0.5
  xdotool mousemove $((WX + SUBMENU_ITEM_X)) "$(row_y "$parent_row")"
  sleep 0.3
  xdotool mousemove $((WX + SUBMENU_ITEM_X)) "$(row_y $((parent_row + item - 1)))"
  sleep 0.3
  xdotool click 1
  sleep 0.5
}

choose_dominoes_layout() {
  choose_demo_submenu_item $DOMINOES_ROW "$1"
}

# Takes a screenshot and counts the warm pixels (brick, wood) of the 3D view into WARM, the
# logo's corner left out; grass, the cleared background and the overlay text are not warm.
# Needs WX, WY, WW and WH (window_geometry). KEEP_SHOTS=DIR keeps a copy named NAME.png.
scene_warmth() {
  local logo_left=$((WW * 3 / 4)) logo_bottom=$((19 + (WH - 19) / 6))
  "$X11TOOL" screenshot screen.png || fail "cannot take a screenshot"
  [[ -n "${KEEP_SHOTS:-}" ]] && cp screen.png "$KEEP_SHOTS/$1.png"
  probe screen.png "$WX" $((WY + 19)) $((WX + logo_left)) $((WY + WH))
  WARM=$PROBE_WARM
  probe screen.png $((WX + logo_left)) $((WY + logo_bottom)) $((WX + WW)) $((WY + WH))
  WARM=$((WARM + PROBE_WARM))
}

# The Simulation popup: its header after Help, the column of its items and of its check marks,
# and its rows.
SIMULATION_X=190
SIMULATION_ITEM_X=200
SIMULATION_CHECK_X=329
PAUSE_ROW=$(menu_row Simulation "Pause (F5)")
STATISTICS_ROW=$(menu_row Simulation "Statistics (F4)")
RECORD_VIDEO_ROW=$(menu_row Simulation "Record Video (F3)")
