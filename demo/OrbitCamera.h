#pragma once

// The orbit camera's part of a frame: turning under the right mouse button (pitch kept between
// straight down and slightly down), zooming with the wheel while the window is active (never
// nearer than 1), and placing the eye CameraDistance behind the target along the view.
void UpdateOrbitCamera(bool windowActive);
