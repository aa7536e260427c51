/*
 * Checks how a rigid body derives mass, inertia, bounds and pose from its shapes. The tests add
 * shapes, place or turn them, and compare the body's fields with hand-worked values, some after a
 * few world steps. Changes to a shape reach its body and turns of a body reach its shapes, so both
 * sides are read. Rotations pass through an approximate inverse square root, which is why their
 * tolerances are wide.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics/PhysicsFixture.h"
#include "physics/collision/GeometryFactory.h"
#include "physics/collision/MeshGeometry.h"
#include "physics/dynamics/FastInvSqrt.h"

namespace {

constexpr float kPi = 3.14159265358979f;

bool AllFinite(const float* m, int n) {
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(m[i])) return false;
  }
  return true;
}

using RigidBodyTest = PhysicsFixture;

TEST(FastInvSqrtTest, IsWithinTheAccuracyOfOneRefinement) {
  for (float x : {1e-6f, 0.25f, 1.0f, 2.0f, 14.0f, 1e6f}) {
    EXPECT_NEAR(FastInvSqrt(x) * std::sqrt(x), 1.0f, 2e-3f) << x;
  }
  // Pins the approximation itself: the exact value is 0.5, and this is 0.17 % lower. A more exact
  // routine would fail here and change simulated results.
  EXPECT_FLOAT_EQ(FastInvSqrt(4.0f), 0.49915358f);
}

TEST_F(RigidBodyTest, BodyWithoutShapesHasNoMassAndNeverMoves) {
  RigidBody* body = m_World->m_Bodies.CreateBody();
  body->SetPosition(1.0f, 2.0f, 3.0f);
  StepN(20);
  EXPECT_EQ(body->m_Mass, 0.0f);
  EXPECT_EQ(body->m_InvMass, 0.0f);
  EXPECT_EQ(PositionOf(body).y, 2.0f);
  // Without shapes the body has zero inverse mass yet stays awake, unlike a body made immovable by
  // a negative mass.
  EXPECT_FALSE(body->IsAsleep());
}

TEST_F(RigidBodyTest, ImmovableShapeMakesTheWholeBodyImmovableAndAsleep) {
  RigidBody* body = m_World->m_Bodies.CreateBody();
  body->AddBox(-1.0f, 1.0f, 1.0f, 1.0f);
  EXPECT_TRUE(body->IsImmovable());
  EXPECT_TRUE(m_World->m_Bodies.IsInSleepingSet(body));

  RigidBody* mixed = m_World->m_Bodies.CreateBody();
  mixed->AddSphere(-1.0f, 1.0f);
  // The immovable shape wins whatever the order: the 50 added afterwards does not make the body
  // movable.
  mixed->AddBox(50.0f, 1.0f, 1.0f, 1.0f);
  EXPECT_TRUE(mixed->IsImmovable());
  EXPECT_EQ(mixed->m_InvMass, 0.0f);
  // A force wakes a sleeping movable body, but has no such effect on an immovable one.
  mixed->AddForce(0.0f, 100.0f, 0.0f);
  StepN(5);
  EXPECT_TRUE(mixed->IsAsleep());
  EXPECT_EQ(PositionOf(mixed).y, 0.0f);
}

TEST_F(RigidBodyTest, TwoOffsetShapesShareTheirMassCentreAndAddParallelAxisTerms) {
  RigidBody* body = m_World->m_Bodies.CreateBody();
  body->AddSphere(2.0f, 0.5f)->SetLocalPosition(1.0f, 0.0f, 0.0f);
  body->AddSphere(2.0f, 0.5f)->SetLocalPosition(-1.0f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(body->m_Mass, 4.0f);
  // The first sphere alone would put the centre at x = 1; the second, once moved to -1, balances
  // it.
  EXPECT_FLOAT_EQ(body->m_MassCentre.x, 0.0f);
  // Each sphere: 0.2 about its centre, plus 2 * 1^2 about y and z.
  EXPECT_FLOAT_EQ(body->m_Inertia[0], 0.4f);
  EXPECT_FLOAT_EQ(body->m_Inertia[4], 4.4f);
  EXPECT_FLOAT_EQ(body->m_Inertia[8], 4.4f);
  EXPECT_FLOAT_EQ(body->m_InvInertia[4], 1.0f / 4.4f);
  // The farthest point lies at the offset 1 plus the radius 0.5.
  EXPECT_FLOAT_EQ(body->m_BoundRadius, 1.5f);
  EXPECT_FLOAT_EQ(body->m_GravityForce.y, -9.8f * 4.0f);
}

TEST_F(RigidBodyTest, TurnedShapeContributesItsTensorInTheBodyFrame) {
  RigidBody* body = m_World->m_Bodies.CreateBody();
  // Unturned, mass / 12 = 1 leaves the sums of squared sides: 16 + 36 = 52 about x, 4 + 36 = 40
  // about y and 4 + 16 = 20 about z.
  BodyShape* shape = body->AddBox(12.0f, 2.0f, 4.0f, 6.0f);
  shape->Rotate(0.0f, 0.0f, 1.0f, kPi / 2);
  // The box's x and y axes trade places.
  // (Within the accuracy of the fast normalisation, about 1 % on a tensor.)
  EXPECT_NEAR(body->m_Inertia[0], 40.0f, 0.4f);
  EXPECT_NEAR(body->m_Inertia[4], 52.0f, 0.5f);
  EXPECT_NEAR(body->m_Inertia[8], 20.0f, 0.2f);
  // The turn may leave small off-diagonal terms, but the tensor must stay symmetric.
  EXPECT_FLOAT_EQ(body->m_Inertia[1], body->m_Inertia[3]);
}

TEST_F(RigidBodyTest, ShapesWithoutMassMakeABodyThatStaysFiniteAndStill) {
  RigidBody* body = m_World->m_Bodies.CreateBody();
  body->AddBox(0.0f, 1.0f, 1.0f, 1.0f);
  body->AddSphere(0.0f, 1.0f);
  StepN(10);
  // With a total mass of zero the inverse is set to 0 rather than 1 / 0, so gravity and the solver
  // cannot move the body or spread infinities.
  EXPECT_EQ(body->m_InvMass, 0.0f);
  EXPECT_TRUE(AllFinite(body->m_InvInertia, 9));
  EXPECT_TRUE(AllFinite(body->m_InvInertiaWorld, 9));
  EXPECT_EQ(body->m_Shapes[0]->m_InvMass, 0.0f);
  EXPECT_EQ(PositionOf(body).y, 0.0f);
}

TEST_F(RigidBodyTest, MassiveShapeBesideAMasslessOneKeepsFiniteInertia) {
  RigidBody* body = m_World->m_Bodies.CreateBody();
  body->AddBox(1.0f, 1.0f, 1.0f, 1.0f);
  // The massless sphere adds nothing to the mass, and its own zero inertia must not end up in a
  // division.
  body->AddSphere(0.0f, 1.0f)->SetLocalPosition(2.0f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(body->m_Mass, 1.0f);
  EXPECT_TRUE(AllFinite(body->m_InvInertia, 9));
}

TEST_F(RigidBodyTest, MeshOnAMovableBodyLeavesTheInertiaFinite) {
  MeshGeometry* mesh = CreateTriangleMesh();
  mesh->AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
  mesh->Build();
  RigidBody* body = m_World->m_Bodies.CreateBody();
  body->AddGeometry(mesh, 3.0f);
  StepN(3);
  EXPECT_TRUE(AllFinite(body->m_InvInertiaWorld, 9));
  EXPECT_TRUE(IsFinite(PositionOf(body)));
  // The test owns the mesh. The world goes first, so that no body is left pointing at freed
  // memory.
  m_World.reset();
  delete mesh;
}

TEST_F(RigidBodyTest, RotateAQuarterTurnAboutZ) {
  RigidBody* body = CreateBox(1.0f, 1.0f, 0, 0, 0);
  body->Rotate(0.0f, 0.0f, 1.0f, kPi / 2);
  // Stored row by row, with the columns holding the body's axes in world space: entries 0, 3 and 6
  // give x as (0, 1, 0).
  const float expected[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
  // The fast normalisation is applied twice (axis and result): entries are within 0.6 %.
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(body->GetRotation()[i], expected[i], 6e-3f) << i;
  // The shape follows: its local x axis now points along world y.
  EXPECT_NEAR(body->m_Shapes[0]->m_Axes[0].y, 1.0f, 6e-3f);
}

TEST_F(RigidBodyTest, RotateReadsTheAxisInTheBodyFrame) {
  RigidBody* body = CreateBox(1.0f, 1.0f, 0, 0, 0);
  body->Rotate(0.0f, 0.0f, 1.0f, kPi / 2);
  body->Rotate(1.0f, 0.0f, 0.0f, kPi / 2);
  // Turning about the body's own x axis leaves that axis (world y by now) in place.
  const float* r = body->GetRotation();
  // Had the second turn been read about the world's x axis, it would have carried this axis from y
  // to z and entry 6 would be near 1. The tolerance is doubled for the two turns.
  EXPECT_NEAR(r[0], 0.0f, 1.2e-2f);
  EXPECT_NEAR(r[3], 1.0f, 1.2e-2f);
  EXPECT_NEAR(r[6], 0.0f, 1.2e-2f);
}

TEST_F(RigidBodyTest, RotateWithZeroAxisChangesNothing) {
  RigidBody* body = CreateBox(1.0f, 1.0f, 0, 0, 0);
  // A zero axis has no direction to normalise. The comparison is exact because the call must leave
  // the rotation untouched, not merely close.
  body->Rotate(0.0f, 0.0f, 0.0f, 1.0f);
  const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(body->GetRotation()[i], identity[i]) << i;
}

TEST_F(RigidBodyTest, SetPositionMovesShapesWithoutWaking) {
  RigidBody* body = m_World->m_Bodies.CreateBody();
  body->AddBox(1.0f, 1.0f, 1.0f, 1.0f)->SetLocalPosition(0.0f, 2.0f, 0.0f);
  body->Rotate(0.0f, 0.0f, 1.0f, kPi / 2);
  // Put to sleep by hand, so that the last check can show that SetPosition leaves the counter
  // alone.
  body->m_SleepCounter = RigidBody::kAsleep;
  body->SetPosition(10.0f, 0.0f, 0.0f);
  float x, y, z;
  body->m_Shapes[0]->GetWorldPosition(x, y, z);
  // The local offset (0, 2, 0) turns into (-2, 0, 0), and 10 - 2 = 8.
  EXPECT_NEAR(x, 8.0f, 2e-2f);  // local +y turned onto world -x
  EXPECT_NEAR(y, 0.0f, 2e-2f);
  // Bullet's collision object holds its own transform, which has to follow the shape or collision
  // tests would use the old place.
  const btVector3& origin = body->m_Shapes[0]->m_CollisionObject.getWorldTransform().getOrigin();
  EXPECT_FLOAT_EQ(origin.x(), x);
  EXPECT_TRUE(body->IsAsleep());
}

}  // namespace
