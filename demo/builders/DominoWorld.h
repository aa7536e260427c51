#pragma once

#include <vector>

#include "demo/builders/DominoLayouts.h"

class PhysicsWorld;
class RigidBody;

// The dominoes scene's physical constants.
namespace domino {
constexpr float kWidth = 1.5f;
constexpr float kHeight = 3.0f;
constexpr float kThickness = 0.375f;
constexpr float kDensity = 0.1f;
constexpr float kMass = kWidth * kHeight * kThickness * kDensity;
constexpr float kRestitution = 0.8f;
constexpr float kFrictionLimit = 1.0f;
constexpr float kGroundSize = 150.0f;
constexpr float kGroundHeight = 10.0f;
constexpr float kGroundFrictionLimit = 100000.0f;
constexpr float kBallRadius = 1.0f;
constexpr float kBallFrictionLimit = 100000.0f;
}  // namespace domino

// The bodies of a dominoes build; the pieces in layout order.
struct DominoBodies {
  RigidBody* ground = nullptr;
  std::vector<RigidBody*> pieces;
  RigidBody* ball = nullptr;
};

// Builds the ground, the layout's pieces and the ball (at the layout's ball start) into world.
DominoBodies BuildDominoBodies(PhysicsWorld& world, const DominoLayout& layout);

// Pieces whose long axis has tilted more than about ten degrees away from the vertical.
int CountToppledPieces(const std::vector<RigidBody*>& pieces);
