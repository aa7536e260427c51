// pyramid: a square pyramid of 2870 unit boxes on the ground, stepped with sleeping off.

#include <algorithm>
#include <cmath>

#include "bench/BenchReport.h"
#include "bench/Workload.h"
#include "demo/builders/GroundBox.h"
#include "demo/builders/SceneWorldSettings.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

constexpr int kLayers = 20;
constexpr int kDefaultSteps = 500;

// Builds the layers bottom up and returns the single box on top.
RigidBody* BuildPyramid(PhysicsWorld& world) {
  RigidBody* top = nullptr;
  for (int layer = 0; layer < kLayers; ++layer) {
    // Sides shrink from 20 to 1, so the boxes number 20 * 21 * 41 / 6 = 2870.
    const int side = kLayers - layer;
    // Centres each layer on the origin: side 20 gives centres from -9.5 to 9.5, side 19 from -9 to
    // 9, so a box sits over the corner where four lower ones meet.
    const float half = 0.5f * static_cast<float>(side - 1);
    for (int i = 0; i < side; ++i) {
      for (int k = 0; k < side; ++k) {
        top = world.m_Bodies.CreateBody();
        top->AddBox(1.0f, 1.0f, 1.0f, 1.0f);
        top->SetPosition(static_cast<float>(i) - half, 0.5f + static_cast<float>(layer),
                         static_cast<float>(k) - half);
      }
    }
  }
  // Each new box overwrites top, and the last layer has side 1, so the last box made is the apex.
  return top;
}

int RunPyramid(const BenchOptions& options) {
  const int steps = options.StepsOr(kDefaultSteps);
  PhysicsWorld world;
  world.SetGravity(0.0f, -9.8f, 0.0f);
  world.SetSolverIterations(15);
  world.SetSleepingEnabled(false);
  AddGroundBox(world, {100.0f, 10.0f, 100.0f, 0.0f, -5.0f, 0.0f});
  RigidBody* top = BuildPyramid(world);
  // A copy, not a reference, since m_Position changes as the world steps.
  const Vec3 start = top->m_Position;

  StepTimer timer;
  float maxDrift = 0.0f;
  for (int i = 0; i < steps; ++i) {
    timer.Step(world, kSceneTimeStep);
    // The maximum is taken after each step because the top can sway out and come back, which the
    // end drift alone would not show.
    maxDrift = std::max(maxDrift, std::sqrt(LengthSq(top->m_Position - start)));
  }
  const float endDrift = std::sqrt(LengthSq(top->m_Position - start));
  // Subtracts the ground, which is in the same body list.
  const int n = static_cast<int>(world.m_Bodies.GetBodies().size()) - 1;
  PrintResult("pyramid", n, steps, timer,
              {{"top_drift_max", maxDrift},
               {"top_drift_end", endDrift},
               {"escaped", CountEscaped(world)},
               {"non_finite", CountNonFinite(world)}});
  return 0;
}

const WorkloadRegistration kPyramid("pyramid", "[--steps S]  pyramid of 2870 boxes", RunPyramid);

}  // namespace
