#pragma once

#include <vector>

#include "physics/dynamics/Vec3.h"

class HingeJoint;
class PhysicsWorld;
class RigidBody;

// The bridge's shape, kept across scene switches and changed from the keyboard. The joints lie
// on an arc of a circle; the bridge is the arc's point reflection through the origin.
struct BridgeSettings {
  int PlankCount = 10;  // at least 1
  float ArcRadius = 80.0f;
  Vec3 ArcCentre{0.0f, 80.0f, 0.0f};
  float startDegrees = 250.0f;
  float endDegrees = 290.0f;
};

// The plank constants.
namespace bridge {
constexpr float kPlankLength = 5.0f;  // along the bridge
constexpr float kPlankThickness = 1.4f;
constexpr float kPlankWidth = 35.0f;  // across the bridge
constexpr float kPlankDensity = 0.01f;
constexpr float kPlankMass = kPlankLength * kPlankThickness * kPlankWidth * kPlankDensity;
constexpr float kRestitution = 0.1f;
constexpr float kFrictionLimit = 0.1f;
}  // namespace bridge

// A point on the arc and its angle (radians) about the arc's centre.
struct ArcPoint {
  float x, y, z, angle;
};

// PlankCount + 1 points, evenly spaced in angle from the start angle to the end angle.
std::vector<ArcPoint> MakeArcPoints(const BridgeSettings& settings);

// One bridge build: the immovable anchor the end hinges hold on to, the planks in order from the
// start of the arc, the hinges (the two to the anchor first and last) and the arc.
struct BridgeBodies {
  RigidBody* anchor = nullptr;
  std::vector<RigidBody*> planks;
  std::vector<HingeJoint*> hinges;
  std::vector<ArcPoint> arc;
};

// Builds the bridge of the settings into the world (made with the bridge's world settings).
BridgeBodies BuildBridge(PhysicsWorld& world, const BridgeSettings& settings);

// How far apart the two anchor points of the worst hinge have drifted: 0 while the bridge holds.
float WidestHingeGap(const BridgeBodies& bridge);

// The bridge keys, already filtered by the window being active.
struct BridgeKeys {
  bool numpadPlus = false;
  bool numpadMinus = false;
  bool insert = false;
  bool del = false;
};

// Each held key changes the settings once: + and - move the centre and the radius together by 1
// (so the arc's lowest point stays), Insert and Delete add and remove a plank and move them by 9.
// Returns whether anything changed, that is whether the bridge must be rebuilt.
bool ApplyBridgeKeys(BridgeSettings& settings, const BridgeKeys& keys);

// Whether any of the keys is held: the bridge then stands still.
bool AnyBridgeKeyHeld(const BridgeKeys& keys);
