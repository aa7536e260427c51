// The scenes played headless, as the bench and the soak play them: the scene's own code through
// the scene host, its input script in place of a user, on the live loop's clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "demo/HeadlessRun.h"
#include "demo/builders/BrickLayouts.h"
#include "demo/builders/CarBuilder.h"
#include "demo/builders/ConvexHulls.h"
#include "demo/builders/StressPen.h"
#include "physics/BodyChecks.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "support/ScratchRunDirectory.h"

namespace {

// The generated data in a scratch working directory: the scenes' music (on SDL's silent driver)
// and the Squash level.
class HeadlessSceneTest : public testing::Test {
 protected:
  std::unique_ptr<HeadlessRun> Start(const char* scene, int layout = 0, int n = 0) {
    const SceneRow* row = FindScriptedScene(scene);
    EXPECT_NE(row, nullptr) << scene;
    return row ? std::make_unique<HeadlessRun>(*row, layout, n) : nullptr;
  }
  static void RunFrames(HeadlessRun& run, int frames) {
    for (int frame = 0; frame < frames; ++frame) run.RunFrame();
  }
  static const std::vector<RigidBody*>& Bodies(const HeadlessRun& run) {
    return run.World().m_Bodies.GetBodies();
  }

  ScratchRunDirectory m_RunDirectory{"pellix-headless", {"data", "maps", "textures"}};
};

// Every named scene has a script, and its frames run on the loop's sixty frames a second.
TEST_F(HeadlessSceneTest, EveryNamedSceneIsScriptedAndRunsOnTheLiveClock) {
  int named = 0;
  for (const SceneRow& row : SceneRows()) {
    if (*row.name == '\0') continue;
    ++named;
    EXPECT_NE(row.script, nullptr) << row.name;
  }
  EXPECT_EQ(ScriptedScenes().size(), static_cast<size_t>(named));
  EXPECT_EQ(HeadlessRun::ClockOfFrame(60) - HeadlessRun::ClockOfFrame(0), 1000u);
  EXPECT_EQ(HeadlessRun::ClockOfFrame(1) - HeadlessRun::ClockOfFrame(0), 16u);
  EXPECT_EQ(HeadlessRun::ClockOfFrame(2) - HeadlessRun::ClockOfFrame(0), 33u);
}

// The dominoes' start: the ball drops into the middle of the rings and lands without touching a
// piece; the up arrow (camera heading +x, as at the scene's start) rolls it outwards through the
// rings and knocks pieces over.
TEST_F(HeadlessSceneTest, DominoesBallRolledIntoTheRingsKnocksPiecesDown) {
  auto run = Start("dominoes");
  RunFrames(*run, 400);
  // Body 0 is the ground, the last one the ball.
  const RigidBody& ball = *Bodies(*run).back();
  EXPECT_NEAR(ball.m_Position.y, 6.0f, 0.05f) << "the ball rests on the ground";
  EXPECT_NEAR(std::hypot(ball.m_Position.x, ball.m_Position.z), 0.0f, 0.05f);
  EXPECT_EQ(run->Figure("toppled"), 0.0);

  RunFrames(*run, 400);
  EXPECT_GE(run->Figure("toppled"), 15.0);
  EXPECT_GT(ball.m_Position.x, 13.3f) << "the ball has crossed every ring";
  const std::vector<RigidBody*>& bodies = Bodies(*run);
  for (size_t i = 1; i + 1 < bodies.size(); ++i) {
    ASSERT_TRUE(IsFiniteBody(*bodies[i]));
    ASSERT_GT(bodies[i]->m_Position.y, 5.0f) << "no piece sinks through the ground";
  }
}

// The bridge sags into a hanging curve and holds together; its middle plank, held and dragged
// up with the mouse, lifts without tearing a hinge.
TEST_F(HeadlessSceneTest, BridgeHangsTogetherUnderGravityAndUnderAPull) {
  auto run = Start("bridge");
  const auto highest = [&run] {
    float y = -INFINITY;
    for (const RigidBody* plank : Bodies(*run)) {
      if (!plank->IsImmovable()) y = std::max(y, plank->m_Position.y);
    }
    return y;
  };
  RunFrames(*run, 300);
  EXPECT_GT(run->Figure("sag"), 1.0);
  EXPECT_LT(run->Figure("widest_hinge_gap"), 0.05);
  const float hanging = highest();
  RunFrames(*run, 300);
  EXPECT_GT(highest(), hanging + 1.0f) << "the dragged plank rose";
  EXPECT_LT(run->Figure("widest_hinge_gap"), 0.2);
  for (const RigidBody* plank : Bodies(*run)) ASSERT_TRUE(IsFiniteBody(*plank));
}

// The complete walls stand by themselves, the thrown ball knocks bricks down, and no brick sinks
// into the ground.
TEST_F(HeadlessSceneTest, DestructionBallKnocksDownACompleteWallAndNothingFallsThrough) {
  auto run = Start("destruction", 1);
  EXPECT_EQ(run->Size(), static_cast<int>(MakeBrickLayout(1, INT_MAX).size()));
  RunFrames(*run, 100);
  EXPECT_EQ(run->Figure("bricks_moved"), 0.0) << "the walls stand by themselves";
  RunFrames(*run, 600);
  EXPECT_GE(run->Figure("bricks_moved"), 10.0);
  EXPECT_GT(run->Figure("lowest_brick_y"), 0.9) << "a brick sank into the ground";
}

// The twenty hulls fall from their grid and come to rest on the ground.
TEST_F(HeadlessSceneTest, ConvexHullsComeToRestOnTheGround) {
  constexpr float kGroundTop = convex::kGroundY + convex::kGroundHeight / 2;
  // No hull reaches further than six from its centre.
  constexpr float kLargestReach = 6.0f;
  auto run = Start("convex");
  RunFrames(*run, run->Script().defaultFrames);
  EXPECT_EQ(run->Size(), 20);
  EXPECT_GT(run->Figure("lowest_y"), kGroundTop);
  EXPECT_LT(run->Figure("lowest_y"), kGroundTop + kLargestReach);
  EXPECT_LT(run->Figure("fastest"), 2.0);
  for (const RigidBody* body : Bodies(*run)) {
    ASSERT_TRUE(IsFiniteBody(*body));
    EXPECT_LT(std::fabs(body->m_Position.x), convex::kGroundSize / 2);
    EXPECT_LT(std::fabs(body->m_Position.z), convex::kGroundSize / 2);
  }
}

#ifdef PELLIX_SANITIZED_BUILD
// Under the sanitizers a step of the full heap costs tens of times as much; a quarter of the
// heap walks the same code with every check still made.
constexpr int kStressDrops = 500;
#else
constexpr int kStressDrops = 2000;
#endif

// Space held for two thousand frames drops two thousand bodies, then they have five seconds to
// settle (a step a frame): none falls through or off the ground, none turns into non-numbers, and
// most lie still with nothing flying above the heap.
TEST_F(HeadlessSceneTest, StressDropsSettleWithoutEscaping) {
  constexpr float kGroundTop = -5.0f;
  constexpr float kBigGroundHalf = 3500.0f;
  constexpr float kHeapTop = 60.0f;
  auto run = Start("stress", 0, kStressDrops);
  RunFrames(*run, kStressDrops + 500);
  ASSERT_EQ(run->Size(), kStressDrops);
  const std::vector<RigidBody*>& bodies = Bodies(*run);
  const size_t pen = StressPenBoxes().size();
  int still = 0;
  for (size_t i = pen; i < bodies.size(); ++i) {
    const RigidBody& body = *bodies[i];
    ASSERT_TRUE(IsFiniteBody(body)) << "body " << i;
    EXPECT_GT(body.m_Position.y, kGroundTop - 1.0f) << "body " << i;
    EXPECT_LT(body.m_Position.y, kHeapTop) << "body " << i;
    EXPECT_LT(std::fabs(body.m_Position.x), kBigGroundHalf) << "body " << i;
    EXPECT_LT(std::fabs(body.m_Position.z), kBigGroundHalf) << "body " << i;
    if (LengthSq(body.m_LinearVelocity) < 1.0f) ++still;
  }
  EXPECT_GT(still, kStressDrops / 2) << "bodies at rest";
}

// Resting on its wheels on the plate, upright and in one piece.
void ExpectCarOnItsWheels(const HeadlessRun& run) {
  EXPECT_GT(run.Figure("least_upright"), 0.95) << "the chassis stays upright";
  EXPECT_LT(run.Figure("wheel_drift_max"), 0.25) << "wheels off their places on the chassis";
  for (const RigidBody* body : run.World().m_Bodies.GetBodies()) {
    ASSERT_TRUE(IsFiniteBody(*body));
    EXPECT_LT(std::fabs(body->m_Position.x), car::kPlateSize / 2) << "still on the plate";
    EXPECT_LT(std::fabs(body->m_Position.z), car::kPlateSize / 2) << "still on the plate";
    if (!body->IsImmovable()) {
      EXPECT_GT(body->m_Position.y, car::kPlateY) << "on the plate";
    }
  }
}

// Ten seconds of Up (and Left) held, the whole out-and-back, and driving on long after it as
// someone keeping the car on its rimless plate.
TEST_F(HeadlessSceneTest, CarDrivesOutAndBackAndOnWithoutLeavingThePlate) {
  const struct {
    int frames;
    double distance;
  } cases[] = {{600, 10.0}, {1800, 40.0}, {12000, 100.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    auto run = Start("car");
    RunFrames(*run, c.frames);
    EXPECT_GT(run->Figure("distance"), c.distance);
    ExpectCarOnItsWheels(*run);
  }
}

// Long runs count apart only the bodies a scene lets go by design: its loose balls.
TEST_F(HeadlessSceneTest, OnlyTheLooseBallsLeaveByDesign) {
  const struct {
    const char* scene;
    int leaving;
  } cases[] = {{"dominoes", 1}, {"destruction", 1}, {"chain", 1}, {"bridge", 0},
               {"stress", 0},   {"convex", 0},      {"car", 0},   {"squash", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    auto run = Start(c.scene);
    run->RunFrame();
    const std::vector<RigidBody*>& bodies = Bodies(*run);
    const auto leaving = std::count_if(bodies.begin(), bodies.end(), [&run](const RigidBody* b) {
      return run->LeavesByDesign(*b);
    });
    EXPECT_EQ(leaving, c.leaving);
  }
  auto gears = Start("gears");
  gears->RunFrame();
  const std::vector<RigidBody*>& bodies = Bodies(*gears);
  const auto balls = std::count_if(bodies.begin(), bodies.end(), [&gears](const RigidBody* b) {
    return gears->LeavesByDesign(*b);
  });
  EXPECT_GT(balls, 1) << "every gears ball";
  EXPECT_LT(balls, static_cast<long>(bodies.size()) - gears->Size()) << "no gear";
}

}  // namespace
