#pragma once

class SceneHost;

// The orbit camera's part of a frame: turning the host's camera under the right mouse button
// (pitch kept between straight down and slightly down), zooming with the wheel while the window
// is active (never nearer than 1), and placing the eye m_CameraDistance behind the target along
// the view.
void UpdateOrbitCamera(SceneHost& host, bool windowActive);
