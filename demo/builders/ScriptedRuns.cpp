// The table of scripted runs: one row per scene that has one.

#include "demo/builders/BridgeRun.h"
#include "demo/builders/CarRun.h"
#include "demo/builders/ChainRun.h"
#include "demo/builders/ConvexRun.h"
#include "demo/builders/DestructionRun.h"
#include "demo/builders/DominoesRun.h"
#include "demo/builders/GearsRun.h"
#include "demo/builders/ScriptedRun.h"
#include "demo/builders/SquashRun.h"
#include "demo/builders/StressRun.h"

namespace {

// The variant goes through unchanged, so a zero reaches DominoesRun's constructor, which has to
// stand it for the default; options.n has no effect here.
std::unique_ptr<ScriptedRun> MakeDominoesRun(const ScriptedRunOptions& options) {
  return std::make_unique<DominoesRun>(options.variant);
}

// The parameter is unnamed because neither option applies, but it has to stay: the table stores
// plain function pointers of one type, and a factory with another signature would not fit its row.
std::unique_ptr<ScriptedRun> MakeSquashRun(const ScriptedRunOptions&) {
  return std::make_unique<SquashRun>();
}

// Only n is used, the TEETH of the usage text, and a zero is handed on for GearsRun to replace.
std::unique_ptr<ScriptedRun> MakeGearsRun(const ScriptedRunOptions& options) {
  return std::make_unique<GearsRun>(options.n);
}

std::unique_ptr<ScriptedRun> MakeChainRun(const ScriptedRunOptions&) {
  return std::make_unique<ChainRun>();
}

// An n of zero or less is not caught here: StressRun's constructor takes the number only when it
// is above zero and otherwise uses kDefaultDrops.
std::unique_ptr<ScriptedRun> MakeStressRun(const ScriptedRunOptions& options) {
  return std::make_unique<StressRun>(options.n);
}

std::unique_ptr<ScriptedRun> MakeConvexRun(const ScriptedRunOptions&) {
  return std::make_unique<ConvexRun>();
}

std::unique_ptr<ScriptedRun> MakeCarRun(const ScriptedRunOptions&) {
  return std::make_unique<CarRun>();
}

// Like the menu's first Destruction item, no layout given means the twenty-five walls.
std::unique_ptr<ScriptedRun> MakeDestructionRun(const ScriptedRunOptions& options) {
  // Only zero is replaced: no variant gives layout 1, variant 3 stays 3, and a negative number
  // reaches DestructionRun as it is.
  return std::make_unique<DestructionRun>(options.variant == 0 ? 1 : options.variant);
}

std::unique_ptr<ScriptedRun> MakeBridgeRun(const ScriptedRunOptions&) {
  return std::make_unique<BridgeRun>();
}

}  // namespace

// The table is built on the first call and lives until the program ends. Since the vector is
// const, rows are not added or moved, so a pointer to a row stays valid.
const std::vector<ScriptedRunEntry>& ScriptedRuns() {
  // Rows are filled by position, in the field order of ScriptedRunEntry: name, usage, default
  // frames, factory. Building the table creates no run and no world; that happens when a row's
  // make is called.
  static const std::vector<ScriptedRunEntry> runs = {
      {"dominoes", "[--variant N] [--steps S]  the ball lands, then rolls into the pieces",
       DominoesRun::kDefaultFrames, MakeDominoesRun},
      {"squash", "[--steps S]  a shape thrown every 50 frames from the level's first start",
       SquashRun::kDefaultFrames, MakeSquashRun},
      {"gears",
       "[--n TEETH] [--steps S]  the balls fall onto the gears; Space drops the fallen ones "
       "again every 3 s",
       GearsRun::kDefaultFrames, MakeGearsRun},
      {"chain",
       "[--steps S]  the net settles; a ball is thrown at it every 2 s and a low ring is pulled",
       ChainRun::kDefaultFrames, MakeChainRun},
      {"stress",
       "[--n N] [--steps S]  Space held for N frames (600) drops N random bodies, then they settle",
       StressRun::kDefaultFrames, MakeStressRun},
      {"convex", "[--steps S]  the twenty hulls fall from their grid and come to rest",
       ConvexRun::kDefaultFrames, MakeConvexRun},
      {"car", "[--steps S]  the car drives forwards steering left, then backwards steering right",
       CarRun::kDefaultFrames, MakeCarRun},
      {"destruction",
       "[--variant N] [--steps S]  the layout stands complete, then the ball is thrown into it",
       DestructionRun::kDefaultFrames, MakeDestructionRun},
      {"bridge", "[--steps S]  the bridge sags, then its middle plank is dragged up and let go",
       BridgeRun::kDefaultFrames, MakeBridgeRun},
  };
  return runs;
}
