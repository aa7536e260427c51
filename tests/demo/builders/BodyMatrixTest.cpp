#include <gtest/gtest.h>

#include "demo/builders/BodyMatrix.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

// The matrix's columns must be where the physics library itself puts the shape's axes, whatever
// the turn, and its translation where it puts the shape.
TEST(BodyMatrixTest, ColumnsAreTheWorldAxesAndTheLastRowThePosition) {
  PhysicsWorld world;
  RigidBody* body = world.m_Bodies.CreateBody();
  BodyShape* shape = body->AddBox(1.0f, 1.0f, 2.0f, 3.0f);
  body->SetPosition(4.0f, -5.0f, 6.0f);
  body->Rotate(1.0f, 2.0f, 0.5f, 0.9f);

  float matrix[16];
  GetBodyMatrix(*body, matrix);
  for (int axis = 0; axis < 3; ++axis) {
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(matrix[4 * axis + k], shape->m_Axes[axis][k], 1e-5f) << axis << "," << k;
    }
    EXPECT_EQ(matrix[4 * axis + 3], 0.0f);
  }
  EXPECT_FLOAT_EQ(matrix[12], 4.0f);
  EXPECT_FLOAT_EQ(matrix[13], -5.0f);
  EXPECT_FLOAT_EQ(matrix[14], 6.0f);
  EXPECT_EQ(matrix[15], 1.0f);

  float shapeMatrix[16];
  GetShapeWorldMatrix(*shape, shapeMatrix);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(shapeMatrix[i], matrix[i], 1e-5f) << i;
}

TEST(BodyMatrixTest, LocalMatrixCarriesTheShapePlacementOnItsBody) {
  PhysicsWorld world;
  RigidBody* body = world.m_Bodies.CreateBody();
  body->AddSphere(1.0f, 1.0f);
  BodyShape* shape = body->AddBox(1.0f, 1.0f, 1.0f, 1.0f);
  shape->SetLocalPosition(0.0f, 2.0f, 0.0f);
  shape->Rotate(0.0f, 0.0f, 1.0f, 1.5707964f);
  body->Rotate(0.0f, 1.0f, 0.0f, 0.3f);

  float local[16];
  GetShapeLocalMatrix(*shape, local);
  // A quarter turn about z takes the shape's x axis to the body's y axis (the library's turns
  // normalise with the fast reciprocal square root, good to a few thousandths).
  EXPECT_NEAR(local[0], 0.0f, 1e-2f);
  EXPECT_NEAR(local[1], 1.0f, 1e-2f);
  EXPECT_NEAR(local[2], 0.0f, 1e-2f);
  EXPECT_FLOAT_EQ(local[13], 2.0f);
}

}  // namespace
