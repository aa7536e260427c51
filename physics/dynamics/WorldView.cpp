/*
 * Builds by-value snapshots of a world for display by walking its bodies, the solver's islands
 * and, when there is one, the step record. Joints and persistent contacts are found by filtering
 * each island's linked list on the constraint kind, while transient contacts and island membership
 * can only come from the record. GetCounts is built on the other getters, so its totals agree with
 * the lists they return. The views carry raw pointers to bodies and geometry, which stay usable
 * only as long as the world keeps those objects.
 */
#include "physics/dynamics/WorldView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "physics/collision/Geometry.h"
#include "physics/dynamics/ContactConstraint.h"
#include "physics/dynamics/Hinge2Joint.h"
#include "physics/dynamics/HingeJoint.h"
#include "physics/dynamics/Island.h"
#include "physics/dynamics/Matrix3.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

// GetIslands returns a reference, so it needs an empty list that outlives the call when there is
// no record.
const std::vector<IslandRecord> kNoIslands;

// A zero vector comes back unchanged, which avoids dividing by zero; callers then get a zero
// direction.
Vec3 Unit(const Vec3& v) {
  const float lengthSq = LengthSq(v);
  return lengthSq > 0.0f ? v * (1.0f / std::sqrt(lengthSq)) : v;
}

Vec3 WorldPoint(const RigidBody& body, const Vec3& local) {
  return body.m_Position + Mat3Transform(body.m_Rotation, local);
}

// The joint must be a hinge or a steerable wheel, because any kind but kHinge is cast to
// Hinge2Joint; GetJoints filters for this. Axes are turned by body1's rotation only, so they
// follow that body when the joint is strained.
JointView InspectJoint(const Joint& joint) {
  JointView view{};
  view.kind = static_cast<Constraint::Kind>(joint.m_Kind);
  view.body1Id = joint.m_Body1->m_Id;
  view.body2Id = joint.m_Body2->m_Id;
  view.anchor1 = WorldPoint(*joint.m_Body1, joint.m_Anchor1);
  view.anchor2 = WorldPoint(*joint.m_Body2, joint.m_Anchor2);
  const float* rotation = joint.m_Body1->m_Rotation;
  if (joint.m_Kind == Constraint::kHinge) {
    const auto& hinge = static_cast<const HingeJoint&>(joint);
    view.axes[0] = Unit(Mat3Transform(rotation, hinge.m_Axis1));
    view.axisCount = 1;
  } else {
    const auto& wheel = static_cast<const Hinge2Joint&>(joint);
    view.axes[0] = Unit(Mat3Transform(rotation, wheel.m_WheelAxis));
    view.axes[1] = Unit(Mat3Transform(rotation, wheel.m_SteerAxis));
    view.axisCount = 2;
  }
  return view;
}

}  // namespace

std::vector<BodyView> WorldView::GetBodies() const {
  const StepRecord* record = m_World.GetStepRecord();
  std::vector<BodyView> views;
  views.reserve(m_World.m_Bodies.GetBodies().size());
  for (const RigidBody* body : m_World.m_Bodies.GetBodies()) {
    BodyView view{};
    view.body = body;
    view.id = body->m_Id;
    view.position = body->m_Position;
    std::memcpy(view.rotation, body->m_Rotation, sizeof view.rotation);
    view.boundRadius = body->m_BoundRadius;
    view.immovable = body->IsImmovable();
    // An immovable body is never shown as asleep, which matches the order of the tests in
    // GetCounts.
    view.asleep = !view.immovable && body->IsAsleep();
    view.island = record != nullptr ? record->GetIslandOf(body->m_Id) : -1;
    views.push_back(view);
  }
  return views;
}

std::vector<ShapeView> WorldView::GetShapes() const {
  std::vector<ShapeView> views;
  for (const RigidBody* body : m_World.m_Bodies.GetBodies()) {
    for (const BodyShape* shape : body->m_Shapes) {
      ShapeView view{};
      view.bodyId = body->m_Id;
      view.geometry = shape->m_Geometry;
      view.kind = shape->m_Geometry->GetKind();
      view.position = shape->m_WorldPosition;
      std::memcpy(view.rotation, shape->m_WorldRotation, sizeof view.rotation);
      view.boundRadius = shape->m_Geometry->GetBoundingRadius();
      views.push_back(view);
    }
  }
  return views;
}

std::vector<JointView> WorldView::GetJoints() const {
  std::vector<JointView> views;
  // Joints are persistent constraints, so they stay in their islands between steps.
  for (const Island* island : m_World.m_Solver.GetIslands()) {
    for (const Constraint* k = island->m_Persistent.Front(); k != nullptr; k = k->m_Next) {
      if (k->m_Kind == Constraint::kHinge || k->m_Kind == Constraint::kSteerableWheel) {
        views.push_back(InspectJoint(static_cast<const Joint&>(*k)));
      }
    }
  }
  return views;
}

std::vector<ContactRecord> WorldView::GetContacts() const {
  const StepRecord* record = m_World.GetStepRecord();
  if (record == nullptr) return {};
  // This is a copy, so appending the persistent contacts leaves the record itself untouched.
  std::vector<ContactRecord> contacts = record->GetTransientContacts();
  // The solve dropped the persistent contacts marked dead; those left are the ones it solved or
  // that rest in sleeping islands.
  for (const Island* island : m_World.m_Solver.GetIslands()) {
    for (const Constraint* k = island->m_Persistent.Front(); k != nullptr; k = k->m_Next) {
      if (k->m_Kind == Constraint::kContact && !k->m_Dead) {
        contacts.push_back(MakeContactRecord(static_cast<const ContactConstraint&>(*k)));
      }
    }
  }
  return contacts;
}

const std::vector<IslandRecord>& WorldView::GetIslands() const {
  const StepRecord* record = m_World.GetStepRecord();
  return record != nullptr ? record->GetIslands() : kNoIslands;
}

WorldCounts WorldView::GetCounts() const {
  WorldCounts counts;
  for (const RigidBody* body : m_World.m_Bodies.GetBodies()) {
    ++counts.bodies;
    if (body->IsImmovable()) {
      ++counts.immovable;
    } else if (body->IsAsleep()) {
      ++counts.asleep;
    } else {
      ++counts.awake;
    }
  }
  counts.joints = static_cast<int>(GetJoints().size());
  const StepRecord* record = m_World.GetStepRecord();
  // A record that has not yet seen a step counts as none: recorded stays false and the step
  // figures stay 0, though bodies and joints are already filled in.
  if (record == nullptr || record->GetStepCount() == 0) return counts;
  counts.recorded = true;
  counts.contacts = static_cast<int>(GetContacts().size());
  counts.islands = static_cast<int>(record->GetIslands().size());
  for (const IslandRecord& island : record->GetIslands()) {
    // Islands that ran 4, 0 and 7 passes give a maximum of 7 and a total of 11; the sleeping one
    // adds nothing.
    counts.solverPasses = std::max(counts.solverPasses, island.passes);
    counts.solverPassesTotal += island.passes;
  }
  return counts;
}
