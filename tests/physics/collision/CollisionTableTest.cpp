/*
 * Checks that the contact test looked up for two shape kinds gives the same answer whichever shape
 * comes first. Touching pairs go through ExpectSameContactInBothOrders, which collides them both
 * ways and compares the two results. Pairs with a plane that can have no contact must return false
 * in both orders.
 */
#include "physics/collision/CollisionFixture.h"

namespace {

class CollisionTableTest : public CollisionFixture {
 protected:
  // Both argument orders of a touching pair must describe the same contact.
  void ExpectSameContactInBothOrders(BodyShape* a, BodyShape* b, BodyShape* pushed) {
    ASSERT_TRUE(Collide(a, b));
    // Copied because the second Collide overwrites m_Info.
    const ContactInfo forward = m_Info;
    ASSERT_TRUE(Collide(b, a));
    EXPECT_EQ(forward.shapeA, pushed);
    EXPECT_EQ(m_Info.shapeA, pushed);
    EXPECT_EQ(m_Info.shapeB, forward.shapeB);
    ASSERT_EQ(m_Info.pointCount, forward.pointCount);
    // Zero tolerance: swapping the arguments may not flip the normal or change it by rounding.
    ExpectNear(ToVec3(m_Info.normal), ToVec3(forward.normal), 0.0f, "normal");
    // The normal pushes shapeA away from shapeB.
    const Vec3 apart = m_Info.shapeA->m_WorldPosition - m_Info.shapeB->m_WorldPosition;
    EXPECT_GT(Dot(ToVec3(m_Info.normal), apart), 0.0f);
  }
};

TEST_F(CollisionTableTest, SphereAndBoxInEitherOrderPushTheSphere) {
  BodyShape* sphere = SphereShape(0.5f, {0.2f, 0.9f, 0});
  ExpectSameContactInBothOrders(sphere, CubeShape({0, 0, 0}), sphere);
}

TEST_F(CollisionTableTest, SphereAndPlaneInEitherOrderPushTheSphere) {
  BodyShape* sphere = SphereShape(0.5f, {0, 0.4f, 0});
  ExpectSameContactInBothOrders(sphere, PlaneShape({0, 1, 0}, 0.0f), sphere);
}

TEST_F(CollisionTableTest, BoxAndPlaneInEitherOrderPushTheBox) {
  BodyShape* box = CubeShape({0, 0.45f, 0});
  ExpectSameContactInBothOrders(box, PlaneShape({0, 1, 0}, 0.0f), box);
}

// Collide calls whatever the lookup returns, so these pairs too need a function there, one that
// reports no contact.
TEST_F(CollisionTableTest, PlanesNeverMeetPlanesOrLibraryDrivenKinds) {
  BodyShape* plane = PlaneShape({0, 1, 0}, 0.0f);
  RigidBody* body = m_World->m_Bodies.CreateBody();
  BodyShape* cylinder = body->AddCylinder(1.0f, 0.5f, 2.0f);
  BodyShape* convex = body->AddGeometry(m_World->m_Geometries.CreateConvex(), 1.0f);
  for (BodyShape* other : {plane, cylinder, convex}) {
    EXPECT_FALSE(Collide(plane, other));
    EXPECT_FALSE(Collide(other, plane));
  }
}

}  // namespace
