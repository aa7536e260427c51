#pragma once

#include <memory>

#include "demo/builders/ScriptedRun.h"
#include "demo/builders/SquashWorld.h"

class BspMap;
class MeshGeometry;

// "maps/level.bsp" when the working directory is a run directory, else the build directory's
// "run/maps/level.bsp".
const char* FindGeneratedLevel();

// The Squash scene's physics on the generated level: from the first start location a shape is
// thrown every 50 frames, turning a little each time so they fly all over the hall. The level is
// read from "maps/level.bsp" in the working directory, or from the build directory's run folder.
class SquashRun : public ScriptedRun {
 public:
  static constexpr int kDefaultFrames = 3000;
  static constexpr int kThrowEvery = 50;

  SquashRun();
  ~SquashRun() override;

  void ApplyInputs(int frame) override;
  // The shapes alive.
  int Size() const override;
  std::vector<std::pair<std::string, double>> Figures() const override;

  const SquashShapes& Shapes() const { return m_Shapes; }
  const BspMap& Map() const { return *m_Map; }
  // Shapes whose centre left the level's bounds (fell through a floor or out of a wall).
  int CountOutside() const;

 private:
  std::unique_ptr<BspMap> m_Map;
  std::unique_ptr<MeshGeometry> m_Mesh;
  RigidBody* m_Level = nullptr;
  SquashShapes m_Shapes;
  int m_Thrown = 0;
};
