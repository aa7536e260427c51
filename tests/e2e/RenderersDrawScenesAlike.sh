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
# figure, which is the one thing that legitimately changes between two runs.
source "$(dirname "$0")/demo_helpers.bash"
COMPARE="$PELLIX_BIN_DIR/pellix-png-compare"
MAX_MEAN=2
MAX_DIFFERING=0.005

run_to_end --help
scenes=$(awk '/^scenes:/ { listed = 1; next } listed && /^  [a-z]/ { print $1 }' stdout.txt)
[[ -n "$scenes" ]] || fail "--help lists no scenes"

for scene in $scenes; do
  for renderer in gl d3d; do
    rm -f log.txt
    run_to_end --scene "$scene" --renderer "$renderer" --unlit --unlocked --frames 40 \
      --screenshot "$scene-$renderer.png"
    [[ $STATUS -eq 0 && -f "$scene-$renderer.png" ]] || fail "$scene with $renderer: status $STATUS"
  done
  read -r _ _ _ mean _ differing < <("$COMPARE" "$scene-gl.png" "$scene-d3d.png") ||
    fail "$scene: the screenshots cannot be compared"
  echo "$scene: mean difference $mean, visibly different pixels $differing"
  awk -v m="$mean" -v d="$differing" -v mm="$MAX_MEAN" -v md="$MAX_DIFFERING" \
    'BEGIN { exit !(m <= mm && d <= md) }' ||
    fail "$scene: the renderers' pictures differ (mean $mean, visibly different $differing)"
done
echo "ok"
