/*
 * Checks the contacts found between two boxes: their number, places, depths, friction flags,
 * normal and tangents. Most tests place boxes through the fixture, call Collide and read the
 * result from m_Info, which the next Collide overwrites. Where the boxes are parted only across
 * their edges, the tests first measure the gaps on their own with GapAlong, so that the geometry
 * is proved before the contact test is asked. One of these calls SeparatingAxisTest directly, and
 * SnapSmallComponents is tried on plain arrays.
 */
#include <algorithm>
#include <cmath>

#include "physics/collision/BoxBox.h"
#include "physics/collision/BoxGeometry.h"
#include "physics/collision/CollisionFixture.h"

namespace {

// The helpers read m_Info, so they describe the latest Collide. Both look only at the first
// pointCount entries.
class BoxBoxTestTest : public CollisionFixture {
 protected:
  // The distance is negative when the boxes overlap: a corner at 0.4 under a top face at 0.5 gives
  // -0.1.
  void ExpectPointsAtHeight(float y, float distance) {
    for (int i = 0; i < m_Info.pointCount; ++i) {
      EXPECT_NEAR(m_Info.points[i][1], y, 1e-5f) << "point " << i;
      EXPECT_NEAR(m_Info.distances[i], distance, 1e-5f) << "point " << i;
    }
  }

