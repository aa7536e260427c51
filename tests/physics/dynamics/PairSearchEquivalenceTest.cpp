#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "physics/collision/ConvexGeometry.h"
#include "physics/collision/GeometryFactory.h"
#include "physics/collision/MeshGeometry.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "physics/dynamics/QuadraticPairSearch.h"

namespace {

constexpr float kStep = 0.01f;

// A small deterministic generator, so that both worlds of a case are built alike.
class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : m_State(seed) {}
  float Range(float low, float high) {
    m_State = m_State * 1664525u + 1013904223u;
    return low + (high - low) * static_cast<float>(m_State >> 8) / 16777216.0f;
  }

 private:
  std::uint32_t m_State;
};

RigidBody* AddStatic(PhysicsWorld& world, float sx, float sy, float sz, float x, float y, float z) {
  RigidBody* body = world.m_Bodies.CreateBody();
  body->AddBox(-1.0f, sx, sy, sz);
  body->SetPosition(x, y, z);
  return body;
}

RigidBody* AddBox(PhysicsWorld& world, float size, float x, float y, float z) {
  RigidBody* body = world.m_Bodies.CreateBody();
  body->AddBox(size * size * size, size, size, size);
  body->SetPosition(x, y, z);
  return body;
}

RigidBody* AddSphere(PhysicsWorld& world, float radius, float x, float y, float z) {
  RigidBody* body = world.m_Bodies.CreateBody();
  body->AddSphere(4.0f * radius * radius * radius, radius);
  body->SetPosition(x, y, z);
  return body;
}

// A random box or sphere, turned at random, somewhere in the given box of space.
RigidBody* AddRandomBody(PhysicsWorld& world, Lcg& random, float halfWidth, float low, float high) {
  const float x = random.Range(-halfWidth, halfWidth), y = random.Range(low, high),
              z = random.Range(-halfWidth, halfWidth);
  RigidBody* body = random.Range(0.0f, 1.0f) < 0.5f
                        ? AddSphere(world, random.Range(0.5f, 0.7f), x, y, z)
                        : AddBox(world, random.Range(0.85f, 1.0f), x, y, z);
  body->Rotate(random.Range(-1, 1), random.Range(-1, 1), random.Range(-1, 1), random.Range(0, 3));
  body->SetPosition(x, y, z);
  return body;
}

void SetUpWorld(PhysicsWorld& world, bool sleeping, float gravity = -9.8f) {
  world.SetGravity(0.0f, gravity, 0.0f);
  world.SetSolverIterations(15);
  world.SetSleepingEnabled(sleeping);
}

void BuildPenWalls(PhysicsWorld& world) {
  AddStatic(world, 20, 1, 20, 0, -0.5f, 0);
  AddStatic(world, 1, 4, 20, 10.5f, 2, 0);
  AddStatic(world, 1, 4, 20, -10.5f, 2, 0);
  AddStatic(world, 20, 4, 1, 0, 2, 10.5f);
  AddStatic(world, 20, 4, 1, 0, 2, -10.5f);
  AddStatic(world, 700, 1, 700, 0, -1.5f, 0);
}

// A world's contents and what happens to it between steps; each world gets its own instance, so
// that both are built and driven alike.
struct Scenario {
  virtual ~Scenario() = default;
  virtual void Build(PhysicsWorld& world) = 0;
  virtual void BeforeStep(PhysicsWorld&, int) {}
};

// 500 bodies poured into a walled pen, a few per step, then left to settle and sleep.
struct Pen : Scenario {
  Lcg random{20240611};
  void Build(PhysicsWorld& world) override {
    SetUpWorld(world, true, -90.8f);
    BuildPenWalls(world);
  }
  void BeforeStep(PhysicsWorld& world, int step) override {
    if (step >= 100) return;
    for (int k = 0; k < 5; ++k) AddRandomBody(world, random, 9.0f, 6.0f, 30.0f);
  }
};

