#pragma once

#include <vector>

#include "demo/builders/GearTrain.h"
#include "demo/builders/GearTurnMeter.h"
#include "demo/builders/ScriptedRun.h"

// The gears scene: the balls fall onto the row and turn it; from then on Space is pressed every
// three seconds, dropping the fallen balls again.
class GearsRun : public ScriptedRun {
 public:
  static constexpr int kDefaultFrames = 1500;
  static constexpr int kFirstDrop = 800;
  static constexpr int kDropEvery = 300;

  // teeth: the gears' teeth count; 0 for the scene's starting 10.
  explicit GearsRun(int teeth);

  void ApplyInputs(int frame) override;
  int Size() const override;
  std::vector<std::pair<std::string, double>> Figures() const override;
  // The balls: nothing stops one that misses the gears, until Space drops it again.
  bool LeavesByDesign(const RigidBody& body) const override;

  const GearBodies& Bodies() const { return m_Bodies; }
  const GearTurnMeter& Meter() const { return m_Meter; }
  int BallsReturned() const { return m_BallsReturned; }

 private:
  int m_Teeth;
  GearBodies m_Bodies;
  GearTurnMeter m_Meter;
  int m_BallsReturned = 0;
};

// Balls below the height from which Space returns them.
int CountFallenBalls(const std::vector<RigidBody*>& balls);
