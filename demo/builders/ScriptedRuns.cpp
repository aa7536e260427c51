// The table of scripted runs: one row per scene that has one.

#include "demo/builders/DominoesRun.h"
#include "demo/builders/ScriptedRun.h"
#include "demo/builders/SquashRun.h"

namespace {

std::unique_ptr<ScriptedRun> MakeDominoesRun(const ScriptedRunOptions& options) {
  return std::make_unique<DominoesRun>(options.variant);
}

std::unique_ptr<ScriptedRun> MakeSquashRun(const ScriptedRunOptions&) {
  return std::make_unique<SquashRun>();
}

}  // namespace

const std::vector<ScriptedRunEntry>& ScriptedRuns() {
  static const std::vector<ScriptedRunEntry> runs = {
      {"dominoes", "[--variant N] [--steps S]  the ball lands, then rolls into the pieces",
       DominoesRun::kDefaultFrames, MakeDominoesRun},
      {"squash", "[--steps S]  a shape thrown every 50 frames from the level's first start",
       SquashRun::kDefaultFrames, MakeSquashRun},
  };
  return runs;
}
