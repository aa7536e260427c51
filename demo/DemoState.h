#pragma once

#include <cstdint>

#include "demo/DemoScene.h"
#include "render/Camera.h"

// The demo application's process-wide state: the scene table and the active scene, the menu's
// options and the orbit camera.

// The scenes' numbers in the table.
enum SceneNumber {
  kEmptyScene0,
  kEmptyScene1,
  kDominoesScene,
  kGearsScene,
  kBridgeScene,
  kStressTestScene,
  kDestructionScene,
  kSquashScene,
  kChainScene,
  kCarScene,
  kConvexScene,
  kSceneCount
};

extern DemoScene SceneTable[kSceneCount];
// The callbacks of the active scene (a copy of its table entry).
extern DemoScene CurrentSceneCallbacks;
extern int CurrentScene;
// 1 runs the scenes normally; 0 makes the dominoes, gears and stress-test scenes build, run and
// draw nothing.
extern int SceneMode;

extern bool LightingEnabled;
extern bool TexturingEnabled;
extern bool WireframeEnabled;
// The scenes still step their physics but draw nothing.
extern bool RenderingDisabled;
extern bool FrameRateLocked;
// The menu item whose check mark the next command removes.
extern std::uint16_t LastCommand;

// The orbit camera: it turns under the right mouse button and keeps CameraDistance from its
// target, CameraTarget (or the dominoes ball while that scene runs).
extern Camera g_Camera;
extern float CameraDistance;
extern float CameraTarget[3];

// Fills the table from the scene descriptors.
void FillSceneTable();
// Shuts the active scene down, gives the next one a fresh music system and a reset camera, and
// initialises it.
void SwitchScene(int scene);
// Rebuilds the active scene in the other mode, keeping camera and music system.
void SetSceneMode(int mode);
