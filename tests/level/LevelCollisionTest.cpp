// Point location, the swept-sphere trace and the walker on the generated level. The level's
// layout: the hall's floor is at height 0 with the first start location 48 above it; its west
// wall faces +x at x = 256; the ledge room has six steps of 8 up to a ledge 48 high.

#include <algorithm>
#include <cmath>
#include <memory>

#include "input/InputState.h"
#include "level/BspMap.h"
#include "level/LevelFixture.h"
#include "level/LevelWalker.h"
#include "physics/collision/GeometryFactory.h"
#include "physics/collision/MeshGeometry.h"
#include "physics/dynamics/PhysicsWorld.h"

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

// Both doors are closed: the sliding one across the niche in the hall's south wall (z 244 to 252,
// the niche behind it reaching 240), the rotating one standing at its origin (x 1160 to 1168) in
// front of the ledge room's west wall (x 1152).
TEST_F(LevelCollisionTest, ClosedDoorsStopTracesWhereTheyAreDrawn) {
  const WallCase cases[] = {
      {"sliding door", {576, 48, 400}, {576, 48, 200}, {0, 0, 1}, 252 + 20},
      {"rotating door", {1250, 48, 700}, {1100, 48, 700}, {1, 0, 0}, 1168 + 20},
  };
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TraceResult trace = m_Map.Trace(c.start, c.end, 20);
    EXPECT_LT(trace.m_Fraction, 1.0f);
    EXPECT_FLOAT_EQ(trace.m_HitNormal.Dot(c.normal), 1.0f);
    EXPECT_NEAR(trace.m_EndPoint.Dot(c.normal), c.stopAt, 0.2f);
  }
}

// The vault over the hall corridor (x 896 to 1152, z 512 to 640) is a patch with no brush: its
// curve, 160 high in the middle and springing from 112 at the walls, stops an upward sweep
// sooner than the flat ceiling at 160 behind it would.
TEST_F(LevelCollisionTest, TracesMeetTheCurvedVault) {
  const struct {
    float z, below;  // where the sweep rises, and a height its centre must stop below
  } cases[] = {{576, 160 - 20 + 0.2f}, {545, 138}, {536, 132}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.z);
    const TraceResult trace = m_Map.Trace({1024, 60, c.z}, {1024, 300, c.z}, 20);
    EXPECT_LT(trace.m_Fraction, 1.0f);
    EXPECT_LT(trace.m_EndPoint.y, c.below);
    EXPECT_GT(trace.m_EndPoint.y, 100.0f);
    EXPECT_LT(trace.m_HitNormal.y, -0.3f) << "the surface faces down";
  }
  // A sweep across the corridor under the vault's top meets nothing.
  EXPECT_EQ(m_Map.Trace({1024, 60, 560}, {1024, 60, 600}, 20).m_Fraction, 1.0f);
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
  static bool NoKeys(platform::Key) { return false; }
  static bool ForwardKey(platform::Key key) { return key == platform::Key::W; }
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

// The walker moves on the keys its caller says are held, whatever the keyboard holds.
TEST_F(LevelWalkerTest, WalksOnTheKeysItIsTold) {
  Walk({0, 0, 0}, 200);
  const Vector3 settled = m_Walker.m_Camera.m_Eye;
  m_Walker.Move(2.1f, NoKeys);
  EXPECT_FLOAT_EQ(m_Walker.m_Camera.m_Eye.x, settled.x);
  EXPECT_FLOAT_EQ(m_Walker.m_Camera.m_Eye.z, settled.z);
  const Vector3 forward = m_Walker.m_Camera.m_Forward;
  m_Walker.Move(2.1f, ForwardKey);
  const Vector3 moved = m_Walker.m_Camera.m_Eye - settled;
  EXPECT_NEAR(moved.x * forward.x + moved.z * forward.z, 2.1f, 0.05f);
}

TEST_F(LevelWalkerTest, PitchStaysWithinAQuarterTurn) {
  InputState input;
  for (int dy : {100000, -100000}) {
    input.m_DeltaY = dy;
    m_Walker.Move(2.1f, NoKeys);
    EXPECT_LE(std::fabs(m_Walker.m_Camera.m_Pitch), 1.5707963f);
  }
}

