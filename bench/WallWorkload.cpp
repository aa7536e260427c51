// wall: twenty-five small brick walls on the ground, one fast ball shot through them.

#include <cmath>
#include <vector>

#include "bench/BenchReport.h"
#include "bench/Workload.h"
#include "demo/builders/GroundBox.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

constexpr int kDefaultSteps = 1000;
constexpr int kShotStep = 100;
constexpr float kStep = 0.01f;
constexpr float kRestitution = 0.1f;
constexpr float kFriction = 1500.0f;
constexpr float kBrickMass = 0.16f;

std::vector<RigidBody*> BuildWalls(PhysicsWorld& world) {
  std::vector<RigidBody*> bricks;
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      const float ox = 40.0f * i - 80.0f, oz = 35.0f * j - 70.0f;
      for (int r = 0; r < 5; ++r) {
        const bool odd = (r % 2) == 1;
        for (int k = 0; k < (odd ? 3 : 4); ++k) {
          RigidBody* brick = world.m_Bodies.CreateBody();
          BodyShape* shape = brick->AddBox(kBrickMass, 4.0f, 2.0f, 2.0f);
          shape->SetRestitution(kRestitution);
          shape->SetFrictionLimit(kFriction);
          brick->SetPosition(ox + 4.2f * k + (odd ? 2.1f : 0.0f), 1.0f + 2.0f * r, oz);
          bricks.push_back(brick);
        }
      }
    }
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
  const int steps = options.steps > 0 ? options.steps : kDefaultSteps;
  PhysicsWorld world;
  world.SetGravity(0.0f, -40.8f, 0.0f);
  world.SetSolverIterations(20);
  world.SetSleepingEnabled(true);
  AddGroundBox(world, {1000.0f, 10.0f, 1000.0f, 0.0f, -5.0f, 0.0f, kFriction, kRestitution});
  const std::vector<RigidBody*> bricks = BuildWalls(world);
  std::vector<Vec3> starts;
  for (const RigidBody* brick : bricks) starts.push_back(brick->m_Position);

  StepTimer timer;
  RigidBody* ball = nullptr;
  for (int i = 0; i < steps; ++i) {
    if (i == kShotStep) ball = ShootBall(world);
    timer.Step(world, kStep);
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
