// The table of scripted runs: one row per scene that has one.

#include "demo/builders/DominoesRun.h"
#include "demo/builders/ScriptedRun.h"

namespace {

std::unique_ptr<ScriptedRun> MakeDominoesRun(const ScriptedRunOptions& options) {
  return std::make_unique<DominoesRun>(options.variant);
}

}  // namespace

const std::vector<ScriptedRunEntry>& ScriptedRuns() {
  static const std::vector<ScriptedRunEntry> runs = {
      {"dominoes", "[--variant N] [--steps S]  the ball lands, then rolls into the pieces",
       DominoesRun::kDefaultFrames, MakeDominoesRun},
  };
  return runs;
}
