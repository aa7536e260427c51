#pragma once

#include "physics/dynamics/BodyShape.h"

class PhysicsWorld;
class RigidBody;

// An immovable box a scene stands its bodies on (full sizes, centre position).
struct GroundBox {
  float sizeX, sizeY, sizeZ;
  float x, y, z;
  float frictionLimit = BodyShape::kDefaultFrictionLimit;
  float restitution = BodyShape::kDefaultRestitution;
};

RigidBody* AddGroundBox(PhysicsWorld& world, const GroundBox& ground);
