// pen: n random boxes and spheres dropped, one per step, into the stress test scene's pen; then
// the heap is stepped while it settles. The bodies come from the benchmark's own generator, so
// every engine measured gets the same ones.

#include <cmath>

#include "bench/BenchReport.h"
#include "bench/SplitMix64.h"
#include "bench/Workload.h"
#include "demo/SceneRegistry.h"
#include "demo/builders/StressPen.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

constexpr int kDefaultBodies = 1000;
constexpr int kDefaultSteps = 300;
// A fixed seed repeats the same bodies in every run, and a run of 250 drops the same ones as the
// first 250 of a run of 1000.
constexpr std::uint64_t kSeed = 20240611;
constexpr double kTwoPi = 6.283185307179586;

// Turns a body from identity to the quaternion (w, x, y, z).
void Orient(RigidBody* body, double w, double x, double y, double z) {
  const double sine = std::sqrt(x * x + y * y + z * z);
  // A zero vector part means no turn and gives no axis to rotate about.
  if (sine == 0.0) return;
  body->Rotate(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z),
               static_cast<float>(2.0 * std::atan2(sine, w)));
}

// All draws come from one shared sequence, so adding, removing or reordering a draw changes this
// body and those after it. A sphere takes one size draw, a box three.
void AddRandomBody(PhysicsWorld& world, SplitMix64& random) {
  const bool sphere = random.Unit() < 0.5;
  const double x = random.Range(-82.5, 82.5);
  const double y = random.Range(60, 170);
  const double z = random.Range(-82.5, 82.5);
  const double density = random.Range(1.1, 1.7);
  RigidBody* body = world.m_Bodies.CreateBody();
  if (sphere) {
    const double r = random.Range(5, 7);
    // Mass is volume times density, with 4.18879 for 4/3 pi: radius 5 at density 1.1 gives about
    // 576.
    body->AddSphere(static_cast<float>(4.18879 * r * r * r * density), static_cast<float>(r));
  } else {
    const double sx = random.Range(8.5, 10);
    const double sy = random.Range(8.5, 10);
    const double sz = random.Range(8.5, 10);
    body->AddBox(static_cast<float>(sx * sy * sz * density), static_cast<float>(sx),
                 static_cast<float>(sy), static_cast<float>(sz));
  }
  // Three uniform draws make a uniformly spread random rotation. The quaternion has unit length
  // because a * a + b * b = (1 - u1) + u1 = 1.
  const double u1 = random.Unit(), u2 = random.Unit(), u3 = random.Unit();
  const double a = std::sqrt(1.0 - u1), b = std::sqrt(u1);
  Orient(body, b * std::cos(kTwoPi * u3), a * std::sin(kTwoPi * u2), a * std::cos(kTwoPi * u2),
         b * std::sin(kTwoPi * u3));
  body->SetPosition(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

int RunPen(const BenchOptions& options) {
  const int n = options.CountOr(kDefaultBodies);
  const int steps = options.StepsOr(kDefaultSteps);
  const std::unique_ptr<PhysicsWorld> scene = CreateSceneWorld(FindSceneByName("stress")->world);
  PhysicsWorld& world = *scene;
  BuildStressPen(world);

  SplitMix64 random(kSeed);
  // Created after the pen is built, so the building time stays out of its totals.
  StepTimer timer;
  for (int i = 0; i < n; ++i) {
    AddRandomBody(world, random);
    // Fill steps are unmeasured: they add nothing to the per-step figures, but the timer's total
    // wall and CPU times include them.
    timer.Step(world, kSceneTimeStep, false);
  }
  // Read before the settling loop, so it covers just the time spent creating bodies and stepping
  // between drops.
  const double fillMs = timer.TotalMs();
  for (int i = 0; i < steps; ++i) timer.Step(world, kSceneTimeStep);

  PrintResult("pen", n, steps, timer,
              {{"asleep", CountAsleep(world)},
               {"escaped", CountEscaped(world)},
               {"non_finite", CountNonFinite(world)},
               {"fill_ms", fillMs}});
  return 0;
}

const WorkloadRegistration kPen("pen", "[--n BODIES] [--steps S]  random bodies dropped into a pen",
                                RunPen);

}  // namespace
