#include <gtest/gtest.h>

#include <cmath>

#include "demo/builders/DominoWorld.h"
#include "demo/builders/DominoesRun.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

TEST(DominoWorldTest, BuildsGroundPiecesAndBallWithTheSceneMaterials) {
  PhysicsWorld world;
  const DominoLayout layout = MakeRowsLayout();
  const DominoBodies bodies = BuildDominoBodies(world, layout);
  ASSERT_EQ(bodies.pieces.size(), 245u);
  EXPECT_EQ(world.m_Bodies.GetBodies().size(), 247u);
  EXPECT_TRUE(bodies.ground->IsImmovable());
  EXPECT_FLOAT_EQ(bodies.ground->m_Shapes[0]->m_FrictionLimit, 100000.0f);

  const RigidBody& piece = *bodies.pieces[17];
  EXPECT_FLOAT_EQ(piece.m_Mass, 0.16875f);
  EXPECT_FLOAT_EQ(piece.m_Shapes[0]->m_Restitution, 0.8f);
  EXPECT_FLOAT_EQ(piece.m_Shapes[0]->m_FrictionLimit, 1.0f);
  float x, y, z;
  piece.GetPosition(x, y, z);
  EXPECT_FLOAT_EQ(x, layout.pieces[17].x);
  EXPECT_FLOAT_EQ(z, layout.pieces[17].z);
  // Rows face the ball: the thin side along x (turns are good to a few thousandths).
  EXPECT_NEAR(std::fabs(piece.GetRotation()[0 * 3 + 2]), 1.0f, 1e-2f);
  EXPECT_NEAR(piece.GetRotation()[1 * 3 + 1], 1.0f, 1e-2f);

  EXPECT_FLOAT_EQ(bodies.ball->m_Mass, 0.16875f);
  EXPECT_FLOAT_EQ(bodies.ball->m_Shapes[0]->m_FrictionLimit, 100000.0f);
  bodies.ball->GetPosition(x, y, z);
  EXPECT_FLOAT_EQ(x, -18.5f);
  EXPECT_FLOAT_EQ(y, 10.0f);
}

// The scene's start, as its scripted run plays it: the ball drops into the middle of the rings
// and lands without touching a piece; holding the up arrow (camera heading +x, as at the
// scene's start) rolls it outwards through the rings and knocks pieces over.
TEST(DominoWorldTest, BallRolledIntoTheRingsByTheUpArrowKnocksPiecesDown) {
  DominoesRun run(0);
  const DominoBodies& bodies = run.Bodies();
  int frame = 0;
  for (; frame < DominoesRun::kBallLandingFrames; ++frame) run.RunFrame(frame);
  float x, y, z;
  bodies.ball->GetPosition(x, y, z);
  EXPECT_NEAR(y, 6.0f, 0.05f) << "the ball rests on the ground";
  EXPECT_NEAR(std::hypot(x, z), 0.0f, 0.05f);
  EXPECT_EQ(CountToppledPieces(bodies.pieces), 0);

  for (; frame < 2 * DominoesRun::kBallLandingFrames; ++frame) run.RunFrame(frame);
  EXPECT_GE(CountToppledPieces(bodies.pieces), 15);
  bodies.ball->GetPosition(x, y, z);
  EXPECT_GT(x, 13.3f) << "the ball has crossed every ring";
  for (const RigidBody* piece : bodies.pieces) {
    float px, py, pz;
    piece->GetPosition(px, py, pz);
    ASSERT_TRUE(std::isfinite(px) && std::isfinite(py) && std::isfinite(pz));
    ASSERT_GT(py, 5.0f) << "no piece sinks through the ground";
  }
}

}  // namespace
