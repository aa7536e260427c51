#pragma once

class Camera;

// The scene mode: run builds, steps and draws the scenes; idle makes some of them build and draw
// nothing.
constexpr int kSceneModeIdle = 0;
constexpr int kSceneModeRun = 1;

// One demo scene: six callbacks over the scene's own module state, any of which may be empty
// (then skipped). The mode is 1 for a normal run; 0 makes some scenes build and draw nothing.
struct DemoScene {
  void (*Init)(int mode);
  void (*Shutdown)(int mode);
  // Steps the scene's physics and, unless rendering is disabled, draws it.
  void (*Tick)(float dt, int mode, bool renderingDisabled);
  void (*HandleInput)(int mode);
  // Copies the frame's camera for picking and aiming.
  void (*SetCamera)(const Camera& camera);
  // Draws the scene's instruction lines inside the 2D overlay.
  void (*DrawOverlay)();
};
