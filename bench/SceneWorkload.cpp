// scene NAME: a demo scene's scripted run (demo/builders/ScriptedRun.h), the same the tests
// drive: the scene's world as its Init builds it, and per frame the inputs a user would give.
// scene stress --n N: the stress test's pen filled with N of the scene's own random drops, one
// per step (as Space held for N frames), then stepped; the cost of a step is reported at every
// thousand bodies.

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>

#include "bench/BenchReport.h"
#include "bench/Workload.h"
#include "demo/builders/SceneWorldSettings.h"
#include "demo/builders/ScriptedRun.h"
#include "demo/builders/StressRun.h"
#include "demo/builders/WorldWatch.h"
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

int RunStress(const BenchOptions& options) {
  const int n = options.CountOr(StressRun::kDefaultDrops);
  const int steps = options.StepsOr(StressRun::kSettleFrames);
  StressRun run(n);
  StepTimer fill;
  for (int frame = 0; frame < n; ++frame) {
    run.ApplyInputs(frame);
    fill.Advance(run);
  }
  StepTimer timer;
  for (int frame = n; frame < n + steps; ++frame) {
    run.ApplyInputs(frame);
    timer.Advance(run);
  }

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

void PrintKnownRuns() {
  std::fprintf(stderr, "known scenes:\n");
  for (const ScriptedRunEntry& entry : ScriptedRuns()) {
    std::fprintf(stderr, "  %s %s\n", entry.name, entry.usage);
  }
}

int RunScriptedScene(const BenchOptions& options) {
  const ScriptedRunEntry* entry = FindScriptedRun(options.scene);
  if (!entry) {
    std::fprintf(stderr, "pellix-bench scene: unknown scene \"%s\"\n", options.scene.c_str());
    PrintKnownRuns();
    return 2;
  }
  const int frames = options.StepsOr(entry->defaultFrames);
  ScriptedRunOptions runOptions;
  runOptions.variant = options.variant;
  runOptions.n = options.n;
  const std::unique_ptr<ScriptedRun> run = entry->make(runOptions);

  StepTimer timer;
  for (int frame = 0; frame < frames; ++frame) {
    run->ApplyInputs(frame);
    timer.Advance(*run);
  }
  ExtraFields extra = run->Figures();
  extra.push_back({"asleep", CountAsleep(run->World())});
  extra.push_back({"non_finite", CountNonFinite(run->World())});
  AddRecordFigures(run->World(), extra);
  PrintResult(entry->name, run->Size(), frames, timer, extra);
  return 0;
}

int RunScene(const BenchOptions& options) {
  // The scenes' worlds record their steps as they do while the contacts or islands view is shown.
  g_WorldWatch.SetRecordWanted(WorldWatch::kDebugViews, options.record);
  if (options.scene == "stress") return RunStress(options);
  return RunScriptedScene(options);
}

const WorkloadRegistration kScene("scene",
                                  "NAME [--variant N] [--n N] [--steps S] [--record]  a demo "
                                  "scene's scripted run (NAME: pellix-bench scene help); "
                                  "--record: with the step record the debug views read",
                                  RunScene);

}  // namespace
