#pragma once

#include "demo/builders/DominoBallControl.h"
#include "demo/builders/DominoWorld.h"
#include "demo/builders/ScriptedRun.h"

// The dominoes scene in one of its layouts: the ball drops to the ground, then the up arrow is
// held with the scene's starting camera heading (+x) and the ball rolls into the pieces.
class DominoesRun : public ScriptedRun {
 public:
  static constexpr int kBallLandingFrames = 400;
  static constexpr int kDefaultFrames = 1000;

  explicit DominoesRun(int variant);

  void ApplyInputs(int frame) override;
  int Size() const override;
  std::vector<std::pair<std::string, double>> Figures() const override;
  // The ball: the up arrow held on rolls it through the pieces and over the floor's far edge,
  // which has no rim, before the run's thousandth frame.
  bool LeavesByDesign(const RigidBody& body) const override;

  const DominoBodies& Bodies() const { return m_Bodies; }

 private:
  int m_Variant;
  DominoBodies m_Bodies;
  DominoBallControl m_Control;
};
