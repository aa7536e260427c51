// scene dominoes --variant N: the dominoes scene's world in one of its layouts; the ball drops to
// the ground, then the up arrow is held with the scene's starting camera heading (+x) while the
// pieces fall.
// scene stress --n N: the stress test's pen filled with N of the scene's own random drops, one
// per step (as Space held for N frames), then stepped; the cost of a step is reported at every
// thousand bodies.

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>

#include "bench/BenchReport.h"
#include "bench/Workload.h"
#include "demo/builders/DominoBallControl.h"
#include "demo/builders/DominoWorld.h"
#include "demo/builders/SceneWorldSettings.h"
#include "demo/builders/StressPen.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

constexpr int kDefaultSteps = 1000;
constexpr int kBallLandingSteps = 400;
constexpr float kStep = 0.01f;
constexpr int kDefaultStressBodies = 2000;
constexpr int kStressSettleSteps = 300;
constexpr int kStressReportEvery = 1000;
// Steps averaged for the cost at each thousand bodies: those just before it was reached.
constexpr int kStressReportWindow = 100;

double MeanOfWindow(const std::vector<double>& ms, int end, int window) {
  const int begin = std::max(0, end - window);
  return std::accumulate(ms.begin() + begin, ms.begin() + end, 0.0) / (end - begin);
}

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

int RunStress(const BenchOptions& options) {
  const int n = options.n > 0 ? options.n : kDefaultStressBodies;
  const int steps = options.steps > 0 ? options.steps : kStressSettleSteps;
  auto world = CreateSceneWorld(scene_worlds::kStressTest);
  BuildStressPen(*world);
  RestartStressDrops();

  DroppedBodies dropped;
  StepTimer fill;
  for (int i = 0; i < n; ++i) {
    DropBody(*world, dropped);
    fill.Step(*world, kStep);
  }
  StepTimer timer;
  for (int i = 0; i < steps; ++i) timer.Step(*world, kStep);

  ExtraFields extra;
  for (int count = kStressReportEvery; count <= n; count += kStressReportEvery) {
    extra.emplace_back("ms_at_" + std::to_string(count),
                       MeanOfWindow(fill.StepMs(), count, kStressReportWindow));
  }
  extra.emplace_back("fill_ms", fill.TotalMs());
  extra.emplace_back("asleep", CountAsleep(*world));
  extra.emplace_back("escaped", CountEscaped(*world));
  extra.emplace_back("non_finite", CountNonFinite(*world));
  PrintResult("stress", n, steps, timer, extra);
  return 0;
}

int RunScene(const BenchOptions& options) {
  if (options.scene == "dominoes") return RunDominoes(options);
  if (options.scene == "stress") return RunStress(options);
  std::fprintf(stderr, "pellix-bench scene: unknown scene \"%s\" (known: dominoes, stress)\n",
               options.scene.c_str());
  return 2;
}

const WorkloadRegistration kScene("scene",
                                  "dominoes [--variant N] [--steps S]  a demo scene's world, "
                                  "the ball rolled into the pieces\n"
                                  "        stress [--n N] [--steps S]  N random drops into the pen",
                                  RunScene);

}  // namespace
