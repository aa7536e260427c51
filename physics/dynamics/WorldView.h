#pragma once

#include <vector>

#include "physics/collision/GeometryKind.h"
#include "physics/dynamics/Constraint.h"
#include "physics/dynamics/StepRecord.h"
#include "physics/dynamics/Vec3.h"

class Geometry;
class PhysicsWorld;
class RigidBody;

struct BodyView {
  const RigidBody* body;
  int id;
  Vec3 position;
  float rotation[9];  // row-major world rotation
  float boundRadius;  // of the bounding sphere about position
  bool asleep;
  bool immovable;
  int island;  // index into the recorded islands, -1 for none
};

struct ShapeView {
  int bodyId;
  const Geometry* geometry;
  GeometryKind kind;
  Vec3 position;
  float rotation[9];
  float boundRadius;
};

struct JointView {
  Constraint::Kind kind;
  int body1Id;
  int body2Id;
  // The shared anchor as each body carries it; they part when the joint is strained.
  Vec3 anchor1;
  Vec3 anchor2;
  // Unit world directions: the hinge axis; or the wheel axis and the steering axis.
  Vec3 axes[2];
  int axisCount;
};

struct WorldCounts {
  int bodies = 0;
  int awake = 0;
  int asleep = 0;     // movable bodies at rest
  int immovable = 0;  // neither awake nor asleep
  int contacts = 0;
  int islands = 0;
  int joints = 0;
  int solverPasses = 0;       // the most any island ran in the last step
  int solverPassesTotal = 0;  // over all islands of the last step
  bool recorded = false;      // contacts, islands and passes are known only from a recorded step
};

// Read-only view of a world for debug drawing and statistics. Bodies, shapes and joints are read
// as they are now; contacts, islands and solver passes come from the world's record of its last
// step, kept only after PhysicsWorld::EnableStepRecord, so a world nobody inspects pays nothing.
class WorldView {
 public:
  explicit WorldView(const PhysicsWorld& world) : m_World(world) {}

  std::vector<BodyView> GetBodies() const;
  std::vector<ShapeView> GetShapes() const;
  std::vector<JointView> GetJoints() const;
  // The last step's contacts: its transient ones from the record, the persistent ones as their
  // islands hold them. Empty while the world keeps no record.
  std::vector<ContactRecord> GetContacts() const;
  const std::vector<IslandRecord>& GetIslands() const;
  WorldCounts GetCounts() const;

 private:
  const PhysicsWorld& m_World;
};
