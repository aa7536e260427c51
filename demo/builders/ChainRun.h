#pragma once

#include "demo/builders/ChainNet.h"
#include "demo/builders/ScriptedRun.h"

// The chain scene: the net settles, then a ball is thrown from the scene's starting camera every
// few seconds, aimed at a different segment each time, and one low ring is pulled towards the
// viewer for a while.
class ChainRun : public ScriptedRun {
 public:
  static constexpr int kDefaultFrames = 1000;
  static constexpr int kSettleFrames = 100;
  static constexpr int kThrowEvery = 200;
  static constexpr int kPullStart = 500;
  static constexpr int kPullFrames = 200;

  ChainRun();

  void ApplyInputs(int frame) override;
  int Size() const override;
  std::vector<std::pair<std::string, double>> Figures() const override;

  const ChainNet& Net() const { return m_Net; }
  RigidBody& Ball() { return *m_Ball; }

 private:
  ChainNet m_Net;
  RigidBody* m_Ball;
  int m_Throws = 0;
  Vec3 m_PullTarget;
};

// Smallest distance between the centres of two rings: below a segment's length, one ring has
// slipped into another.
float ClosestRingCentres(const ChainNet& net);
