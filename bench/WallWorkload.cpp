// wall: twenty-five small brick walls on the ground, one fast ball shot through them.

#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/BenchReport.h"
#include "bench/Workload.h"
#include "demo/SceneRegistry.h"
#include "demo/builders/BrickLayouts.h"
#include "demo/builders/DestructionWorld.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

constexpr int kDefaultSteps = 1000;
constexpr int kShotStep = 100;
constexpr int kWallRows = 5;
constexpr int kBricksPerRow = 4;
// This benchmark's walls start at their origin; the builder centres a wall on its origin.
constexpr float kWallCentreOffset = 6.2f;

// The benchmark's own walls: a full bottom row of four, then rows of three and four in turn.
std::vector<RigidBody*> BuildWalls(PhysicsWorld& world) {
  BrickLayout layout(INT_MAX);
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      const Vec3 origin(40.0f * i - 80.0f + kWallCentreOffset, 1.0f, 35.0f * j - 70.0f);
      layout.AddWall(origin, 0.0f, kWallRows, kBricksPerRow, false);
    }
  }
  std::vector<RigidBody*> bricks;
  for (const BrickPlacement& placement : layout.Placements()) {
    bricks.push_back(AddBrick(world, placement));
  }
  return bricks;
}

RigidBody* ShootBall(PhysicsWorld& world) {
  RigidBody* ball = world.m_Bodies.CreateBody();
  ball->AddSphere(0.0654f, 2.5f);
  ball->SetPosition(0.0f, 20.0f, -150.0f);
  ball->SetLinearVelocity(0.0f, 0.0f, 400.0f);
  return ball;
}

int RunWall(const BenchOptions& options) {
  const int steps = options.StepsOr(kDefaultSteps);
  const std::unique_ptr<PhysicsWorld> scene =
      CreateSceneWorld(FindSceneByName("destruction")->world);
  PhysicsWorld& world = *scene;
  AddDestructionGround(world);
  const std::vector<RigidBody*> bricks = BuildWalls(world);
  std::vector<Vec3> starts;
  for (const RigidBody* brick : bricks) starts.push_back(brick->m_Position);

  StepTimer timer;
  RigidBody* ball = nullptr;
  for (int i = 0; i < steps; ++i) {
    if (i == kShotStep) ball = ShootBall(world);
    timer.Step(world, kSceneTimeStep);
  }

  int moved = 0, asleep = 0, escaped = 0;
  for (size_t b = 0; b < bricks.size(); ++b) {
    if (LengthSq(bricks[b]->m_Position - starts[b]) > 1.0f) ++moved;
    if (bricks[b]->IsAsleep()) ++asleep;
    if (bricks[b]->m_Position.y < kEscapeHeight) ++escaped;
  }
  // The ball flies on past the far edge of the ground and drops; its z shows it left that way.
  const float ballZ = ball != nullptr ? ball->m_Position.z : 0.0f;
  PrintResult("wall", static_cast<int>(bricks.size()), steps, timer,
              {{"bricks_moved", moved},
               {"bricks_asleep", asleep},
               {"bricks_escaped", escaped},
               {"ball_z", ballZ},
               {"non_finite", CountNonFinite(world)}});
  return 0;
}

const WorkloadRegistration kWall("wall", "[--steps S]  brick walls hit by a fast ball", RunWall);

}  // namespace