  // Counts the points whose noFriction flag is exactly 1.
  int CountNoFriction() const {
    return static_cast<int>(
        std::count(m_Info.noFriction, m_Info.noFriction + m_Info.pointCount, 1));
  }
};

// The upper cube's centre is at 0.9, so its bottom face is at 0.9 - 0.5 = 0.4, which is 0.1 below
// the lower cube's top at 0.5. The contact points lie on that bottom face, not on the reference
// face or midway.
TEST_F(BoxBoxTestTest, CubeSunkIntoACubeTouchesWithItsFourBottomCorners) {
  BodyShape* a = CubeShape({0, 0, 0});
  BodyShape* b = CubeShape({0, 0.9f, 0});
  ASSERT_TRUE(Collide(a, b));
  // A's top face is the reference, so B is the incident box and is pushed.
  EXPECT_EQ(m_Info.shapeA, b);
  EXPECT_EQ(m_Info.shapeB, a);
  ASSERT_EQ(m_Info.pointCount, 4);
  ExpectPointsAtHeight(0.4f, -0.1f);
  for (int i = 0; i < 4; ++i) {
    // Absolute values are compared so that the check does not depend on the order in which the
    // corners are reported.
    EXPECT_FLOAT_EQ(std::fabs(m_Info.points[i][0]), 0.5f);
    EXPECT_FLOAT_EQ(std::fabs(m_Info.points[i][2]), 0.5f);
  }
  EXPECT_EQ(CountNoFriction(), 0);
  ExpectNear(ToVec3(m_Info.normal), {0, 1, 0}, 0.0f, "normal");
  EXPECT_EQ(m_Info.tangentsGiven, 1);
  ExpectNear(ToVec3(m_Info.tangent1), {0, 0, 1}, 0.0f, "tangent1 is A's z axis");
  ExpectNear(ToVec3(m_Info.tangent2), {1, 0, 0}, 0.0f, "tangent2 is A's x axis");
}

// B reaches from x = 0.25 to 1.25. Its two corners at 0.25 lie over A and are kept, while the face
// is cut off at A's side, x = 0.5, which gives the other two points.
TEST_F(BoxBoxTestTest, OverhangingFaceGivesInsideCornersAndCrossingPoints) {
  BodyShape* a = CubeShape({0, 0, 0});
  BodyShape* b = CubeShape({0.75f, 0.9f, 0});
  ASSERT_TRUE(Collide(a, b));
  ASSERT_EQ(m_Info.pointCount, 4);
  ExpectPointsAtHeight(0.4f, -0.1f);
  for (int i = 0; i < 4; ++i) {
    // Corners of B inside A carry friction; crossings of A's side plane x = 0.5 do not.
    const float expectedX = m_Info.noFriction[i] ? 0.5f : 0.25f;
    EXPECT_FLOAT_EQ(m_Info.points[i][0], expectedX) << "point " << i;
  }
  EXPECT_EQ(CountNoFriction(), 2);
}

// The angle is about 45 degrees. The diamond's corners are then 0.5 * sqrt(2) = 0.707 from the
// centre, beyond A's sides at 0.5, so each of A's four sides is crossed twice and no corner of B
// is left inside.
TEST_F(BoxBoxTestTest, TurnedFaceCrossingEverySideGivesEightCrossingPoints) {
  BodyShape* a = CubeShape({0, 0, 0});
  BodyShape* b = CubeShape({0, 0.9f, 0});
  // B's bottom face becomes a diamond whose corners all stick out of A's top face.
  b->GetBody()->Rotate(0, 1, 0, 0.7854f);
  ASSERT_TRUE(Collide(a, b));
  ASSERT_EQ(m_Info.pointCount, 8);
  EXPECT_EQ(CountNoFriction(), 8);
  ExpectPointsAtHeight(0.4f, -0.1f);
  // The diamond's rim is |x| + |z| = 0.707, so where one coordinate is 0.5 the other is about
  // 0.207.
  const float crossing = 0.5f * std::sqrt(2.0f) - 0.5f;  // where a diamond side meets a square side
  for (int i = 0; i < 8; ++i) {
    const float x = std::fabs(m_Info.points[i][0]), z = std::fabs(m_Info.points[i][2]);
    EXPECT_NEAR(std::max(x, z), 0.5f, 1e-5f) << "on A's rim, point " << i;
    EXPECT_NEAR(std::min(x, z), crossing, 2e-3f) << "on B's rim, point " << i;
  }
}

// The ground's top is at height 0 and the cube's bottom at 0.49 - 0.5 = -0.01. In both orders the
// cube has to come out as shapeA with the normal pointing up, so the roles follow from the boxes
// and not from the arguments.
TEST_F(BoxBoxTestTest, CubeOnTheGroundIsPushedUpWhicheverArgumentComesFirst) {
  BodyShape* ground = BoxShape({100, 10, 100}, {0, -5, 0}, -1.0f);
  BodyShape* cube = CubeShape({3, 0.49f, -2});
  for (bool cubeFirst : {true, false}) {
    SCOPED_TRACE(cubeFirst ? "cube first" : "ground first");
    ASSERT_TRUE(cubeFirst ? Collide(cube, ground) : Collide(ground, cube));
    EXPECT_EQ(m_Info.shapeA, cube);
    EXPECT_EQ(m_Info.shapeB, ground);
    ASSERT_EQ(m_Info.pointCount, 4);
    ExpectPointsAtHeight(-0.01f, -0.01f);
    ExpectNear(ToVec3(m_Info.normal), {0, 1, 0}, 0.0f, "normal");
    EXPECT_EQ(CountNoFriction(), 0);
  }
}

// The centres are 1.0 apart in height, exactly the sum of the two half heights. A gap of zero
// still counts as contact.
TEST_F(BoxBoxTestTest, BoxesThatJustTouchHaveContactsAtDistanceZero) {
  ASSERT_TRUE(Collide(CubeShape({0, 0, 0}), CubeShape({0.2f, 1.0f, 0})));
  ASSERT_EQ(m_Info.pointCount, 4);
  ExpectPointsAtHeight(0.5f, 0.0f);
}

// The centres differ by less than 0.001 along each axis. Although the cubes overlap almost
// completely, the expected answer is no contact, in both orders and with one cube turned.
TEST_F(BoxBoxTestTest, CoincidingCentresMakeNoContactWhateverTheOrientation) {
  BodyShape* a = CubeShape({0, 0, 0});
  BodyShape* b = CubeShape({0.0009f, -0.0009f, 0.0005f});
  b->GetBody()->Rotate(1, 2, 3, 0.7f);
  EXPECT_FALSE(Collide(a, b));
  EXPECT_FALSE(Collide(b, a));
}

// The gaps are 0.01 along y and 0.2 along z.
TEST_F(BoxBoxTestTest, SeparatedBoxesMakeNoContact) {
  EXPECT_FALSE(Collide(CubeShape({0, 0, 0}), CubeShape({0, 1.01f, 0})));
  EXPECT_FALSE(Collide(CubeShape({5, 0, 0}), CubeShape({5, 0, 1.2f})));
}

// Each box's projection onto an axis, for checking how the boxes lie apart.
float GapAlong(const Vec3& axis, const BodyShape* a, const BodyShape* b) {
  // The reach of a box along the axis is the sum of its half extents, each weighted by how far its
  // own axis points that way. For a unit cube it is 0.5 along a face normal and 0.707 along the
  // diagonal of a face. The axis must have unit length for the results to be distances.
  auto interval = [&axis](const BodyShape* box, float& low, float& high) {
    const float* h = static_cast<const BoxGeometry*>(box->m_Geometry)->GetHalfExtents();
    float reach = 0.0f;
    for (int i = 0; i < 3; ++i) reach += h[i] * std::fabs(Dot(box->m_Axes[i], axis));
    const float centre = Dot(box->m_WorldPosition, axis);
    low = centre - reach;
    high = centre + reach;
  };
  float lowA, highA, lowB, highB;
  interval(a, lowA, highA);
  interval(b, lowB, highB);
  // Positive when the intervals lie apart, negative by the overlap otherwise. Intervals -0.5 to
  // 0.5 and 0.4 to 1.4 give max(-0.1, -1.9) = -0.1.
  return std::max(lowB - highA, lowA - highB);
}

class CrossedEdgesTest : public BoxBoxTestTest {
 protected:
  // A turned so that an edge runs along z on top, B so that an edge runs along x at its bottom,
  // B above A. extraTurn tilts both a little off the world axes.
  void PlaceCrossedEdges(float height, float extraTurn) {
    m_A = CubeShape({0, 0, 0});
    m_B = CubeShape({0, height, 0});
    // After a turn of about 45 degrees an edge is 0.707 from the centre. With no extra turn the
    // facing edges therefore meet at a height of 1.414, and at 1.45 they are about 0.036 apart.
    m_A->GetBody()->Rotate(0, 0, 1, 0.7854f);
    m_A->GetBody()->Rotate(1, 0, 0, extraTurn);
    m_B->GetBody()->Rotate(1, 0, 0, 0.7854f);
    m_B->GetBody()->Rotate(0, 1, 0, extraTurn);
  }

