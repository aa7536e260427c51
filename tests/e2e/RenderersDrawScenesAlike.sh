#!/usr/bin/env bash
# Every scene the program lists, drawn at the same frame by the OpenGL and the Direct3D renderer,
# gives the same picture within the tolerance below. The physics runs in fixed steps, so frame N
# shows the same bodies in both runs. Lighting is off: the two renderers' forms of a light's
# direction light some faces from opposite sides, a difference the program has by design.
#
# Tolerance (pellix-png-compare): a mean channel difference of at most 2 (of 255) and at most
# 0.5% of the pixels visibly different (a channel apart by more than 64); a missing ring of
# dominoes or a mirrored texture is well above that. What remains are edge
# pixels of rasterisation, texture filtering (the Direct3D renderer filters its textures linearly
# between mip levels), the sphere-mapped reflections of the two devices and the frames-per-second
# figure, which is the one thing that legitimately changes between two runs of a scene whose
# physics repeats itself. A scene that steps its world by the real clock shows a different moment
# at frame N in every run, and the two renderers draw at different speeds, so their frames N lie
# further apart in time than two runs of one renderer: such a scene may differ by four times its
# own run-to-run difference (a second OpenGL run) plus the tolerance, and at least by a mean of 8
# with 4% of the pixels visibly different (the swinging chain net lands there on a quiet machine).
source "$(dirname "$0")/demo_helpers.bash"
COMPARE="$PELLIX_BIN_DIR/pellix-png-compare"
MAX_MEAN=2
MAX_DIFFERING=0.005

run_to_end --help
scenes=$(awk '/^scenes:/ { listed = 1; next } listed && /^  [a-z]/ { print $1 }' stdout.txt)
[[ -n "$scenes" ]] || fail "--help lists no scenes"

# Draws frame 40 of a scene with a renderer into FILE.
shoot() {
  local scene=$1 renderer=$2 file=$3
  rm -f log.txt
  run_to_end --scene "$scene" --renderer "$renderer" --unlit --unlocked --frames 40 --screenshot "$file"
  [[ $STATUS -eq 0 && -f "$file" ]] || fail "$scene with $renderer: status $STATUS"
}

# Reads the difference of two screenshots into MEAN and DIFFERING.
difference() {
  read -r _ _ _ MEAN _ DIFFERING < <("$COMPARE" "$1" "$2") || fail "$1 and $2 cannot be compared"
}

# True when the difference is within the tolerance above the given baseline.
within() {
  awk -v m="$MEAN" -v d="$DIFFERING" -v bm="$1" -v bd="$2" -v mm="$MAX_MEAN" -v md="$MAX_DIFFERING" \
    'BEGIN { exit !(m <= bm + mm && d <= bd + md) }'
}
RUN_TO_RUN_FACTOR=4
MOVING_SCENE_MEAN=8
MOVING_SCENE_DIFFERING=0.04

for scene in $scenes; do
  shoot "$scene" gl "$scene-gl.png"
  shoot "$scene" d3d "$scene-d3d.png"
  difference "$scene-gl.png" "$scene-d3d.png"
  echo "$scene: mean difference $MEAN, visibly different pixels $DIFFERING"
  within 0 0 && continue
  # A scene whose bodies do not land in the same places from run to run is held to its own
  # run-to-run difference: a second OpenGL run gives the baseline.
  mean=$MEAN differing=$DIFFERING
  shoot "$scene" gl "$scene-gl2.png"
  difference "$scene-gl.png" "$scene-gl2.png"
  echo "$scene: two OpenGL runs differ by $MEAN, visibly $DIFFERING"
  baseMean=$(awk -v m="$MEAN" -v f="$RUN_TO_RUN_FACTOR" -v floor="$MOVING_SCENE_MEAN" \
    'BEGIN { b = m * f; print (b > floor ? b : floor) }')
  baseDiffering=$(awk -v d="$DIFFERING" -v f="$RUN_TO_RUN_FACTOR" -v floor="$MOVING_SCENE_DIFFERING" \
    'BEGIN { b = d * f; print (b > floor ? b : floor) }')
  MEAN=$mean DIFFERING=$differing
  within "$baseMean" "$baseDiffering" ||
    fail "$scene: the renderers' pictures differ (mean $mean, visibly different $differing)"
done
echo "ok"
