/*
 * Lays out a zig-zag row of gears and the balls that fall on it, and builds both as bodies.
 * MakeGearLayout works out plain records of centres and teeth; BuildGearBodies turns each record
 * into an anchor, a gear and a hinge, then adds the balls. GearBallStart serves both the first
 * placement and ReturnFallenBall, so a returned ball goes back to exactly where it began.
 */
#include "demo/builders/GearTrain.h"

#include <cmath>

#include "physics/dynamics/PhysicsWorld.h"

namespace {

constexpr float kTwoPi = 6.2831853f;
// Gear pitch s: hub plus one tooth length.
constexpr float kPitch = gears::kHubOffset + gears::kToothSizeX;
constexpr float kSpacingX = 1.5f * kPitch * 0.8f;
constexpr float kOddDrop = 1.2f * kPitch;
constexpr float kRowStart = 1.5f * kPitch * gears::kGearCount * 0.5f;
constexpr float kRowShift = 150.0f;
constexpr float kBallSpacing = 40.0f;

// Gear 0 sits at x = 105 - 150 = -45, y = 0; gear 1 at x = -28.2, y = -16.8.
Vec3 GearCentre(int i) {
  return Vec3((kSpacingX * static_cast<float>(i) + kRowStart) - kRowShift,
              -static_cast<float>(i % 2) * kOddDrop, 0.0f);
}

RigidBody* AddGear(PhysicsWorld& world, const GearRecord& record) {
  const Vec3& c = record.centre;
  RigidBody* anchor = world.m_Bodies.CreateBody();
  anchor->AddSphere(-1.0f, gears::kAnchorRadius);
  anchor->SetPosition(c.x, c.y, c.z);

  RigidBody* gear = world.m_Bodies.CreateBody();
  for (const GearTooth& tooth : record.teeth) {
    BodyShape* shape = gear->AddBox(gears::kToothMass, tooth.sizeX, tooth.sizeY, tooth.sizeZ);
    shape->SetLocalPosition(tooth.x, tooth.y, tooth.z);
    shape->Rotate(0.0f, 0.0f, 1.0f, tooth.angle);
    shape->SetRestitution(gears::kToothRestitution);
    shape->SetFrictionLimit(gears::kToothFrictionLimit);
  }
  gear->SetPosition(c.x, c.y, c.z);
  world.m_Solver.CreateHingeJoint(anchor, gear, c.x, c.y, c.z, 0.0f, 0.0f, 1.0f);
  return gear;
}

}  // namespace

std::vector<GearRecord> MakeGearLayout(int teethCount) {
  std::vector<GearRecord> layout(gears::kGearCount);
  for (int i = 0; i < gears::kGearCount; ++i) {
    GearRecord& record = layout[i];
    record.centre = GearCentre(i);
    // k stops short of teethCount, so no tooth lands on the first one again after a full turn.
    // With a count of zero the loop does not run and nothing is divided by it.
    for (int k = 0; k < teethCount; ++k) {
      const float t = kTwoPi * static_cast<float>(k) / static_cast<float>(teethCount);
      record.teeth.push_back({gears::kToothRadius * std::cos(t), gears::kToothRadius * std::sin(t),
                              0.0f, gears::kToothSizeX, gears::kToothSizeY, gears::kToothSizeZ, t});
    }
  }
  return layout;
}

Vec3 GearBallStart(int j) {
  // x is 105 - 11 - 150 = -56, and y runs from 40 for ball 0 to 600 for ball 14.
  return Vec3(kRowStart - gears::kToothRadius - kRowShift, kBallSpacing * static_cast<float>(j + 1),
              0.0f);
}

GearBodies BuildGearBodies(PhysicsWorld& world, const std::vector<GearRecord>& layout) {
  GearBodies bodies;
  for (const GearRecord& record : layout) bodies.gears.push_back(AddGear(world, record));
  for (int j = 0; j < gears::kBallCount; ++j) {
    RigidBody* ball = world.m_Bodies.CreateBody();
    ball->AddSphere(gears::kBallMass, gears::kBallRadius);
    const Vec3 start = GearBallStart(j);
    ball->SetPosition(start.x, start.y, start.z);
    bodies.balls.push_back(ball);
  }
  return bodies;
}

bool ReturnFallenBall(RigidBody& ball, int j) {
  float x, y, z;
  ball.GetPosition(x, y, z);
  // A ball at exactly -10 is left alone, as is one whose height is not a number.
  if (!(y < gears::kFallenHeight)) return false;
  const Vec3 start = GearBallStart(j);
  ball.SetPosition(start.x, start.y, start.z);
  ball.SetLinearVelocity(0.0f, 0.0f, 0.0f);
  return true;
}
