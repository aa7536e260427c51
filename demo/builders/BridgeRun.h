#pragma once

#include "demo/builders/BridgeBuilder.h"
#include "demo/builders/Picking.h"
#include "demo/builders/ScriptedRun.h"

// The bridge with its initial settings: it sags under gravity, then the mouse holds the middle
// plank and drags it up and sideways for a while, then lets go.
class BridgeRun : public ScriptedRun {
 public:
  static constexpr int kPullStart = 300;
  static constexpr int kPullEnd = 600;
  static constexpr int kDefaultFrames = 1000;

  BridgeRun();

  void ApplyInputs(int frame) override;
  int Size() const override;
  std::vector<std::pair<std::string, double>> Figures() const override;

  const BridgeBodies& Bodies() const { return m_Bridge; }
  // How far the lowest plank hangs below the pinned ends.
  float Sag() const;

 private:
  BridgeBodies m_Bridge;
  PickState m_Pick;
};
