// scene NAME: a demo scene's headless run (demo/HeadlessRun.h), the same the tests drive: the
// scene itself, built as its menu command builds it, and per frame the input its script gives,
// on the live loop's clock.
// scene stress --n N: the stress test's pen filled with N of the scene's own random drops, one
// per frame (Space held for N frames), then left to settle; the cost of a step is reported at
// every thousand bodies.

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>

#include "bench/BenchReport.h"
#include "bench/Workload.h"
#include "demo/HeadlessRun.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "physics/dynamics/StepRecord.h"
#include "physics/dynamics/WorldView.h"

namespace {

constexpr int kStressReportEvery = 1000;
// Steps averaged for the cost at each thousand bodies: those just before it was reached.
constexpr int kStressReportWindow = 100;

double MeanOfWindow(const std::vector<double>& ms, int end, int window) {
  const int begin = std::max(0, end - window);
  return std::accumulate(ms.begin() + begin, ms.begin() + end, 0.0) / (end - begin);
}

// With the step record on, what the last step's solve worked on: contacts, islands, the bodies
// of the largest island and the most Gauss-Seidel passes an island ran.
void AddRecordFigures(const PhysicsWorld& world, ExtraFields& extra) {
  const StepRecord* record = world.GetStepRecord();
  if (record == nullptr) return;
  const WorldCounts counts = WorldView(world).GetCounts();
  size_t largest = 0;
  for (const IslandRecord& island : record->GetIslands()) {
    largest = std::max(largest, island.bodyIds.size());
  }
  extra.emplace_back("contacts", counts.contacts);
  extra.emplace_back("islands", counts.islands);
  extra.emplace_back("largest_island", static_cast<double>(largest));
  extra.emplace_back("solver_passes", counts.solverPasses);
}

constexpr int kStressDefaultDrops = 600;
constexpr int kStressSettleFrames = 300;

int RunStress(const SceneRow& scene, const BenchOptions& options) {
  const int n = options.CountOr(kStressDefaultDrops);
  const int steps = options.StepsOr(kStressSettleFrames);
  HeadlessRun run(scene, 0, n);
  run.RecordSteps(options.record);
  StepTimer fill;
  fill.Drive(run);
  for (int frame = 0; frame < n; ++frame) run.RunFrame();
  StepTimer timer;
  timer.Drive(run);
  for (int frame = n; frame < n + steps; ++frame) run.RunFrame();

  ExtraFields extra;
  for (int count = kStressReportEvery; count <= n; count += kStressReportEvery) {
    extra.emplace_back("ms_at_" + std::to_string(count),
                       MeanOfWindow(fill.StepMs(), count, kStressReportWindow));
  }
  extra.emplace_back("fill_ms", fill.TotalMs());
  for (const auto& figure : run.Figures()) extra.push_back(figure);
  extra.emplace_back("asleep", CountAsleep(run.World()));
  extra.emplace_back("escaped", CountEscaped(run.World()));
  extra.emplace_back("non_finite", CountNonFinite(run.World()));
  AddRecordFigures(run.World(), extra);
  PrintResult("stress", n, steps, timer, extra);
  return 0;
}

void PrintKnownScenes() {
  std::fprintf(stderr, "known scenes:\n");
  for (const SceneRow* scene : ScriptedScenes()) {
    std::fprintf(stderr, "  %s %s\n", scene->name, scene->script->usage);
  }
}

int RunScriptedScene(const SceneRow& scene, const BenchOptions& options) {
  const int frames = options.StepsOr(scene.script->defaultFrames);
  HeadlessRun run(scene, options.variant, options.n);
  run.RecordSteps(options.record);
  StepTimer timer;
  timer.Drive(run);
  for (int frame = 0; frame < frames; ++frame) run.RunFrame();
  ExtraFields extra = run.Figures();
  extra.push_back({"asleep", CountAsleep(run.World())});
  extra.push_back({"non_finite", CountNonFinite(run.World())});
  AddRecordFigures(run.World(), extra);
  PrintResult(scene.name, run.Size(), frames, timer, extra);
  return 0;
}

// With --record the scenes' worlds record their steps as they do while the contacts or islands
// view is shown.
int RunScene(const BenchOptions& options) {
  const SceneRow* scene = FindScriptedScene(options.scene);
  if (!scene) {
    std::fprintf(stderr, "pellix-bench scene: unknown scene \"%s\"\n", options.scene.c_str());
    PrintKnownScenes();
    return 2;
  }
  if (options.variant > LayoutCount(*scene)) {
    std::fprintf(stderr, "pellix-bench scene: %s has no layout %d\n", scene->name, options.variant);
    return 2;
  }
  if (options.scene == "stress") return RunStress(*scene, options);
  return RunScriptedScene(*scene, options);
}

const WorkloadRegistration kScene("scene",
                                  "NAME [--variant N] [--n N] [--steps S] [--record]  a demo "
                                  "scene's headless run (NAME: pellix-bench scene help); "
                                  "--record: with the step record the debug views read",
                                  RunScene);

}  // namespace
