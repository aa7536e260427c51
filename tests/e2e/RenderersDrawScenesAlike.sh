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
# at frame N in every run, and the two renderers draw at different speeds (far apart under the
# sanitizers): such a scene is drawn a second time with its world paused at the start, where both
# renderers see the same bodies, and held to the same tolerance there.
source "$(dirname "$0")/demo_helpers.bash"
COMPARE="$PELLIX_BIN_DIR/pellix-png-compare"
MAX_MEAN=2
MAX_DIFFERING=0.005

run_to_end --help
scenes=$(awk '/^scenes:/ { listed = 1; next } listed && /^  [a-z]/ { print $1 }' stdout.txt)
[[ -n "$scenes" ]] || fail "--help lists no scenes"

# Draws frame 40 of a scene with a renderer into FILE; further options follow the file.
shoot() {
  local scene=$1 renderer=$2 file=$3
  shift 3
  rm -f log.txt
  run_to_end --scene "$scene" --renderer "$renderer" --unlit --unlocked --frames 40 --screenshot "$file" "$@"
  [[ $STATUS -eq 0 && -f "$file" ]] || fail "$scene with $renderer: status $STATUS"
}

# Reads the difference of two screenshots into MEAN and DIFFERING.
difference() {
  read -r _ _ _ MEAN _ DIFFERING < <("$COMPARE" "$1" "$2") || fail "$1 and $2 cannot be compared"
}

# True when the difference is within the tolerance.
within_tolerance() {
  awk -v m="$MEAN" -v d="$DIFFERING" -v mm="$MAX_MEAN" -v md="$MAX_DIFFERING" \
    'BEGIN { exit !(m <= mm && d <= md) }'
}

# Shoots a scene with both renderers and compares the pictures; further options go to both runs.
compare_renderers() {
  local scene=$1 label=$2
  shift 2
  shoot "$scene" gl "$scene-$label-gl.png" "$@"
  shoot "$scene" d3d "$scene-$label-d3d.png" "$@"
  difference "$scene-$label-gl.png" "$scene-$label-d3d.png"
  echo "$scene ($label): mean difference $MEAN, visibly different pixels $DIFFERING"
}

for scene in $scenes; do
  compare_renderers "$scene" running
  within_tolerance && continue
  compare_renderers "$scene" paused --paused
  within_tolerance || fail "$scene: the renderers' pictures differ (mean $MEAN, visibly different $DIFFERING)"
done
echo "ok"
