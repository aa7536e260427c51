#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "demo/DemoApplication.h"
#include "demo/DemoScene.h"
#include "demo/DemoState.h"
#include "demo/MenuCommands.h"
#include "demo/SceneHost.h"
#include "demo/SimulationMenu.h"
#include "demo/builders/DominoLayouts.h"
#include "demo/builders/SceneRandom.h"
#include "demo/builders/WorldHash.h"
#include "demo/fakes/RecordingRenderer.h"
#include "demo/scenes/Scenes.h"
#include "input/InputState.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "render/Camera.h"
#include "render/VertexFormat.h"
#include "support/ScratchRunDirectory.h"

namespace {

constexpr float kTimeStep = 0.01f;

// The dominoes scene built in the rings layout over a renderer that records what is drawn; its
// music plays on SDL's silent driver from the generated data, in a scratch working directory.
class DominoesSceneTest : public testing::Test {
 protected:
  void SetUp() override {
    m_Factory.NameMesh = [](const RecordedMesh& mesh) {
      return std::string(mesh.primitive == kLineList ? "line" : "mesh");
    };
    StartSoundSubsystem();
    DominoVariant = 0;
    m_Host.SwitchScene(2);
  }
  void TearDown() override {
    m_Host.ShutdownScene();
    StopSoundSubsystem();
  }

  // One frame of the scene as the loop runs it: the camera copy, then the tick.
  void Frame(bool renderingDisabled = false) {
    m_Host.BeginFrame(FrameInput{});
    m_Host.SetCamera(m_Camera);
    m_Factory.m_Events.clear();
    m_Host.Tick(renderingDisabled);
  }

  // The die faces bound in the last frame, in order.
  std::vector<std::string> DieFaceBinds() const {
    std::vector<std::string> binds;
    for (const std::string& event : m_Factory.m_Events) {
      if (event.rfind("bind dice/", 0) == 0) binds.push_back(event);
    }
    return binds;
  }

  ScratchRunDirectory m_RunDirectory{"pellix-dominoes", {"data"}};
  RecordingGraphics m_Graphics;
  RecordingResourceFactory m_Factory;
  InputState m_Input;
  Camera m_Camera;
  SceneHost m_Host;
};

const char* const kFaceFiles[] = {"dice/zero.bmp",  "dice/one.bmp",  "dice/two.bmp",
                                  "dice/three.bmp", "dice/four.bmp", "dice/five.bmp",
                                  "dice/six.bmp"};

// Each frame the generator is reseeded with 100 and each piece takes two values e then f:
// upper face f mod 7, lower face e mod 7, so the faces never change, whatever else used the
// generator in between; a value of 0 shows the blank face.
TEST_F(DominoesSceneTest, EveryFrameShowsTheSameDieFacesDrawnFromSeed100) {
  SeedSceneRandom(100);
  std::vector<std::string> expected;
  int blankHalves = 0;
  for (int piece = 0; piece < 100; ++piece) {
    const int e = NextSceneRandom();
    const int f = NextSceneRandom();
    blankHalves += (e % 7 == 0) + (f % 7 == 0);
    expected.push_back("bind dice/zero.bmp");
    expected.push_back(std::string("bind ") + kFaceFiles[f % 7]);
    expected.push_back(std::string("bind ") + kFaceFiles[e % 7]);
  }
  ASSERT_GT(blankHalves, 0) << "the layout shows no blank half to check";

  for (std::uint32_t otherSeed : {7u, 12345u, 100u}) {
    SCOPED_TRACE(testing::Message() << "generator last seeded with " << otherSeed);
    SeedSceneRandom(otherSeed);
    NextSceneRandom();
    Frame();
    EXPECT_EQ(DieFaceBinds(), expected);
  }
}

// The pick is dropped by the tick as soon as the left button is up, so holding the button again
// over nothing picks nothing: no pick line is drawn. The camera looks straight down on the first
// piece of the rings, (2.5, 6.5, 0); the line runs from the piece to where the line from the eye
// along the cursor's ray meets the horizontal drag plane through it: the piece itself, whether
// the ray points down or up.
TEST_F(DominoesSceneTest, ReleasingTheLeftButtonDropsThePick) {
  struct Step {
    const char* what;
    bool held;
    float rayDirectionY;  // -1 straight down onto the piece, +1 up into the empty sky
    bool lineDrawn;
  };
  const Step steps[] = {{"held over the piece", true, -1.0f, true},
                        {"held, cursor moved to the sky", true, 1.0f, true},
                        {"released", false, -1.0f, false},
                        {"held again over the sky", true, 1.0f, false},
                        {"held over the piece again", true, -1.0f, true}};
  m_Camera.m_Eye = Vector3(2.5f, 50.0f, 0.0f);
  m_Camera.m_Forward = Vector3(0.0f, -1.0f, 0.0f);
  m_Graphics.m_PickOrigin = m_Camera.m_Eye;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    m_Input.m_LeftButton = step.held ? 1 : 0;
    m_Graphics.m_PickDirection = Vector3(0.0f, step.rayDirectionY, 0.0f);
    const std::size_t meshesBefore = m_Factory.m_Meshes.size();
    Frame();
    int lines = 0;
    for (const std::string& event : m_Factory.m_Events) lines += event == "draw line";
    EXPECT_EQ(lines, step.lineDrawn ? 1 : 0);
    if (lines == 1) {
      ASSERT_GT(m_Factory.m_Meshes.size(), meshesBefore);
      const RecordedMesh& line = m_Factory.m_Meshes.back();
      ASSERT_EQ(line.vertexCount, 2);
      for (int end = 0; end < 2; ++end) {
        EXPECT_NEAR(line.Vertex(end)[0], 2.5f, 0.05f);
        EXPECT_NEAR(line.Vertex(end)[1], 6.5f, 0.05f);
        EXPECT_NEAR(line.Vertex(end)[2], 0.0f, 0.05f);
      }
    }
  }
}