// Two rows of standing dominoes; the first of each row is pushed over.
struct Dominoes : Scenario {
  std::vector<RigidBody*> first;
  void Build(PhysicsWorld& world) override {
    SetUpWorld(world, true);
    AddStatic(world, 100, 10, 100, 0, -5, 0);
    for (int row = 0; row < 2; ++row) {
      for (int i = 0; i < 30; ++i) {
        RigidBody* domino = world.m_Bodies.CreateBody();
        domino->AddBox(1.0f, 0.2f, 2.0f, 1.0f);
        domino->SetPosition(-15.0f + 1.0f * i, 1.0f, -3.0f + 6.0f * row);
        if (i == 0) first.push_back(domino);
      }
    }
  }
  void BeforeStep(PhysicsWorld&, int step) override {
    if (step != 20) return;
    for (RigidBody* domino : first) domino->AddForce(300.0f, 0.0f, 0.0f);
  }
};

// A stepped pyramid of touching unit boxes with sleeping off.
struct Pyramid : Scenario {
  void Build(PhysicsWorld& world) override {
    SetUpWorld(world, false);
    AddStatic(world, 100, 10, 100, 0, -5, 0);
    for (int layer = 0; layer < 7; ++layer) {
      const int side = 7 - layer;
      for (int i = 0; i < side; ++i) {
        for (int k = 0; k < side; ++k) {
          AddBox(world, 1.0f, i - (side - 1) * 0.5f, 0.5f + layer, k - (side - 1) * 0.5f);
        }
      }
    }
  }
};

// Stacks that fall asleep, so that most bodies sleep; a ball then wakes one of them.
struct WakingIslands : Scenario {
  void Build(PhysicsWorld& world) override {
    SetUpWorld(world, true);
    AddStatic(world, 100, 10, 100, 0, -5, 0);
    for (int s = 0; s < 6; ++s) {
      for (int level = 0; level < 4; ++level)
        AddBox(world, 1.0f, 4.0f * s - 10.0f, 0.5f + level, 0);
    }
  }
  void BeforeStep(PhysicsWorld& world, int step) override {
    if (step == 150) {
      RigidBody* ball = AddSphere(world, 0.5f, 2.0f, 2.0f, -10.0f);
      ball->SetLinearVelocity(0.0f, 0.0f, 20.0f);
    }
    if (step == 200) world.m_Bodies.GetBodies()[3]->AddForce(0.0f, 0.0f, 200.0f);
  }
};

// Bodies dropped and destroyed between steps.
struct CreatedAndDestroyed : Scenario {
  Lcg random{77};
  void Build(PhysicsWorld& world) override {
    SetUpWorld(world, true);
    AddStatic(world, 100, 10, 100, 0, -5, 0);
  }
  void BeforeStep(PhysicsWorld& world, int step) override {
    if (step < 200) AddRandomBody(world, random, 3.0f, 1.0f, 8.0f);
    const auto& bodies = world.m_Bodies.GetBodies();
    if (step % 7 == 3 && bodies.size() > 4) {
      world.m_Bodies.DestroyBody(bodies[1 + (step / 7) % (bodies.size() - 1)]);
    }
  }
};

// Small spheres in a heap, one after another growing an arm between steps while their number
// stays the same: the grid's cells must widen with the larger spheres.
struct GrowingBodies : Scenario {
  Lcg random{31};
  void Build(PhysicsWorld& world) override {
    SetUpWorld(world, true);
    AddStatic(world, 100, 10, 100, 0, -5, 0);
    for (int i = 0; i < 60; ++i) {
      AddSphere(world, 0.3f, random.Range(-2, 2), random.Range(0.5f, 5), random.Range(-2, 2));
    }
  }
  void BeforeStep(PhysicsWorld& world, int step) override {
    if (step % 10 != 5 || step > 200) return;
    RigidBody* body = world.m_Bodies.GetBodies()[1 + 7 * (step / 10) % 60];
    body->AddBox(0.1f, 0.2f, 0.2f, 0.2f)->SetLocalPosition(0.8f, 0.0f, 0.0f);
  }
};

