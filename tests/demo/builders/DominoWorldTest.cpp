/*
 * Builds the rows layout into an empty world without stepping it, then compares the bodies'
 * masses, materials and placement with the layout and the expected constants.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "demo/builders/DominoWorld.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

TEST(DominoWorldTest, BuildsGroundPiecesAndBallWithTheSceneMaterials) {
  PhysicsWorld world;
  const DominoLayout layout = MakeRowsLayout();
  const DominoBodies bodies = BuildDominoBodies(world, layout);
  ASSERT_EQ(bodies.pieces.size(), 245u);
  // 245 pieces, the ground and the ball make 247.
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
  // An entry of 1 here means the body's y axis stays vertical, so the piece stands upright and is
  // turned about y only.
  EXPECT_NEAR(piece.GetRotation()[1 * 3 + 1], 1.0f, 1e-2f);

  EXPECT_FLOAT_EQ(bodies.ball->m_Mass, 0.16875f);
  EXPECT_FLOAT_EQ(bodies.ball->m_Shapes[0]->m_FrictionLimit, 100000.0f);
  bodies.ball->GetPosition(x, y, z);
  EXPECT_FLOAT_EQ(x, -18.5f);
  EXPECT_FLOAT_EQ(y, 10.0f);
}

}  // namespace
