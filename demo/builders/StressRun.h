#pragma once

#include <vector>

#include "demo/builders/ScriptedRun.h"
#include "demo/builders/StressPen.h"

// The stress test scene: Space is held for the first `drops` frames, so one of the scene's own
// random bodies drops into the pen each frame; then the heap settles. Nothing in the scene limits
// the bodies, so the run's own count is what a user gives it: Space held for ten seconds at the
// demo's sixty frames a second.
class StressRun : public ScriptedRun {
 public:
  static constexpr int kDefaultDrops = 600;
  static constexpr int kSettleFrames = 300;
  static constexpr int kDefaultFrames = kDefaultDrops + kSettleFrames;

  // drops: 0 for the default.
  explicit StressRun(int drops);

  void ApplyInputs(int frame) override;
  int Size() const override;
  std::vector<std::pair<std::string, double>> Figures() const override;

  const DroppedBodies& Dropped() const { return m_Dropped; }

 private:
  int m_Drops;
  std::vector<RigidBody*> m_Pen;
  DroppedBodies m_Dropped;
};
