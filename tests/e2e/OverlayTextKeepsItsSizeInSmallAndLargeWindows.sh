#!/usr/bin/env bash
# The overlay's letters in a 500 x 400 and in a 1280 x 1000 window, with each renderer: the
# dominoes' line "Press Space to make the ball jump" (33 characters at y = 30) has 16-pixel cells
# in the small window and 22-pixel cells in the large one, the pen moving half a cell, so its ink
# ends where those sizes put it, with no letter piled on its neighbour nor run past the line.
source "$(dirname "$0")/demo_helpers.bash"

# Bright pixels of the line's band (y 30 to 50 from the bottom) between two columns.
bright_in_band() {
  probe "$1" "$3" $(($2 - 50)) "$4" $(($2 - 30))
  echo "$PROBE_BRIGHT"
}

for renderer in 0 1; do
  for size in "500 400 16" "1280 1000 22"; do
    read -r width height cell <<<"$size"
    write_settings "$renderer" 1 "$width" "$height" 32
    run_to_end --frames 30 --screenshot shot.png
    [[ $STATUS -eq 0 ]] || fail "exit status $STATUS"
    probe shot.png
    [[ "$PROBE_WIDTH x $PROBE_HEIGHT" == "$width x $height" ]] ||
      fail "screenshot $PROBE_WIDTH x $PROBE_HEIGHT"
    # The last letter's cell starts 32 half cells after the first; its ink is the cell's middle
    # half.
    last=$((10 + 32 * cell / 2))
    first_ink=$(bright_in_band shot.png "$height" $((10 + cell / 4 - 1)) $((10 + cell * 3 / 4 + 1)))
    last_ink=$(bright_in_band shot.png "$height" $((last + cell / 4 - 1)) $((last + cell * 3 / 4 + 1)))
    beyond=$(bright_in_band shot.png "$height" $((last + cell * 3 / 4 + 3)) $((last + cell * 4)))
    label="renderer $renderer, $width x $height"
    [[ $first_ink -gt 5 ]] || fail "$label: no ink where the line starts ($first_ink)"
    [[ $last_ink -gt 5 ]] || fail "$label: no ink where the line should end ($last_ink)"
    [[ $beyond -eq 0 ]] || fail "$label: ink past the line's end ($beyond)"
  done
done
echo "ok"
