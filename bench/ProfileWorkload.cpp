// profile NAME [--variant N] [--steps S]: what the profiler's timing costs in a demo scene's
// scripted run. Two copies of the run are stepped in turn, one Step (0.01) per frame, the
// profiler timing in one of them only, so both meet the same load on a busy machine. Prints the
// CPU milliseconds per step of each, the overhead, the timed copy's mean phases, and writes the
// timed copy's profiler report (ProfilerReport.txt in the working directory).

#include <cstdio>
#include <memory>

#include "bench/BenchReport.h"
#include "bench/Workload.h"
#include "demo/builders/ScriptedRun.h"
#include "demo/builders/StepPhases.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

int RunProfile(const BenchOptions& options) {
  const ScriptedRunEntry* entry =
      FindScriptedRun(options.scene.empty() ? "dominoes" : options.scene);
  if (entry == nullptr) {
    std::fprintf(stderr, "pellix-bench profile: unknown scene \"%s\"\n", options.scene.c_str());
    return 2;
  }
  const int frames = options.steps > 0 ? options.steps : entry->defaultFrames;
  ScriptedRunOptions runOptions;
  runOptions.variant = options.variant;
  runOptions.n = options.n;
  const std::unique_ptr<ScriptedRun> plain = entry->make(runOptions);
  const std::unique_ptr<ScriptedRun> timed = entry->make(runOptions);
  Profiler& profiler = timed->World().m_Profiler;
  profiler.EnableTiming();

  StepTimer plainTimer;
  StepTimer timedTimer;
  for (int frame = 0; frame < frames; ++frame) {
    plain->ApplyInputs(frame);
    plainTimer.Step(plain->World(), kSceneTimeStep);
    timed->ApplyInputs(frame);
    timedTimer.Step(timed->World(), kSceneTimeStep);
  }

  const double plainMs = plainTimer.MeasuredCpuMsPerStep();
  const double timedMs = timedTimer.MeasuredCpuMsPerStep();
  const StepPhaseMs phases = MeanStep(ReadStepPhases(profiler));
  const bool reported = profiler.WriteReport();
  PrintResult("profile", timed->Size(), frames, timedTimer,
              {{"cpu_ms_per_step_off", plainMs},
               {"cpu_ms_per_step_on", timedMs},
               {"overhead_percent", plainMs > 0.0 ? 100.0 * (timedMs - plainMs) / plainMs : 0.0},
               {"pair_search_ms", phases.pairSearch},
               {"contact_creation_ms", phases.contactCreation},
               {"solver_ms", phases.solver},
               {"integration_ms", phases.integration},
               {"step_ms", phases.step},
               {"report_written", reported ? 1.0 : 0.0}});
  return reported ? 0 : 1;
}

const WorkloadRegistration kProfile("profile",
                                    "[NAME] [--variant N] [--steps S]  the profiler's timing cost "
                                    "in a scene's scripted run (default dominoes)",
                                    RunProfile);

}  // namespace
