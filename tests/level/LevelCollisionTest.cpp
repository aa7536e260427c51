// Point location, the swept-sphere trace and the walker on the generated level. The level's
// layout: the hall's floor is at height 0 with the first start location 48 above it; its west
// wall faces +x at x = 256; the ledge room has six steps of 8 up to a ledge 48 high.

#include <cmath>

#include "input/InputState.h"
#include "level/BspMap.h"
#include "level/LevelFixture.h"
#include "level/LevelWalker.h"
#include "physics/collision/MeshGeometry.h"

namespace {

class LevelCollisionTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    m_Map.Load("maps/level.bsp");
  }
  BspMap m_Map;
};

TEST_F(LevelCollisionTest, FindLeafLocatesRoomsAndWalls) {
  for (const Vector3& start : m_Map.m_StartLocations) {
    const BspLeaf& leaf = m_Map.m_Tree.m_Leafs[m_Map.FindLeaf(start)];
    EXPECT_GE(leaf.m_Cluster, 0);
    EXPECT_LE(leaf.m_Mins[0], start.x);
    EXPECT_GE(leaf.m_Maxs[0], start.x);
    EXPECT_LE(leaf.m_Mins[1], start.y);
    EXPECT_GE(leaf.m_Maxs[1], start.y);
    EXPECT_LE(leaf.m_Mins[2], start.z);
    EXPECT_GE(leaf.m_Maxs[2], start.z);
  }
  // Inside the wall west of the hall and below its floor.
  for (const Vector3& solid : {Vector3(240, 48, 576), Vector3(576, -16, 576)}) {
    EXPECT_EQ(m_Map.m_Tree.m_Leafs[m_Map.FindLeaf(solid)].m_Cluster, -1);
  }
}

TEST_F(LevelCollisionTest, TraceThroughEmptySpaceReachesTheEndExactly) {
  const Vector3 start(576, 48, 576), end(600.3f, 61.7f, 500.1f);
  const TraceResult trace = m_Map.Trace(start, end, 20);
  EXPECT_EQ(trace.m_Fraction, 1.0f);
  EXPECT_EQ(trace.m_EndPoint.x, end.x);
  EXPECT_EQ(trace.m_EndPoint.y, end.y);
  EXPECT_EQ(trace.m_EndPoint.z, end.z);
  EXPECT_TRUE(trace.m_StartsOutside);
  EXPECT_FALSE(trace.m_AllSolid);
}

struct WallCase {
  const char* name;
  Vector3 start;
  Vector3 end;
  Vector3 normal;
  float stopAt;  // the coordinate along the normal where the sphere's centre must stop
};

TEST_F(LevelCollisionTest, TraceIntoAWallStopsARadiusAwayWithItsNormal) {
  const WallCase cases[] = {
      {"west wall", {400, 48, 576}, {200, 48, 576}, {1, 0, 0}, 256 + 20},
      {"floor", {576, 48, 576}, {576, -40, 576}, {0, 1, 0}, 0 + 20},
      {"hall ceiling", {576, 200, 576}, {576, 400, 576}, {0, -1, 0}, 256 - 20},
  };
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TraceResult trace = m_Map.Trace(c.start, c.end, 20);
    EXPECT_GT(trace.m_Fraction, 0.0f);
    EXPECT_LT(trace.m_Fraction, 1.0f);
    EXPECT_FLOAT_EQ(trace.m_HitNormal.x, c.normal.x);
    EXPECT_FLOAT_EQ(trace.m_HitNormal.y, c.normal.y);
    EXPECT_FLOAT_EQ(trace.m_HitNormal.z, c.normal.z);
    const float along = trace.m_EndPoint.Dot(c.normal);
    EXPECT_NEAR(along, c.stopAt * (c.normal.x + c.normal.y + c.normal.z), 0.2f);
  }
}

TEST_F(LevelCollisionTest, TraceStartingInsideABrushIsMarked) {
  // Starts in the hall's west wall; the end inside too, then out in the hall.
  const TraceResult inside = m_Map.Trace({236, 48, 576}, {240, 48, 580}, 20);
  EXPECT_FALSE(inside.m_StartsOutside);
  EXPECT_TRUE(inside.m_AllSolid);
  const TraceResult leaving = m_Map.Trace({240, 48, 576}, {400, 48, 576}, 20);
  EXPECT_FALSE(leaving.m_StartsOutside);
  EXPECT_FALSE(leaving.m_AllSolid);
  EXPECT_EQ(leaving.m_Fraction, 1.0f);
}