// Cylinders and convex hulls among boxes and spheres on a triangle-mesh floor, with sleeping
// off: the library-driven tests, whose geometries' radii do not bound them (the mesh's is 0).
struct LibraryShapes : Scenario {
  Lcg random{5};
  std::unique_ptr<MeshGeometry> floor{CreateTriangleMesh()};
  void Build(PhysicsWorld& world) override {
    SetUpWorld(world, false);
    floor->AddTriangle(Vec3(-30, 0, -30), Vec3(-30, 0, 30), Vec3(30, 0, 30));
    floor->AddTriangle(Vec3(-30, 0, -30), Vec3(30, 0, 30), Vec3(30, 0, -30));
    floor->Build();
    world.m_Bodies.CreateBody()->AddGeometry(floor.get(), -1.0f);
    ConvexGeometry* hull = world.m_Geometries.CreateConvex();
    const Vec3 a(0.0f, 1.0f, 0.0f), b(1.0f, -0.5f, 0.0f), c(-0.5f, -0.5f, 0.8f),
        d(-0.5f, -0.5f, -0.8f);
    hull->AddTriangle(a, b, c);
    hull->AddTriangle(a, c, d);
    hull->AddTriangle(a, d, b);
    hull->AddTriangle(b, d, c);
    hull->Build();
    for (int i = 0; i < 32; ++i) {
      const float x = random.Range(-20, 20), y = random.Range(1, 12), z = random.Range(-20, 20);
      RigidBody* body = world.m_Bodies.CreateBody();
      switch (i % 4) {
        case 0:
          body->AddCylinder(1.0f, 0.5f, 1.0f);
          break;
        case 1:
          body->AddGeometry(hull, 1.0f);
          break;
        case 2:
          body->AddBox(1.0f, 1.0f, 1.0f, 1.0f);
          break;
        default:
          body->AddSphere(1.0f, 0.5f);
          break;
      }
      body->Rotate(random.Range(-1, 1), 1.0f, random.Range(-1, 1), random.Range(0, 3));
      body->SetPosition(x, y, z);
    }
  }
};

struct Case {
  const char* name;
  int steps;
  std::function<std::unique_ptr<Scenario>()> make;
};

template <typename T>
Case MakeCase(const char* name, int steps) {
  return {name, steps, [] { return std::unique_ptr<Scenario>(new T()); }};
}

bool SameBits(const void* a, const void* b, std::size_t size) {
  return std::memcmp(a, b, size) == 0;
}

// The first body whose position, orientation or velocities differ in any bit, or -1.
int FirstDifferentBody(const PhysicsWorld& grid, const PhysicsWorld& reference) {
  const auto& a = grid.m_Bodies.GetBodies();
  const auto& b = reference.m_Bodies.GetBodies();
  if (a.size() != b.size()) return 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!SameBits(&a[i]->m_Position, &b[i]->m_Position, sizeof(Vec3)) ||
        !SameBits(&a[i]->m_Orientation, &b[i]->m_Orientation, sizeof(Quat)) ||
        !SameBits(&a[i]->m_LinearVelocity, &b[i]->m_LinearVelocity, sizeof(Vec3)) ||
        !SameBits(&a[i]->m_AngularVelocity, &b[i]->m_AngularVelocity, sizeof(Vec3)) ||
        a[i]->m_SleepCounter != b[i]->m_SleepCounter) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class PairSearchEquivalenceTest : public ::testing::TestWithParam<Case> {};

TEST_P(PairSearchEquivalenceTest, MatchesTheQuadraticLoopsBitForBit) {
  const Case& c = GetParam();
  PhysicsWorld grid;
  PhysicsWorld reference;
  std::unique_ptr<Scenario> gridScenario = c.make();
  std::unique_ptr<Scenario> referenceScenario = c.make();
  gridScenario->Build(grid);
  referenceScenario->Build(reference);
  for (int step = 0; step < c.steps; ++step) {
    gridScenario->BeforeStep(grid, step);
    referenceScenario->BeforeStep(reference, step);
    grid.Step(kStep);
    StepWithQuadraticPairSearch(reference, kStep);
    const int different = FirstDifferentBody(grid, reference);
    ASSERT_EQ(different, -1) << "step " << step;
  }
  // The scenarios are built to move: a world at rest would match trivially.
  int moved = 0;
  for (const RigidBody* body : grid.m_Bodies.GetBodies()) {
    if (body->m_InvMass != 0.0f && body->m_Position.y < 30.0f) ++moved;
  }
  EXPECT_GT(moved, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, PairSearchEquivalenceTest,
    ::testing::Values(MakeCase<Pen>("Pen500", 400), MakeCase<Dominoes>("Dominoes", 300),
                      MakeCase<Pyramid>("Pyramid", 300),
                      MakeCase<WakingIslands>("WakingIslands", 400),
                      MakeCase<CreatedAndDestroyed>("CreatedAndDestroyed", 300),
                      MakeCase<GrowingBodies>("GrowingBodies", 300),
                      MakeCase<LibraryShapes>("LibraryShapesSleepingOff", 300)),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
