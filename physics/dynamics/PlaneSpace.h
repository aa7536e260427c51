#pragma once

#include "physics/dynamics/Vec3.h"

// Two directions perpendicular to the unit vector n and to each other, unit within the accuracy
// of the fast inverse square root.
void PlaneSpace(const Vec3& n, Vec3& p, Vec3& q);
