#pragma once

#include <memory>
#include <vector>

#include "demo/builders/ConvexHulls.h"
#include "demo/builders/ScriptedRun.h"

class VertexArray;

// The convex scene entered with the generator as the program starts it: the twenty hulls fall
// from their grid and tumble to rest; nobody touches them.
class ConvexRun : public ScriptedRun {
 public:
  static constexpr int kDefaultFrames = 1000;

  ConvexRun();
  ~ConvexRun() override;

  void ApplyInputs(int frame) override;
  int Size() const override;
  std::vector<std::pair<std::string, double>> Figures() const override;

  const ConvexBodies& Bodies() const { return m_Bodies; }

 private:
  std::vector<std::unique_ptr<VertexArray>> m_Meshes;
  ConvexBodies m_Bodies;
};
