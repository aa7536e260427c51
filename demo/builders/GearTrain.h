#pragma once

#include <vector>

#include "physics/dynamics/Vec3.h"

class PhysicsWorld;
class RigidBody;

// The gears scene's physical constants.
namespace gears {
constexpr int kGearCount = 10;
constexpr int kStartTeeth = 10;
constexpr int kMinTeeth = 2;
constexpr int kMaxTeeth = 8;
constexpr float kToothSizeX = 6.0f;
constexpr float kToothSizeY = 2.5f;
constexpr float kToothSizeZ = 20.0f;
constexpr float kToothDensity = 0.01f;
constexpr float kToothMass = kToothSizeX * kToothSizeY * kToothSizeZ * kToothDensity;
constexpr float kToothRestitution = 0.2f;
constexpr float kToothFrictionLimit = 0.0f;
constexpr float kHubOffset = 8.0f;
// A tooth's centre lies half a tooth length outside the hub.
constexpr float kToothRadius = kToothSizeX * 0.5f + kHubOffset;
constexpr float kAnchorRadius = 0.001f;
constexpr int kBallCount = 15;
constexpr float kBallRadius = 2.0f;
constexpr float kBallMass = kBallRadius * kBallRadius * kBallRadius * 4.1887902f;
// Balls below this height have fallen past the gears; Space puts them back.
constexpr float kFallenHeight = -10.0f;
}  // namespace gears

// One tooth of a gear: centre relative to the gear centre, full sizes and turn about z.
struct GearTooth {
  float x, y, z;
  float sizeX, sizeY, sizeZ;
  float angle;
};

struct GearRecord {
  Vec3 centre;
  std::vector<GearTooth> teeth;
};

// The ten gears of the zig-zag row, each with teethCount teeth evenly round it.
std::vector<GearRecord> MakeGearLayout(int teethCount);

// Where ball j (0-based) starts: above the left flank of the first gear, 40 units apart.
Vec3 GearBallStart(int j);

struct GearBodies {
  std::vector<RigidBody*> gears;
  std::vector<RigidBody*> balls;
};

// Each gear on a hinge about z to an immovable anchor at its centre, then the balls at their
// starts. A gear is its teeth alone.
GearBodies BuildGearBodies(PhysicsWorld& world, const std::vector<GearRecord>& layout);

// Puts ball j back at its start, at rest, if it has fallen below the gears; true if it did.
bool ReturnFallenBall(RigidBody& ball, int j);