class LevelWalkerTest : public LevelCollisionTest {
 protected:
  void SetUp() override {
    LevelCollisionTest::SetUp();
    m_Walker.Attach(&m_Map);
    m_Walker.m_FallSpeed = 0.7f;
  }
  // Frames of movement along `motion` per frame, no keys.
  void Walk(const Vector3& motion, int frames) {
    for (int i = 0; i < frames; ++i) {
      const Vector3 fallingMotion = motion + Vector3(0, -m_Walker.m_FallSpeed, 0);
      if (!m_Walker.TryStep(fallingMotion))
        m_Walker.SlideMove(m_Walker.m_Camera.m_Eye, fallingMotion);
    }
  }
  LevelWalker m_Walker;
};

TEST_F(LevelWalkerTest, StartsAtTheFirstStartLocationAndSettlesOnTheFloor) {
  EXPECT_FLOAT_EQ(m_Walker.m_Camera.m_Eye.x, m_Map.m_StartLocations[0].x);
  EXPECT_FLOAT_EQ(m_Walker.m_Camera.m_Eye.y, m_Map.m_StartLocations[0].y);
  Walk({0, 0, 0}, 200);
  const float settled = m_Walker.m_Camera.m_Eye.y;
  EXPECT_NEAR(settled, 20.0f, 0.5f);
  Walk({0, 0, 0}, 50);
  EXPECT_FLOAT_EQ(m_Walker.m_Camera.m_Eye.y, settled);
}

TEST_F(LevelWalkerTest, ClimbsTheStepsOntoTheLedge) {
  m_Walker.m_Camera.m_Eye = Vector3(1200, 21, 512);
  Walk({2.1f, 0, 0}, 200);  // east over the six steps
  EXPECT_GT(m_Walker.m_Camera.m_Eye.x, 1480.0f);
  EXPECT_NEAR(m_Walker.m_Camera.m_Eye.y, 48.0f + 20.0f, 1.0f);
}

TEST_F(LevelWalkerTest, SlidesAlongAWallItWalksInto) {
  m_Walker.m_Camera.m_Eye = Vector3(300, 21, 576);
  Walk({-2.1f, 0, 2.1f}, 50);  // into the west wall and north along it
  EXPECT_NEAR(m_Walker.m_Camera.m_Eye.x, 276.0f, 1.0f);
  EXPECT_GT(m_Walker.m_Camera.m_Eye.z, 576.0f + 50 * 2.0f);
}

TEST_F(LevelWalkerTest, SinksOverTheDropFromTheLedge) {
  m_Walker.m_Camera.m_Eye = Vector3(1490, 69, 700);  // on the ledge, north of the steps
  Walk({0, 0, 0}, 5);
  EXPECT_NEAR(m_Walker.m_Camera.m_Eye.y, 68.0f, 1.0f);
  Walk({-2.1f, 0, 0}, 30);  // west over the edge
  const float falling = m_Walker.m_Camera.m_Eye.y;
  EXPECT_LT(falling, 68.0f);
  Walk({0, 0, 0}, 1);
  EXPECT_NEAR(m_Walker.m_Camera.m_Eye.y, falling - 0.7f, 0.01f);
}

TEST_F(LevelWalkerTest, PitchStaysWithinAQuarterTurn) {
  InputState input;
  for (int dy : {100000, -100000}) {
    input.m_DeltaY = dy;
    m_Walker.Move(2.1f);
    EXPECT_LE(std::fabs(m_Walker.m_Camera.m_Pitch), 1.5707963f);
  }
}

TEST_F(LevelCollisionTest, PolygonFacesFillTheMesh) {
  int expected = 0;
  for (const BspFaceRecord& face : m_Map.m_FaceRecords) {
    if (face.m_Type == kFacePolygon) expected += face.m_VertexCount - 2;
  }
  MeshGeometry mesh;
  m_Map.AddPolygonsToMesh(mesh);
  EXPECT_GT(expected, 100);
  EXPECT_EQ(mesh.GetTriangleCount(), expected);
}

}  // namespace
