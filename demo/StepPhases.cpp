/*
 * Turns a profiler's running totals into step timings. ReadStepPhases takes a snapshot of the
 * totals, operator- leaves what was added between two snapshots, operator+= gathers such
 * differences, and MeanStep divides by the step count to get milliseconds. Nanoseconds and steps
 * stay integers until that last division, so summing loses no precision.
 */
#include "demo/StepPhases.h"

#include "physics/dynamics/Profiler.h"

namespace {

// A negative block index means the profiler has no block under this label, which counts as zero
// time.
std::int64_t TotalOf(const Profiler& profiler, const char* label) {
  const int block = profiler.GetBlock(label);
  return block < 0 ? 0 : profiler.GetTotal(block);
}

// Divides without a check, so steps must not be zero; MeanStep sees to that. For example,
// 3,000,000 ns over 2 steps give 1.5 ms.
double MeanMs(std::int64_t ns, std::int32_t steps) {
  return static_cast<double>(ns) * 1e-6 / steps;
}

}  // namespace

StepPhaseTotals ReadStepPhases(const Profiler& profiler) {
  StepPhaseTotals totals;
  totals.contactCreationNs = TotalOf(profiler, "AddContact");
  // Needs contactCreationNs from the line above: 5,000,000 ns of collisions with 2,000,000 ns of
  // contact creation leave 3,000,000 ns, so SumOfPhases counts no time twice.
  totals.pairSearchNs = TotalOf(profiler, "all collisions") - totals.contactCreationNs;
  totals.solverNs = TotalOf(profiler, "joints");
  totals.integrationNs = TotalOf(profiler, "integration");
  totals.recordNs = TotalOf(profiler, "step record");
  totals.stepNs = TotalOf(profiler, "other");
  const int stepBlock = profiler.GetBlock("other");
  totals.steps = stepBlock < 0 ? 0 : profiler.GetCount(stepBlock);
  return totals;
}

StepPhaseTotals operator-(const StepPhaseTotals& after, const StepPhaseTotals& before) {
  StepPhaseTotals added;
  added.pairSearchNs = after.pairSearchNs - before.pairSearchNs;
  added.contactCreationNs = after.contactCreationNs - before.contactCreationNs;
  added.solverNs = after.solverNs - before.solverNs;
  added.integrationNs = after.integrationNs - before.integrationNs;
  added.recordNs = after.recordNs - before.recordNs;
  added.stepNs = after.stepNs - before.stepNs;
  added.steps = after.steps - before.steps;
  return added;
}

StepPhaseTotals& operator+=(StepPhaseTotals& sum, const StepPhaseTotals& more) {
  sum.pairSearchNs += more.pairSearchNs;
  sum.contactCreationNs += more.contactCreationNs;
  sum.solverNs += more.solverNs;
  sum.integrationNs += more.integrationNs;
  sum.recordNs += more.recordNs;
  sum.stepNs += more.stepNs;
  sum.steps += more.steps;
  return sum;
}

StepPhaseMs MeanStep(const StepPhaseTotals& totals) {
  StepPhaseMs mean;
  if (totals.steps <= 0) return mean;
  mean.pairSearch = MeanMs(totals.pairSearchNs, totals.steps);
  mean.contactCreation = MeanMs(totals.contactCreationNs, totals.steps);
  mean.solver = MeanMs(totals.solverNs, totals.steps);
  mean.integration = MeanMs(totals.integrationNs, totals.steps);
  mean.record = MeanMs(totals.recordNs, totals.steps);
  mean.step = MeanMs(totals.stepNs, totals.steps);
  return mean;
}
