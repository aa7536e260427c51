#pragma once

#include <vector>

#include "demo/builders/BrickLayouts.h"

class PhysicsWorld;
class RigidBody;

// The destruction scene's physical constants.
namespace destruction {
constexpr float kBrickDensity = 0.01f;
constexpr float kBrickMass = brick::kLength * brick::kHeight * brick::kWidth * kBrickDensity;
constexpr float kRestitution = 0.1f;
constexpr float kFrictionLimit = 1500.0f;
constexpr float kGroundSize = 1000.0f;
constexpr float kGroundHeight = 10.0f;
constexpr float kBallRadius = 2.5f;
constexpr float kBallDensity = 0.001f;
constexpr float kBallMass = kBallRadius * kBallRadius * kBallRadius * 4.1887902f * kBallDensity;
constexpr float kWalkerMass = 1.0f;
constexpr float kWalkerRadius = 10.0f;
constexpr float kWalkerStart = 100.0f;  // on all three axes
constexpr float kBallParkingZ = -5000.0f;
}  // namespace destruction

// What survives scene switches: the brick count the layout grows towards and the variant built
// last. A different variant starts again from one brick.
struct BrickGrowth {
  int TargetBrickCount = 1;
  int LastBuiltVariant = 0;
};

// One build's bricks: the layout and one body per entry, in the same order.
struct BrickStructure {
  std::vector<BrickPlacement> layout;
  std::vector<RigidBody*> bricks;
  bool BuildComplete = false;
};

// Lays the variant's layout out again up to the target count and brings the bodies in line with
// it: missing bricks are created, surplus ones (the last built) destroyed, the rest left where
// they are. When the layout stops growing, the target snaps back to the bricks placed and the
// build counts as complete.
void RebuildBricks(PhysicsWorld& world, BrickGrowth& growth, BrickStructure& structure,
                   int variant);

// One brick body at the placement, with the scene's brick mass and materials.
RigidBody* AddBrick(PhysicsWorld& world, const BrickPlacement& placement);

// The scene's bodies besides the bricks.
struct DestructionBodies {
  RigidBody* ground = nullptr;
  RigidBody* ball = nullptr;    // parked far away until thrown
  RigidBody* walker = nullptr;  // the first-person view's invisible body
};

// The scene's start, in its order: the ground, the first rebuild of the bricks, the ball and
// the walker.
DestructionBodies BuildDestructionWorld(PhysicsWorld& world, BrickGrowth& growth,
                                        BrickStructure& structure, int variant);

// The ground box the bricks stand on (its top face at y = 0).
RigidBody* AddDestructionGround(PhysicsWorld& world);

// Bricks more than a unit away from their layout position.
int CountMovedBricks(const BrickStructure& structure);
