/*
 * Turns bridge settings into hinged planks and measures how far the hinges have come apart. Arc
 * points i and i + 1 span plank i, and each point carries one hinge, the end ones tied to an
 * immovable body. Arc points stay unreflected, so anything placed in the world from them must go
 * through Reflected first. The key functions change the settings alone; the bodies follow once
 * BuildBridge runs again.
 */
#include "demo/builders/BridgeBuilder.h"

#include <algorithm>
#include <cmath>

#include "physics/dynamics/Matrix3.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

constexpr float kRadiansPerDegree = 0.0174532925f;
constexpr float kQuarterTurn = 1.570796325f;
constexpr float kAnchorRadius = 0.0001f;
// Keeps the anchor's tiny sphere far from the planks; its hinges still sit at the bridge ends.
constexpr float kAnchorHeight = 20000.0f;
constexpr float kLengthStep = 1.0f;
constexpr float kPlankStep = 9.0f;

// The bridge is the arc turned half way round the origin.
Vec3 Reflected(const ArcPoint& p) {
  return {-p.x, -p.y, -p.z};
}

RigidBody* AddPlank(PhysicsWorld& world, const ArcPoint& from, const ArcPoint& to) {
  RigidBody* plank = world.m_Bodies.CreateBody();
  BodyShape* shape = plank->AddBox(bridge::kPlankMass, bridge::kPlankLength,
                                   bridge::kPlankThickness, bridge::kPlankWidth);
  // The chord's middle, just off the arc. Default points lie 2 * 80 * sin(2 degrees) = 5.58 apart,
  // leaving about 0.58 between planks of length 5. The half turn keeps the tangent's direction, so
  // unreflected angles serve below: 250 and 254 degrees give 252 + 90 = 342.
  const Vec3 middle = (Reflected(from) + Reflected(to)) * 0.5f;
  plank->SetPosition(middle.x, middle.y, middle.z);
  shape->SetRestitution(bridge::kRestitution);
  shape->SetFrictionLimit(bridge::kFrictionLimit);
  // Lengthwise along the arc's tangent at the plank's middle.
  plank->Rotate(0.0f, 0.0f, 1.0f, (from.angle + to.angle) / 2.0f + kQuarterTurn);
  return plank;
}

HingeJoint* AddHinge(PhysicsWorld& world, RigidBody* first, RigidBody* second, const ArcPoint& at) {
  const Vec3 anchor = Reflected(at);
  return world.m_Solver.CreateHingeJoint(first, second, anchor.x, anchor.y, anchor.z, 0.0f, 0.0f,
                                         1.0f);
}

// A point given in the body's frame, in world coordinates.
Vec3 ToWorldPoint(const RigidBody& body, const Vec3& local) {
  Vec3 p;
  body.GetPosition(p.x, p.y, p.z);
  return p + Mat3Transform(body.GetRotation(), local);
}

}  // namespace

std::vector<ArcPoint> MakeArcPoints(const BridgeSettings& settings) {
  // One plank at least, so that the step does not divide by zero and two points exist.
  const int planks = std::max(settings.PlankCount, 1);
  const float step = (settings.endDegrees - settings.startDegrees) / planks;
  std::vector<ArcPoint> points;
  points.reserve(planks + 1);
  // Angles by index, not by summing steps: the end point is never lost to rounding.
  for (int i = 0; i <= planks; ++i) {
    const float r = (settings.startDegrees + step * i) * kRadiansPerDegree;
    points.push_back({std::cos(r) * settings.ArcRadius + settings.ArcCentre.x,
                      std::sin(r) * settings.ArcRadius + settings.ArcCentre.y, settings.ArcCentre.z,
                      r});
  }
  return points;
}

BridgeBodies BuildBridge(PhysicsWorld& world, const BridgeSettings& settings) {
  BridgeBodies bridge;
  bridge.arc = MakeArcPoints(settings);
  bridge.anchor = world.m_Bodies.CreateBody();
  bridge.anchor->AddSphere(-1.0f, kAnchorRadius);
  bridge.anchor->SetPosition(0.0f, kAnchorHeight, 0.0f);

  const std::vector<ArcPoint>& arc = bridge.arc;
  const size_t last = arc.size() - 1;
  for (size_t i = 0; i < last; ++i) {
    RigidBody* plank = AddPlank(world, arc[i], arc[i + 1]);
    // The new plank is pushed last, so back() is still its neighbour here. Ten planks get eleven
    // hinges, and a single plank gets both end hinges.
    RigidBody* previous = i == 0 ? nullptr : bridge.planks.back();
    bridge.hinges.push_back(previous ? AddHinge(world, previous, plank, arc[i])
                                     : AddHinge(world, plank, bridge.anchor, arc[i]));
    if (i + 1 == last) bridge.hinges.push_back(AddHinge(world, plank, bridge.anchor, arc[last]));
    bridge.planks.push_back(plank);
  }
  return bridge;
}

float WidestHingeGap(const BridgeBodies& bridge) {
  float widest = 0.0f;
  for (const HingeJoint* hinge : bridge.hinges) {
    // The two anchors are stored in different body frames and can be compared only once both are
    // in world coordinates.
    const Vec3 first = ToWorldPoint(*hinge->m_Body1, hinge->m_Anchor1);
    const Vec3 second = ToWorldPoint(*hinge->m_Body2, hinge->m_Anchor2);
    widest = std::max(widest, std::sqrt(LengthSq(first - second)));
  }
  return widest;
}

bool ApplyBridgeKeys(BridgeSettings& settings, const BridgeKeys& keys) {
  if (keys.numpadPlus) {
    settings.ArcCentre.y += kLengthStep;
    settings.ArcRadius += kLengthStep;
  }
  if (keys.numpadMinus) {
    settings.ArcCentre.y -= kLengthStep;
    settings.ArcRadius -= kLengthStep;
  }
  // Nine more units of radius lengthen the default 40 degree arc by about 6.3, room for a plank
  // and its gap: 10 planks at radius 80 become 11 at 89, with about 5.6 of arc per plank in both
  // cases.
  if (keys.insert) {
    ++settings.PlankCount;
    settings.ArcCentre.y += kPlankStep;
    settings.ArcRadius += kPlankStep;
  }
  if (keys.del) {
    settings.PlankCount = std::max(settings.PlankCount - 1, 1);
    settings.ArcCentre.y -= kPlankStep;
    settings.ArcRadius -= kPlankStep;
  }
  return AnyBridgeKeyHeld(keys);
}

bool AnyBridgeKeyHeld(const BridgeKeys& keys) {
  return keys.numpadPlus || keys.numpadMinus || keys.insert || keys.del;
}
