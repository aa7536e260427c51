// fall: a few bodies dropped onto the ground, their positions printed as they go; a quick look at
// the world at work without any window.

#include <cstdio>
#include <vector>

#include "bench/BenchReport.h"
#include "bench/Workload.h"
#include "demo/builders/SceneWorldSettings.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

constexpr int kDefaultBodies = 5;
constexpr int kDefaultSteps = 300;
constexpr int kPrintEvery = 25;

void PrintPositions(int step, const std::vector<RigidBody*>& bodies) {
  std::printf("step %4d", step);
  for (const RigidBody* body : bodies) {
    float x, y, z;
    body->GetPosition(x, y, z);
    std::printf("  (%.2f, %.2f, %.2f)", x, y, z);
  }
  std::printf("\n");
}

int RunFall(const BenchOptions& options) {
  const int count = options.CountOr(kDefaultBodies);
  const int steps = options.StepsOr(kDefaultSteps);

  PhysicsWorld world;
  world.SetGravity(0.0f, -9.8f, 0.0f);
  world.SetSolverIterations(20);
  // The ground box is 10 high and centred at y = -5, which puts its top at y = 0.
  RigidBody* ground = world.m_Bodies.CreateBody();
  ground->AddBox(-1.0f, 100.0f, 10.0f, 100.0f);
  ground->SetPosition(0.0f, -5.0f, 0.0f);

  std::vector<RigidBody*> bodies;
  for (int i = 0; i < count; ++i) {
    RigidBody* body = world.m_Bodies.CreateBody();
    if (i % 2 == 0) {
      body->AddBox(1.0f, 1.0f, 1.0f, 1.0f);
    } else {
      body->AddSphere(1.0f, 0.5f);
    }
    // Bodies stand 2 apart in x around the centre, each 1.5 higher than the one before, so they
    // land one after another. With 5 bodies x runs from -4 to 4 and y from 2 to 8.
    body->SetPosition(2.0f * static_cast<float>(i - count / 2), 2.0f + 1.5f * static_cast<float>(i),
                      0.0f);
    // The tilt grows with the index: body 0 stays upright, body 4 is turned by 1.2 radians.
    body->Rotate(1.0f, 0.0f, 1.0f, 0.3f * static_cast<float>(i));
    bodies.push_back(body);
  }

  // This workload calls world.Step itself rather than through a StepTimer, so it has to apply the
  // settings here.
  ApplyStepSettings(world);
  std::printf("%d bodies falling onto the ground at y = 0, step %.2f s\n", count, kSceneTimeStep);
  PrintPositions(0, bodies);
  for (int step = 1; step <= steps; ++step) {
    world.Step(kSceneTimeStep);
    // The last step is printed even off the interval: 310 steps print 300 and then 310.
    if (step % kPrintEvery == 0 || step == steps) PrintPositions(step, bodies);
  }
  return 0;
}

const WorkloadRegistration kFall("fall",
                                 "[--n BODIES] [--steps S]  bodies falling, positions printed",
                                 RunFall);

}  // namespace
