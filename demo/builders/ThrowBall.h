#pragma once

#include "physics/dynamics/Vec3.h"

class RigidBody;

// Puts the ball ten units in front of the eye, at rest, and launches it along forward with a
// force scaled by its density.
void ThrowBall(RigidBody& ball, const Vec3& eye, const Vec3& forward, float density);
