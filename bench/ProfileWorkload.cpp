// profile NAME [--variant N] [--steps S]: what the profiler's timing costs in a demo scene's
// headless run, its steps as the scene takes them. Whole runs with timing off and on take turns,
// five of each; the CPU milliseconds per step of the fastest of each kind give the overhead. It
// also prints the cost of one timed Mark measured alone, the marks per step and the overhead they
// would make together if nothing overlapped. Then the timed copy's mean phases,
// and it writes the timed copy's profiler report (ProfilerReport.txt in the working directory).

#include <cstdio>
#include <memory>

#include "bench/BenchReport.h"
#include "bench/Workload.h"
#include "demo/HeadlessRun.h"
#include "demo/StepPhases.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

constexpr int kMarksMeasured = 1000000;
constexpr int kRounds = 5;

// CPU nanoseconds of one Mark while timing, over a million marks of one label.
double NanosecondsPerTimedMark() {
  Profiler profiler;
  profiler.EnableTiming();
  const double startMs = ProcessCpuMs();
  for (int i = 0; i < kMarksMeasured; ++i) profiler.Mark("phase");
  return (ProcessCpuMs() - startMs) * 1e6 / kMarksMeasured;
}

double MarksPerStep(const Profiler& profiler, int steps) {
  double marks = 0.0;
  for (int block = 0; block < profiler.GetBlockCount(); ++block) {
    marks += 2.0 * profiler.GetCount(block);
  }
  return marks / steps;
}

// CPU milliseconds per step of one whole fresh run; the run is kept for its figures.
// The world times its steps while the host's statistics want the times.
double CpuMsPerStepOfRun(const SceneRow& scene, const BenchOptions& options, int frames, bool timed,
                         std::unique_ptr<HeadlessRun>& run) {
  run.reset();
  run = std::make_unique<HeadlessRun>(scene, options.variant, options.n);
  run->Host().Statistics().SetTimesWanted(timed);
  StepTimer timer;
  timer.Drive(*run);
  for (int frame = 0; frame < frames; ++frame) run->RunFrame();
  return timer.MeasuredCpuMsPerStep();
}

int RunProfile(const BenchOptions& options) {
  const SceneRow* scene = FindScriptedScene(options.scene.empty() ? "dominoes" : options.scene);
  if (scene == nullptr) {
    std::fprintf(stderr, "pellix-bench profile: unknown scene \"%s\"\n", options.scene.c_str());
    return 2;
  }
  const int frames = options.StepsOr(scene->script->defaultFrames);

  // Whole runs with timing off and on take turns; the fastest of each kind is the one the
  // machine's other work disturbed least.
  std::unique_ptr<HeadlessRun> run;
  double plainMs = 0.0;
  double timedMs = 0.0;
  for (int round = 0; round < kRounds; ++round) {
    for (int turn = 0; turn < 2; ++turn) {
      const bool timed = (round + turn) % 2 == 1;
      const double spent = CpuMsPerStepOfRun(*scene, options, frames, timed, run);
      double& fastest = timed ? timedMs : plainMs;
      if (fastest == 0.0 || spent < fastest) fastest = spent;
    }
  }
  // One more timed run for the phases and the report.
  CpuMsPerStepOfRun(*scene, options, frames, true, run);
  Profiler& profiler = run->World().m_Profiler;
  const StepPhaseTotals totals = ReadStepPhases(profiler);
  const StepPhaseMs phases = MeanStep(totals);
  const double markNs = NanosecondsPerTimedMark();
  const double marksPerStep = MarksPerStep(profiler, totals.steps > 0 ? totals.steps : 1);
  const bool reported = profiler.WriteReport();
  std::printf(
      "{\"engine\":\"pellix\",\"workload\":\"profile\",\"scene\":\"%s\",\"n\":%d,"
      "\"steps\":%d,\"rounds\":%d,\"cpu_ms_per_step_off\":%.5f,\"cpu_ms_per_step_on\":%.5f,"
      "\"overhead_percent\":%.3f,\"ns_per_timed_mark\":%.2f,\"marks_per_step\":%.1f,"
      "\"mark_overhead_percent\":%.3f,\"pair_search_ms\":%.5f,\"contact_creation_ms\":%.5f,"
      "\"solver_ms\":%.5f,\"integration_ms\":%.5f,\"step_ms\":%.5f,\"report_written\":%d}\n",
      scene->name, run->Size(), frames, kRounds, plainMs, timedMs,
      plainMs > 0.0 ? 100.0 * (timedMs - plainMs) / plainMs : 0.0, markNs, marksPerStep,
      plainMs > 0.0 ? 100.0 * marksPerStep * markNs * 1e-6 / plainMs : 0.0, phases.pairSearch,
      phases.contactCreation, phases.solver, phases.integration, phases.step, reported ? 1 : 0);
  return reported ? 0 : 1;
}

const WorkloadRegistration kProfile("profile",
                                    "[NAME] [--variant N] [--steps S]  the profiler's timing cost "
                                    "in a scene's headless run (default dominoes)",
                                    RunProfile);

}  // namespace
