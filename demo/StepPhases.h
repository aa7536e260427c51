#pragma once

#include <cstdint>

class Profiler;

// The phases of a physics step as the world's profiler names them: the pair search ("all
// collisions", less the contact creation inside it), contact creation ("AddContact"), the
// solver ("joints"), integration ("integration") and, while someone inspects the world, the copy
// of what the solve worked on ("step record"); the whole step is "other".
struct StepPhaseTotals {
  std::int64_t pairSearchNs = 0;
  std::int64_t contactCreationNs = 0;
  std::int64_t solverNs = 0;
  std::int64_t integrationNs = 0;
  std::int64_t recordNs = 0;
  std::int64_t stepNs = 0;
  std::int32_t steps = 0;
};

// Milliseconds of one step, phase by phase.
struct StepPhaseMs {
  double pairSearch = 0.0;
  double contactCreation = 0.0;
  double solver = 0.0;
  double integration = 0.0;
  double record = 0.0;
  double step = 0.0;

  double SumOfPhases() const {
    return pairSearch + contactCreation + solver + integration + record;
  }
};

// What a timing profiler has added up so far (zeros for phases no step has marked yet).
StepPhaseTotals ReadStepPhases(const Profiler& profiler);
// What was added between two readings of one profiler.
StepPhaseTotals operator-(const StepPhaseTotals& after, const StepPhaseTotals& before);
StepPhaseTotals& operator+=(StepPhaseTotals& sum, const StepPhaseTotals& more);
// The mean step of the totals; zeros when they hold no step.
StepPhaseMs MeanStep(const StepPhaseTotals& totals);
