// Which bodies a scene lets leave its world: long runs count every other body that falls away
// as escaped, so only the scenes' loose balls may be among them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "demo/builders/DestructionRun.h"
#include "demo/builders/DominoesRun.h"
#include "demo/builders/GearsRun.h"
#include "demo/builders/ScriptedRun.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "support/BuildPaths.h"

namespace {

std::vector<const RigidBody*> BodiesLeavingByDesign(const ScriptedRun& run) {
  std::vector<const RigidBody*> leaving;
  for (const RigidBody* body : run.World().m_Bodies.GetBodies()) {
    if (run.LeavesByDesign(*body)) leaving.push_back(body);
  }
  return leaving;
}

TEST(LeavesByDesignTest, DestructionAndDominoesLetOnlyTheirBallGo) {
  DestructionRun destruction(1);
  EXPECT_EQ(BodiesLeavingByDesign(destruction),
            std::vector<const RigidBody*>{destruction.Bodies().ball});
  DominoesRun dominoes(1);
  EXPECT_EQ(BodiesLeavingByDesign(dominoes), std::vector<const RigidBody*>{dominoes.Bodies().ball});
}

TEST(LeavesByDesignTest, GearsLetOnlyTheirBallsGo) {
  GearsRun run(0);
  std::vector<const RigidBody*> balls(run.Bodies().balls.begin(), run.Bodies().balls.end());
  std::vector<const RigidBody*> leaving = BodiesLeavingByDesign(run);
  std::sort(balls.begin(), balls.end());
  std::sort(leaving.begin(), leaving.end());
  EXPECT_EQ(leaving, balls);
}

TEST(LeavesByDesignTest, OtherScenesKeepEveryBody) {
  // The squash run loads its level from the run directory.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(GeneratedRunDirectory());
  for (const ScriptedRunEntry& entry : ScriptedRuns()) {
    const std::string name = entry.name;
    if (name == "destruction" || name == "dominoes" || name == "gears") continue;
    SCOPED_TRACE(name);
    const std::unique_ptr<ScriptedRun> run = entry.make(ScriptedRunOptions{});
    run->RunFrame(0);
    EXPECT_TRUE(BodiesLeavingByDesign(*run).empty());
  }
  std::filesystem::current_path(previous);
}

}  // namespace
