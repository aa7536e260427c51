#!/usr/bin/env bash
# Choosing "DirectX 9" (and 800 x 600) in the setup dialog starts the Direct3D renderer: its
# start-up and shutdown lines frame the session, and its screenshot of the dominoes scene shows
# the floor, the pieces, the overlay text and the logo.
source "$(dirname "$0")/demo_helpers.bash"
rm -f settings.ini

start_program --frames 90 --screenshot shot.png
dialog=$(wait_for_window "Halvern 3D engine")
read -r x y width height < <(window_geometry "$dialog")
# "800 x 600" at (117, 33) and "DirectX 9" at (109, 88) in dialog units (1.75 x 1.625 px: the dialog font's 7-pixel letters, 13-pixel lines).
click_at $((x + 117 * 7 / 4 + 5)) $((y + 33 * 13 / 8 + 6))
click_at $((x + 109 * 7 / 4 + 5)) $((y + 88 * 13 / 8 + 6))
press_key "$dialog" Return
wait_for_exit

expect_log_in_order \
  "Starting new Halvern engine session at" \
  "Graphics Window Created" \
  "Initializing DirectXGraphics SubSystem" \
  "Main direct3D interface is Valid" \
  "hardware vertex processing" \
  "Vertex shader version : " \
  "Pixel  shader version : " \
  "Main direct3D device is Valid" \
  "DirectXGraphics SubSystem successfully initialized" \
  "DirectSound subsystem successfully Initialized" \
  "DirectInput subsystem Successfully Initialized" \
  "DirectInput subsystem Successfully ShutDown" \
  "DirectSound subsystem successfully ShutDown" \
  "DirectXGraphics SubSystem successfully ShutDown" \
  "Graphics Window Destroyed"
expect_log_closed
[[ $(tail -5 log.txt | head -2 | tr '\n' '|') == "DirectXGraphics SubSystem successfully ShutDown|Graphics Window Destroyed|" ]] ||
  fail "the renderer's shutdown lines do not close the log"
[[ $(log_count "OpenGL") -eq 0 ]] || fail "the OpenGL renderer ran"

expect_domino_rings_screenshot shot.png
echo "ok"