// With rendering disabled the tick still steps the world by the frame's 0.01 but draws nothing.
// The ball falls freely from (0, 20, 0) under gravity 9.8; with the velocity updated before the
// position, n steps lower it by 9.8 * 0.01^2 * n (n + 1) / 2.
TEST_F(DominoesSceneTest, WithRenderingDisabledTheWorldStillStepsAndNothingIsDrawn) {
  constexpr int kHiddenFrames = 50;
  for (int frame = 0; frame < kHiddenFrames; ++frame) {
    Frame(true);
    ASSERT_TRUE(m_Factory.m_Events.empty())
        << "frame " << frame << " drew " << m_Factory.m_Events[0];
  }
  Frame();
  EXPECT_FALSE(m_Factory.m_Events.empty());
  const int steps = kHiddenFrames + 1;
  const float drop = 9.8f * kTimeStep * kTimeStep * steps * (steps + 1) / 2.0f;
  EXPECT_NEAR(BallPosition[0], 0.0f, 1e-4f);
  EXPECT_NEAR(BallPosition[1], 20.0f - drop, 1e-3f);
  EXPECT_NEAR(BallPosition[2], 0.0f, 1e-4f);
}

// Choosing the running layout's item again builds the scene from scratch: the ball starts over
// from (0, 20, 0) and takes a new colour, the next three values of the generator as
// RandomRange (0, 1) gives them; after a drawn frame the generator stands where the die faces
// left it, 200 values after seed 100.
TEST_F(DominoesSceneTest, ChoosingTheLayoutAgainStartsTheBallOverInANewColour) {
  for (int frame = 0; frame < 50; ++frame) Frame();
  ASSERT_LT(BallPosition[1], 19.0f) << "the ball has fallen";

  OnMenuCommand(command::kDominoes1);
  LastCommand = command::kDominoes1;

  SeedSceneRandom(100);
  for (int value = 0; value < 200; ++value) NextSceneRandom();
  float colour[3];
  for (float& channel : colour) channel = (NextSceneRandom() % 1001) * 0.001f;
  Frame();
  EXPECT_NEAR(BallPosition[0], 0.0f, 1e-4f);
  EXPECT_NEAR(BallPosition[1], 20.0f - 9.8f * kTimeStep * kTimeStep, 1e-4f);
  EXPECT_NEAR(BallPosition[2], 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(m_Graphics.m_Material.m_Diffuse.r, colour[0]);
  EXPECT_FLOAT_EQ(m_Graphics.m_Material.m_Diffuse.g, colour[1]);
  EXPECT_FLOAT_EQ(m_Graphics.m_Material.m_Diffuse.b, colour[2]);
}

// Restart Scene, as its menu item posts it, rebuilds the running layout (rows: 245 pieces, the
// ground and the ball) from its start: a paused frame shows every body back where the layout put
// it, and the frames after it repeat the first build's bit for bit. The layout's check mark stays.
TEST_F(DominoesSceneTest, RestartSceneBuildsTheRunningLayoutAgainFromItsStart) {
  constexpr std::size_t kRowsBodies = 245 + 2;
  constexpr int kFramesCompared = 60;
  OnMenuCommand(40012);
  // The world's fingerprint after a paused frame, then after each of count running frames.
  const auto frames = [this](int count) {
    std::vector<std::uint64_t> hashes;
    m_Host.Simulation().SetPaused(true);
    Frame();
    hashes.push_back(HashWorldState(*m_Host.Watch().GetWorld()));
    m_Host.Simulation().SetPaused(false);
    for (int frame = 0; frame < count; ++frame) {
      Frame();
      hashes.push_back(HashWorldState(*m_Host.Watch().GetWorld()));
    }
    return hashes;
  };
  const auto first = frames(kFramesCompared);
  const std::vector<RigidBody*>& bodies = m_Host.Watch().GetWorld()->m_Bodies.GetBodies();
  ASSERT_EQ(bodies.size(), kRowsBodies);
  ASSERT_NE(first.front(), first.back()) << "the ball has fallen";
  frames(200);

  for (int restart = 1; restart <= 2; ++restart) {
    SCOPED_TRACE(testing::Message() << "restart " << restart);
    WindowProcedure(nullptr, platform::MessageKind::Command, simulation_command::kRestartScene, 0);
    EXPECT_EQ(DominoVariant, 2);
    EXPECT_EQ(LastCommand, 40012);
    const auto again = frames(kFramesCompared);
    for (std::size_t frame = 0; frame < first.size(); ++frame) {
      ASSERT_EQ(again[frame], first[frame]) << "first difference after frame " << frame;
    }
  }
  // Body 1 is the layout's first piece and the last body the ball, each where the layout put it.
  m_Host.Simulation().SetPaused(true);
  WindowProcedure(nullptr, platform::MessageKind::Command, simulation_command::kRestartScene, 0);
  Frame();
  m_Host.Simulation().SetPaused(false);
  const DominoLayout rows = MakeDominoLayout(2);
  const std::vector<RigidBody*>& rebuilt = m_Host.Watch().GetWorld()->m_Bodies.GetBodies();
  EXPECT_EQ(rebuilt[1]->m_Position.x, rows.pieces[0].x);
  EXPECT_EQ(rebuilt[1]->m_Position.z, rows.pieces[0].z);
  EXPECT_EQ(rebuilt.back()->m_Position.y, rows.ballY);
  LastCommand = command::kDominoes1;
}

}  // namespace
