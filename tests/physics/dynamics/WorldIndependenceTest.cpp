// A world's results must depend on nothing but its own bodies and steps: not on what an earlier
// world left behind, nor on another world living, stepping and ending alongside it. Each world has
// its own constraint pools and pair cache.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "physics/BodyStateBits.h"
#include "physics/collision/ConvexGeometry.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

constexpr float kStep = 0.01f;
constexpr int kSceneSteps = 300;

std::unique_ptr<PhysicsWorld> NewWorld() {
  auto world = std::make_unique<PhysicsWorld>();
  world->SetGravity(0.0f, -9.8f, 0.0f);
  world->SetSolverIterations(20);
  return world;
}

RigidBody* AddFloor(PhysicsWorld& world) {
  RigidBody* floor = world.m_Bodies.CreateBody();
  floor->AddBox(-1.0f, 100.0f, 10.0f, 100.0f);
  floor->SetPosition(0.0f, -5.0f, 0.0f);
  return floor;
}

RigidBody* AddBox(PhysicsWorld& world, float x, float y, float z) {
  RigidBody* box = world.m_Bodies.CreateBody();
  box->AddBox(1.0f, 1.0f, 1.0f, 1.0f);
  box->SetPosition(x, y, z);
  return box;
}

// An octahedron, tested by the collision library as the cylinder is.
void AddOctahedron(PhysicsWorld& world, float x, float y, float z) {
  const Vec3 tips[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  ConvexGeometry* hull = world.m_Geometries.CreateConvex();
  for (int top : {2, 3}) {
    hull->AddTriangle(tips[top], tips[0], tips[4]);
    hull->AddTriangle(tips[top], tips[4], tips[1]);
    hull->AddTriangle(tips[top], tips[1], tips[5]);
    hull->AddTriangle(tips[top], tips[5], tips[0]);
  }
  hull->Build();
  RigidBody* body = world.m_Bodies.CreateBody();
  body->AddGeometry(hull, 1.0f);
  body->SetPosition(x, y, z);
  body->Rotate(1.0f, 0.0f, 1.0f, 0.4f);
}

// Every kind of contact the scenes make: a stack that comes to rest and sleeps on persistent
// contacts, spheres bouncing off it, and a cylinder and a hull from the collision library.
std::unique_ptr<PhysicsWorld> BuildScene() {
  auto world = NewWorld();
  AddFloor(*world);
  for (int level = 0; level < 4; ++level) AddBox(*world, 0.1f * level, 0.5f + level, 0.0f);
  for (int i = 0; i < 3; ++i) {
    RigidBody* ball = world->m_Bodies.CreateBody();
    ball->AddSphere(0.5f, 0.4f);
    ball->SetPosition(0.3f * i - 0.3f, 6.0f + 1.5f * i, 0.2f);
  }
  RigidBody* cylinder = world->m_Bodies.CreateBody();
  cylinder->AddCylinder(1.0f, 0.5f, 1.5f);
  cylinder->SetPosition(3.0f, 2.0f, 0.0f);
  cylinder->Rotate(0.0f, 0.0f, 1.0f, 0.3f);
  AddOctahedron(*world, -3.0f, 2.0f, 0.5f);
  return world;
}

using StateHistory = std::vector<std::vector<std::uint32_t>>;

// The scene's state after each of its steps; between its steps `alongside` runs, if given.
StateHistory RunScene(const std::function<void()>& alongside = {}) {
  auto world = BuildScene();
  StateHistory history;
  for (int step = 0; step < kSceneSteps; ++step) {
    world->Step(kStep);
    history.push_back(BodyStateBits(*world));
    if (alongside) alongside();
  }
  return history;
}

// Pairs of boxes on a 12 x 12 grid: once the piles sleep, their persistent contacts are more than
// a pool's thousand, so an overflow pool is chained.
std::unique_ptr<PhysicsWorld> BuildCrowd() {
  auto world = NewWorld();
  AddFloor(*world);
  for (int x = 0; x < 12; ++x) {
    for (int z = 0; z < 12; ++z) {
      for (int level = 0; level < 2; ++level) AddBox(*world, 1.5f * x, 0.5f + level, 1.5f * z);
    }
  }
  AddOctahedron(*world, -4.0f, 1.5f, -4.0f);
  return world;
}

// Leaves the pools and the pair cache as a used world does: blocks out of order on the free
// stacks, some bodies destroyed while their contacts were alive, and the world itself destroyed
// while its piles sleep on persistent contacts.
void RunAndDropCrowd() {
  auto crowd = BuildCrowd();
  for (int step = 0; step < 150; ++step) crowd->Step(kStep);
  ASSERT_NE(crowd->m_Solver.GetContactPool().GetNext(), nullptr) << "the crowd overflows the pool";
  const auto& bodies = crowd->m_Bodies.GetBodies();
  for (int i = static_cast<int>(bodies.size()) - 1; i > 0; i -= 7) {
    crowd->m_Bodies.DestroyBody(bodies[i]);
  }
  for (int step = 0; step < 20; ++step) crowd->Step(kStep);
}

void ExpectSameHistories(const StateHistory& expected, const StateHistory& actual) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t step = 0; step < expected.size(); ++step) {
    ASSERT_EQ(actual[step], expected[step]) << "first difference after step " << step + 1;
  }
}

TEST(WorldIndependenceTest, UsedWorldThatDroppedOverflowContactsLeavesTheNextWorldUnchanged) {
  const StateHistory first = RunScene();
  ASSERT_NE(first.front(), first.back()) << "the scene moves";

  RunAndDropCrowd();
  ExpectSameHistories(first, RunScene());
}

TEST(WorldIndependenceTest, WorldDestroyedMidwayLeavesTheOtherWorldsLibraryContactsAlone) {
  // Both worlds rest cylinders and hulls on library contacts; the second world ends while the
  // first still needs the records of its own pairs.
  const StateHistory alone = RunScene();
  auto other = BuildScene();
  int steps = 0;
  const StateHistory together = RunScene([&other, &steps] {
    if (other == nullptr) return;
    other->Step(kStep);
    if (++steps == 60) other.reset();
  });
  EXPECT_EQ(other, nullptr);
  ExpectSameHistories(alone, together);
}

TEST(WorldIndependenceTest, WorldSteppingAlongsideLeavesTheResultsUnchanged) {
  const StateHistory alone = RunScene();
  auto crowd = BuildCrowd();
  const StateHistory together = RunScene([&crowd] { crowd->Step(kStep); });
  ExpectSameHistories(alone, together);
}

}  // namespace
