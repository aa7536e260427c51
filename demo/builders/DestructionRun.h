#pragma once

#include "demo/builders/DestructionControls.h"
#include "demo/builders/DestructionWorld.h"
#include "demo/builders/ScriptedRun.h"

// The destruction scene with one of its layouts chosen a second time, so the bricks of the first
// build stand complete at once; they settle, then Space is pressed every half second for five
// seconds, each press throwing the ball from behind the field, at brick height, along +z
// through the middle column of structures.
class DestructionRun : public ScriptedRun {
 public:
  static constexpr int kFirstThrow = 100;
  static constexpr int kThrowEvery = 50;
  static constexpr int kLastThrow = 600;
  static constexpr int kDefaultFrames = 1000;

  explicit DestructionRun(int variant);

  void ApplyInputs(int frame) override;
  int Size() const override;
  std::vector<std::pair<std::string, double>> Figures() const override;
  // The ball: parked off the ground it falls until thrown, and thrown it flies on over the
  // ground's edge; every throw places it again.
  bool LeavesByDesign(const RigidBody& body) const override;

  const BrickStructure& Structure() const { return m_Structure; }
  const DestructionBodies& Bodies() const { return m_Bodies; }

 private:
  int m_Variant;
  BrickGrowth m_Growth;
  BrickStructure m_Structure;
  DestructionBodies m_Bodies;
  ThrowLatch m_ThrowLatch;
  BrickCountControl m_BrickKeys;
};
