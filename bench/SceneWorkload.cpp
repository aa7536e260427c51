// scene dominoes --variant N: the dominoes scene's world in one of its layouts; the ball drops to
// the ground, then the up arrow is held with the scene's starting camera heading (+x) while the
// pieces fall.

#include <cstdio>

#include "bench/BenchReport.h"
#include "bench/Workload.h"
#include "demo/builders/DominoBallControl.h"
#include "demo/builders/DominoWorld.h"
#include "demo/builders/SceneWorldSettings.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

constexpr int kDefaultSteps = 1000;
constexpr int kBallLandingSteps = 400;
constexpr float kStep = 0.01f;

int RunDominoes(const BenchOptions& options) {
  const int steps = options.steps > 0 ? options.steps : kDefaultSteps;
  auto world = CreateSceneWorld(scene_worlds::kDominoes);
  const DominoBodies bodies = BuildDominoBodies(*world, MakeDominoLayout(options.variant));

  DominoBallControl control;
  DominoBallKeys keys;
  keys.up = true;
  StepTimer timer;
  for (int i = 0; i < steps; ++i) {
    if (i >= kBallLandingSteps) control.Apply(*bodies.ball, 1.0f, 0.0f, keys);
    timer.Step(*world, kStep);
  }
  const int pieces = static_cast<int>(bodies.pieces.size());
  PrintResult("dominoes", pieces, steps, timer,
              {{"variant", options.variant},
               {"toppled", CountToppledPieces(bodies.pieces)},
               {"asleep", CountAsleep(*world)},
               {"non_finite", CountNonFinite(*world)}});
  return 0;
}

int RunScene(const BenchOptions& options) {
  if (options.scene == "dominoes") return RunDominoes(options);
  std::fprintf(stderr, "pellix-bench scene: unknown scene \"%s\" (known: dominoes)\n",
               options.scene.c_str());
  return 2;
}

const WorkloadRegistration kScene("scene",
                                  "dominoes [--variant N] [--steps S]  a demo scene's world, "
                                  "the ball rolled into the pieces",
                                  RunScene);

}  // namespace
