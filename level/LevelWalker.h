#pragma once

#include "platform/Keyboard.h"
#include "render/Camera.h"
#include "render/Math3D.h"

class BspMap;

// A first-person viewer that walks a level: a sphere of radius 20 that looks with the mouse,
// moves with the keys, steps up ledges, slides along walls and falls.
class LevelWalker {
 public:
  LevelWalker();

  // Stands at the map's first start location, facing its angle (the origin, yaw 0, when it has
  // none).
  void Attach(BspMap* map);
  // One frame of looking and moving at `speed` units per key held, as isHeld tells (the caller's
  // record of the frame's keys).
  void Move(float speed, bool (*isHeld)(platform::Key));
  // Lifts the eye, slides along the motion and drops back: how ledges are climbed.
  bool TryStep(const Vector3& motion);
  // Moves from `start` along the motion, sliding along what it hits.
  bool SlideMove(const Vector3& start, Vector3 motion);

  Camera m_Camera;
  BspMap* m_Map = nullptr;
  float m_FallSpeed = 0.0f;
  // The mouse's motion turns the view only while this is set.
  bool m_MouseTurns = true;
};
