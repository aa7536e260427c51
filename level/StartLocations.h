#pragma once

#include <vector>

#include "level/Entity.h"
#include "render/Math3D.h"

// Where a walker may begin, and which way it faces (a camera yaw, radians).
struct StartLocation {
  Vector3 m_Origin;
  float m_Yaw = 0.0f;
};

// The deathmatch starts with an origin; when a level has none, its single-player starts, then its
// team starts, as the levels' own game would fall back.
std::vector<StartLocation> StartLocationsOf(const std::vector<Entity>& entities);

// The camera yaw that looks along a level's "angle" (degrees about the file's up axis, 0 along +x).
float YawOfAngle(float degrees);
