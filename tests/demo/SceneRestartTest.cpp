// Restart Scene brings every scene back to its start: the same bodies where its Init put them,
// however far the world had moved and whatever was done to it in between.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "demo/DemoApplication.h"
#include "demo/DemoScene.h"
#include "demo/DemoState.h"
#include "demo/MenuCommands.h"
#include "demo/SceneHost.h"
#include "demo/SimulationMenu.h"
#include "demo/builders/SceneWorldSettings.h"
#include "demo/builders/WorldHash.h"
#include "demo/fakes/RecordingRenderer.h"
#include "input/InputState.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "render/Camera.h"
#include "support/ScratchRunDirectory.h"

namespace {

// The scenes run over a renderer that draws nothing, with the generated data (the level and its
// textures included) in a scratch working directory and their music on SDL's silent driver.
class SceneRestartTest : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    StartSoundSubsystem();
    m_Host.SwitchScene(GetParam());
  }
  void TearDown() override {
    m_Host.ShutdownScene();
    StopSoundSubsystem();
  }

  // One frame of the scene as the loop runs it: the camera copy, then the tick.
  void Frame() {
    m_Host.BeginFrame(FrameInput{});
    m_Host.SetCamera(m_Camera);
    m_Host.Tick(false);
  }

  // The fingerprint of the scene's world (every body's position and rotation), seen in a paused
  // frame.
  std::uint64_t PausedState() {
    m_Host.Simulation().SetPaused(true);
    Frame();
    m_Host.Simulation().SetPaused(false);
    return HashWorldState(*m_Host.Watch().GetWorld());
  }

  ScratchRunDirectory m_RunDirectory{"pellix-restart", {"data", "dice", "maps", "textures"}};
  RecordingGraphics m_Graphics;
  RecordingResourceFactory m_Factory;
  InputState m_Input;
  Camera m_Camera;
  SceneHost m_Host;
};

TEST_P(SceneRestartTest, RestartSceneBringsEveryBodyBackToTheStart) {
  const std::uint64_t start = PausedState();
  const std::size_t bodies = m_Host.Watch().GetWorld()->m_Bodies.GetBodies().size();
  for (int frame = 0; frame < 100; ++frame) Frame();
  // Some scenes stand still without a user, and some hold only immovable bodies at first: every
  // body is lifted, so that none can be found at its start unless the scene was built again.
  for (RigidBody* body : m_Host.Watch().GetWorld()->m_Bodies.GetBodies()) {
    body->SetPosition(body->m_Position.x, body->m_Position.y + 1.0f, body->m_Position.z);
  }
  ASSERT_NE(PausedState(), start);

  WindowProcedure(nullptr, platform::MessageKind::Command, simulation_command::kRestartScene, 0);
  EXPECT_EQ(m_Host.CurrentScene(), GetParam());
  EXPECT_EQ(PausedState(), start);
  EXPECT_EQ(m_Host.Watch().GetWorld()->m_Bodies.GetBodies().size(), bodies);
}

// Every scene with a world but the bridge, whose Tick times itself with the kernel's profiler
// and so needs a kernel; its layout is rebuilt from its kept shape as the others' are.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneRestartTest, testing::Values(2, 3, 5, 6, 7, 8, 9, 10),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Scene" + std::to_string(info.param);
                         });

}  // namespace