TEST_F(LevelCollisionTest, DrawnPolygonsAndPatchesFillTheMeshWithTheirOwnTriangles) {
  int expected = 0;
  for (const BspFaceRecord& face : m_Map.m_FaceRecords) {
    if (face.m_Type == kFacePolygon) expected += face.m_MeshVertexCount / 3;
  }
  int patches = 0;
  for (const auto& face : m_Map.m_Faces) {
    if (face && face->m_Type == kFacePatch) patches += face->m_IndexCount / 3;
  }
  MeshGeometry mesh;
  m_Map.AddPolygonsToMesh(mesh);
  EXPECT_GT(expected, 100);
  EXPECT_EQ(patches, 2 * 2 * 16 * 2);  // the vault: 2 x 2 blocks of 4 x 4 quads
  EXPECT_EQ(mesh.GetTriangleCount(), expected + patches);
}

// Shapes in the Squash scene's world against the level's mesh.
class LevelMeshTest : public LevelCollisionTest {
 protected:
  void SetUp() override {
    LevelCollisionTest::SetUp();
    m_Map.AddPolygonsToMesh(*m_Mesh);
    m_World.SetGravity(0, -300.8f, 0);
    m_World.SetSolverIterations(20);
    m_World.SetSleepingEnabled(false);  // as the Squash scene has it
    m_World.m_Bodies.CreateBody()->AddGeometry(m_Mesh.get(), -1.0f);
  }
  RigidBody* Sphere(const Vector3& at, const Vector3& velocity) {
    RigidBody* sphere = m_World.m_Bodies.CreateBody();
    sphere->AddSphere(0.01f, 8);
    sphere->SetPosition(at.x, at.y, at.z);
    sphere->SetLinearVelocity(velocity.x, velocity.y, velocity.z);
    return sphere;
  }
  std::unique_ptr<MeshGeometry> m_Mesh{CreateTriangleMesh()};
  PhysicsWorld m_World;  // after the mesh: destroyed first
};

// Spheres dropped on the hall's L-shaped shelf (top at 96) stay on it; those dropped through its
// missing quarter, where a fan of its outline would lie, fall to the floor.
TEST_F(LevelMeshTest, DroppedShapesMeetThePolygonsWhereTheyAreDrawn) {
  const struct {
    float x, z, restsAt;
  } drops[] = {{672, 608, 96 + 8}, {672, 680, 96 + 8}, {725, 610, 0 + 8}, {740, 615, 0 + 8}};
  std::vector<RigidBody*> spheres;
  for (const auto& drop : drops) spheres.push_back(Sphere({drop.x, 150, drop.z}, {}));
  for (int i = 0; i < 300; ++i) m_World.Step(0.01f);
  for (std::size_t i = 0; i < spheres.size(); ++i) {
    EXPECT_NEAR(spheres[i]->m_Position.y, drops[i].restsAt, 2.0f)
        << drops[i].x << " " << drops[i].z;
  }
}

// Thrown west at the rotating door (x 1160 to 1168, in front of the wall at 1152), a sphere turns
// back at the door. Thrown up under the vault's flank fast enough to rise to 145 in free flight,
// it turns back at the curve (about 142 high there), below the corridor's flat ceiling at 160.
TEST_F(LevelMeshTest, ThrownShapesBounceOffTheDoorAndTheVault) {
  RigidBody* atDoor = Sphere({1250, 20, 704}, {-400, 0, 0});
  RigidBody* atVault = Sphere({1024, 60, 522}, {0, 232.7f, 0});
  float westmost = 1e9f, highest = -1e9f;
  for (int i = 0; i < 60; ++i) {
    m_World.Step(0.01f);
    westmost = std::min(westmost, atDoor->m_Position.x);
    highest = std::max(highest, atVault->m_Position.y);
  }
  EXPECT_NEAR(westmost, 1168 + 8, 3.0f);
  EXPECT_LT(highest, 140.0f);
  EXPECT_GT(highest, 120.0f);
}

}  // namespace