  // Tries the three face normals of either box. A result above zero would mean that one of them
  // separates the boxes.
  float LargestFaceGap() const {
    float gap = -1e9f;
    for (int i = 0; i < 3; ++i) {
      gap = std::max(gap, GapAlong(m_A->m_Axes[i], m_A, m_B));
      gap = std::max(gap, GapAlong(m_B->m_Axes[i], m_A, m_B));
    }
    return gap;
  }

  // Does the same for the nine cross products of an axis of A with an axis of B. Nearly parallel
  // axes give a product close to zero, which has no usable direction and cannot be scaled to unit
  // length, so it is skipped.
  float LargestEdgeGap() const {
    float gap = -1e9f;
    for (const Vec3& a : m_A->m_Axes) {
      for (const Vec3& b : m_B->m_Axes) {
        const Vec3 axis = Cross(a, b);
        if (LengthSq(axis) > 1e-6f)
          gap = std::max(gap, GapAlong(axis * (1.0f / std::sqrt(LengthSq(axis))), m_A, m_B));
      }
    }
    return gap;
  }

  // Both stay null until PlaceCrossedEdges has run, and the gap helpers dereference them, so it
  // has to be called first. The shapes belong to bodies of m_World.
  BodyShape* m_A = nullptr;
  BodyShape* m_B = nullptr;
};

// The two assertions prove the placement: the boxes overlap by more than 0.2 along every face
// normal, yet some edge axis leaves more than 0.02 between them. A test of face normals alone
// would report a contact here.
TEST_F(CrossedEdgesTest, BoxesApartOnlyAcrossTheirEdgesMakeNoContact) {
  PlaceCrossedEdges(1.45f, 0.1f);
  ASSERT_LT(LargestFaceGap(), -0.2f) << "no face axis separates the boxes";
  ASSERT_GT(LargestEdgeGap(), 0.02f) << "an edge-edge axis does";
  EXPECT_FALSE(Collide(m_A, m_B));
}

TEST_F(CrossedEdgesTest, ExactlyPerpendicularAxesLeaveTheEdgeAxesUnexamined) {
  PlaceCrossedEdges(1.45f, 0.0f);
  // The case depends on this product being exactly zero, not just small, hence the comparison
  // without a tolerance.
  ASSERT_EQ(Dot(m_A->m_Axes[2], m_B->m_Axes[0]), 0.0f);
  ASSERT_GT(LargestEdgeGap(), 0.02f);
  ReferenceFace face;
  EXPECT_TRUE(SeparatingAxisTest(PlaceShape(m_A), PlaceShape(m_B), face))
      << "counted as overlapping";
}

TEST(SnapSmallComponentsTest, ZeroesComponentsStrictlyInsideTheThreshold) {
  float normal[3] = {0.005f, 0.99998f, -0.0099f};
  SnapSmallComponents(normal, 0.01f);
  EXPECT_EQ(normal[0], 0.0f);
  EXPECT_EQ(normal[1], 0.99998f) << "not renormalised";
  EXPECT_EQ(normal[2], 0.0f);
  float edge[3] = {0.01f, -0.01f, 0.0f};
  SnapSmallComponents(edge, 0.01f);
  EXPECT_EQ(edge[0], 0.01f);
  EXPECT_EQ(edge[1], -0.01f);
}

TEST_F(BoxBoxTestTest, ResultNormalIsSnapped) {
  // A hair of tilt gives the wide lower box's top face normal tiny x and z components.
  BodyShape* a = BoxShape({4, 1, 4}, {0, 0, 0});
  a->GetBody()->Rotate(1, 0, 1, 0.004f);
  // If the tilt left exact zeros here, the zero components expected at the end would say nothing
  // about snapping.
  ASSERT_NE(a->m_Axes[1].x, 0.0f);
  ASSERT_NE(a->m_Axes[1].z, 0.0f);
  ASSERT_TRUE(Collide(a, CubeShape({0, 0.95f, 0})));
  ASSERT_EQ(m_Info.shapeB, a) << "the tilted face is the reference";
  EXPECT_EQ(m_Info.normal[0], 0.0f);
  // The y component equals the face normal's own, so the normal is not brought back to unit length
  // after snapping.
  EXPECT_EQ(m_Info.normal[1], a->m_Axes[1].y);
  EXPECT_EQ(m_Info.normal[2], 0.0f);
}

}  // namespace
