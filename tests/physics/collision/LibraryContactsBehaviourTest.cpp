#include <algorithm>
#include <cmath>
#include <ostream>

#include "physics/collision/CollisionFixture.h"

namespace {

// The world's own test for a body at rest: no coordinate moves more than this in one step.
constexpr float kQuietStep = 0.001f;

// Bodies whose contacts come from the collision library, dropped and left to settle.
class LibraryContactsBehaviourTest : public CollisionFixture {
 protected:
  // Steps the world and returns the largest per-step movement of the body over the last
  // watchedSteps steps.
  float SettleAndMeasureDrift(RigidBody* body, int steps, int watchedSteps) {
    StepN(steps - watchedSteps);
    float drift = 0.0f;
    for (int i = 0; i < watchedSteps; ++i) {
      const Vec3 before = PositionOf(body);
      StepN(1);
      drift = std::max(drift, std::sqrt(LengthSq(PositionOf(body) - before)));
    }
    return drift;
  }

  static float Uprightness(const RigidBody* body) {
    return body->GetRotation()[4];  // the y component of the body's own y axis
  }
};

struct DropCase {
  const char* name;
  bool hull;  // otherwise a cylinder
};

// Names the case in failure messages.
void PrintTo(const DropCase& c, std::ostream* os) {
  *os << c.name;
}

class DropOnGroundBoxTest : public LibraryContactsBehaviourTest,
                            public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropOnGroundBoxTest, ComesToRestUprightWithoutJitter) {
  // As in the convex scene: bodies never sleep, so only contacts can hold them still.
  m_World->SetSleepingEnabled(false);
  m_World->SetSolverIterations(50);
  CreateFloor();
  BodyShape* shape = GetParam().hull ? HullCubeShape(1.0f, {0.3f, 1.5f, -0.2f})
                                     : CylinderShape(0.5f, 1.0f, {0.3f, 1.5f, -0.2f});
  RigidBody* body = shape->GetBody();
  const float drift = SettleAndMeasureDrift(body, 400, 100);
  EXPECT_LT(drift, kQuietStep) << "still moving after four seconds";
  EXPECT_GT(Uprightness(body), 0.999f);
  // Half the height, plus the collision margin the library keeps around a hull.
  EXPECT_NEAR(PositionOf(body).y, 0.5f, 0.06f);
  EXPECT_NEAR(PositionOf(body).x, 0.3f, 0.05f);
  EXPECT_NEAR(PositionOf(body).z, -0.2f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, DropOnGroundBoxTest,
                         ::testing::Values(DropCase{"Cylinder", false}, DropCase{"Hull", true}),
                         [](const ::testing::TestParamInfo<DropCase>& info) {
                           return info.param.name;
                         });

enum class Dropped { Sphere, Box, Hull };

struct MeshFloorCase {
  const char* name;
  Dropped kind;
  bool floorFirst;  // decides which shape the pair search passes first
};

// Names the case in failure messages.
void PrintTo(const MeshFloorCase& c, std::ostream* os) {
  *os << c.name;
}

class DropOnMeshFloorTest : public LibraryContactsBehaviourTest,
                            public ::testing::WithParamInterface<MeshFloorCase> {
 protected:
  BodyShape* Drop(Dropped kind, const Vec3& at) {
    switch (kind) {
      case Dropped::Sphere:
        return SphereShape(0.5f, at);
      case Dropped::Box:
        return CubeShape(at);
      case Dropped::Hull:
        return HullCubeShape(1.0f, at);
    }
    return nullptr;
  }
};

TEST_P(DropOnMeshFloorTest, ComesToRestOnTheFloor) {
  const MeshFloorCase& c = GetParam();
  // As in the level scene: a mesh's bounding radius is 0, so every pair is tested.
  m_World->SetSleepingEnabled(false);
  if (c.floorFirst) MeshFloorShape(5.0f, 5);
  RigidBody* body = Drop(c.kind, {0.7f, 1.5f, -1.3f})->GetBody();
  if (!c.floorFirst) MeshFloorShape(5.0f, 5);
  const float drift = SettleAndMeasureDrift(body, 400, 100);
  EXPECT_LT(drift, kQuietStep);
  EXPECT_NEAR(PositionOf(body).y, 0.5f, 0.06f);
  EXPECT_NEAR(PositionOf(body).x, 0.7f, 0.05f);
  EXPECT_NEAR(PositionOf(body).z, -1.3f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, DropOnMeshFloorTest,
                         ::testing::Values(MeshFloorCase{"SphereFloorFirst", Dropped::Sphere, true},
                                           MeshFloorCase{"SphereFloorLast", Dropped::Sphere, false},
                                           MeshFloorCase{"BoxFloorFirst", Dropped::Box, true},
                                           MeshFloorCase{"BoxFloorLast", Dropped::Box, false},
                                           MeshFloorCase{"HullFloorFirst", Dropped::Hull, true},
                                           MeshFloorCase{"HullFloorLast", Dropped::Hull, false}),
                         [](const ::testing::TestParamInfo<MeshFloorCase>& info) {
                           return info.param.name;
                         });

}  // namespace
