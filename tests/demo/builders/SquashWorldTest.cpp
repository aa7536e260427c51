// The Squash scene's physics without a renderer: the throw rules, the shape choice and shapes
// meeting the generated level's walls and floor.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "demo/SceneRegistry.h"
#include "demo/builders/SceneRandom.h"
#include "demo/builders/SceneWorldSettings.h"
#include "demo/builders/SquashWorld.h"
#include "level/BspMap.h"
#include "physics/collision/MeshGeometry.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "support/BuildPaths.h"

namespace {

namespace fs = std::filesystem;

TEST(SquashThrowClockTest, ThrowsOnlyAfterHalfASecondAndNeverTwiceWithin) {
  struct Frame {
    bool space;
    std::uint32_t ms;
    bool throws;
  };
  // Times are absolute milliseconds and each throw restarts the wait: after the one at 1501, 2001
  // is exactly 500 later and refused, 2002 is accepted. The frame at 3000 without Space throws
  // nothing and leaves the wait as it was, so Space at the same time succeeds.
  const Frame frames[] = {
      {false, 1000, false},                       // the first frame starts the clock
      {true, 1400, false},  {true, 1500, false},  // exactly 500 ms is not enough
      {true, 1501, true},   {true, 1700, false}, {true, 2001, false}, {true, 2002, true},
      {false, 3000, false}, {true, 3000, true},  {true, 3400, false},
  };
  SquashThrowClock clock;
  for (const Frame& f : frames) EXPECT_EQ(clock.Frame(f.space, f.ms), f.throws) << f.ms;
  SquashThrowClock wrapping;
  // This time is 256 ms before the 32-bit counter wraps, so 0x10 is 256 + 16 = 272 ms later and
  // 0x200 is 256 + 512 = 768.
  wrapping.Frame(false, 0xFFFFFF00u);
  EXPECT_FALSE(wrapping.Frame(true, 0x00000010u));  // 272 ms later, across the wrap
  EXPECT_TRUE(wrapping.Frame(true, 0x00000200u));
}

TEST(SquashShapeTest, TheKindAndSizesDependOnlyOnTheMilliseconds) {
  std::set<int> kinds;
  // The stride gives 41 samples, and the bound leaves room for one more addition below 2^32, so ms
  // cannot wrap and loop forever.
  for (std::uint32_t ms = 0; ms < 4000000000u; ms += 97654321u) {
    const SquashShape first = ChooseSquashShape(ms);
    for (int i = 0; i < 7; ++i) NextSceneRandom();  // whatever the generator did in between
    const SquashShape again = ChooseSquashShape(ms);
    EXPECT_EQ(first.kind, again.kind) << ms;
    kinds.insert(first.kind);
    if (first.kind == SquashShape::kBox) {
      for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(first.box[a], again.box[a]);
        EXPECT_GE(first.box[a], 30.0f);
        EXPECT_LE(first.box[a], 44.0f);
      }
    }
    if (first.kind == SquashShape::kHull) {
      EXPECT_EQ(first.segments, again.segments);
      EXPECT_GE(first.segments, 3);
      EXPECT_LE(first.segments, 17);
      EXPECT_GE(first.height, 20.0f);
      EXPECT_LE(first.bottomRadius, 34.0f);
    }
  }
  // The samples must reach the box, the hull and the sphere; a choice stuck on one kind would pass
  // the checks above.
  EXPECT_EQ(kinds.size(), 3u);
}

// The generated level, loaded in a working directory of the test's own.
class SquashLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path run = GeneratedRunDirectory();
    ASSERT_TRUE(fs::exists(run / "maps" / "level.bsp")) << "build the level target";
    m_Previous = fs::current_path();
    // The process id keeps test processes that run at the same time out of each other's directory.
    m_Directory = fs::temp_directory_path() / ("pellix-squash-" + std::to_string(::getpid()));
    fs::create_directories(m_Directory);
    fs::current_path(m_Directory);
    m_Map = std::make_unique<BspMap>();
    m_Map->Load(fs::absolute(run / "maps" / "level.bsp").c_str());
    m_World = CreateSceneWorld(FindSceneByName("squash")->world);
    m_Mesh.reset(CreateTriangleMesh());
    // The callback fills the mesh with the map's polygons, so the map must be loaded by now.
    AddSquashLevel(*m_World, *m_Mesh,
                   [this](MeshGeometry& mesh) { m_Map->AddPolygonsToMesh(mesh); });
  }
  void TearDown() override {
    // The world goes before the mesh its level was added from. Left to the destructor the order
    // would be the reverse, since m_Mesh is declared last.
    m_World.reset();
    m_Mesh.reset();
    m_Map.reset();
    // The process steps out of the directory before it is deleted.
    fs::current_path(m_Previous);
    fs::remove_all(m_Directory);
  }
  static Vec3 Position(const RigidBody& body) {
    Vec3 p;
    body.GetPosition(p.x, p.y, p.z);
    return p;
  }
  static Vec3 Velocity(const RigidBody& body) {
    Vec3 v;
    body.GetLinearVelocity(v.x, v.y, v.z);
    return v;
  }
  SquashShape Sphere() const {
    SquashShape shape{};
    shape.kind = SquashShape::kSphere;
    return shape;
  }

  fs::path m_Previous, m_Directory;
  std::unique_ptr<BspMap> m_Map;
  std::unique_ptr<PhysicsWorld> m_World;
  std::unique_ptr<MeshGeometry> m_Mesh;
};

TEST_F(SquashLevelTest, AShapeDroppedOnTheFloorRestsOnIt) {
  // Thrown from the hall's start along the floor: it lands and stays on the floor at height 0.
  RigidBody* body =
      ThrowSquashShape(*m_World, Sphere(), {576, 48, 576}, {0, 0, -1}, {0, 1, 0}).body;
  // Starts far above the hall so the first step replaces it; the minimum over 400 steps catches a
  // dip that the final position would hide.
  float lowest = 1e9f;
  for (int i = 0; i < 400; ++i) {
    m_World->Step(0.01f);
    lowest = std::min(lowest, Position(*body).y);
  }
  EXPECT_GE(lowest, kSquashSphereRadius - 2.0f) << "never sinks into the floor at height 0";
  EXPECT_NEAR(Position(*body).y, kSquashSphereRadius, 1.0f);
  EXPECT_LT(std::fabs(Velocity(*body).y), 5.0f);
}

TEST_F(SquashLevelTest, AShapeThrownAtAWallBouncesBack) {
  // Towards the hall's west wall at x = 256.
  RigidBody* body =
      ThrowSquashShape(*m_World, Sphere(), {576, 48, 576}, {-1, 0, 0}, {0, 1, 0}).body;
  float westmost = 1e9f;
  bool cameBack = false;
  for (int i = 0; i < 100; ++i) {
    m_World->Step(0.01f);
    westmost = std::min(westmost, Position(*body).x);
    // The throw goes towards -x, so a positive x speed means a rebound; once seen it stays
    // recorded even if the shape slows later.
    cameBack |= Velocity(*body).x > 50.0f;
  }
  EXPECT_TRUE(cameBack);
  // A step may carry it a little into the wall's surface, never through it.
  EXPECT_GE(westmost, 256.0f + kSquashSphereRadius / 2);
}

TEST_F(SquashLevelTest, NeverMoreThanTwentyOneShapesOldestFirst) {
  SquashShapes shapes;
  std::vector<RigidBody*> thrown;
  for (int i = 0; i < 30; ++i) {
    const bool removed = shapes.MakeRoom(*m_World);
    // Room is needed only once 21 shapes exist: false for i from 0 to 20, true from 21 on.
    EXPECT_EQ(removed, i >= kSquashMaxShapes);
    thrown.push_back(ThrowSquashShape(*m_World, ChooseSquashShape(1000 + 37 * i), {576, 48, 576},
                                      {0, 0, -1}, {0, 1, 0})
                         .body);
    shapes.Add(thrown.back());
    EXPECT_LE(shapes.Bodies().size(), std::size_t(kSquashMaxShapes));
    // At i = 20 the oldest is still thrown[0]; at 21 it is thrown[1], and after the last throw
    // thrown[9].
    EXPECT_EQ(shapes.Bodies().front(), thrown[std::max(0, i + 1 - kSquashMaxShapes)]);
    m_World->Step(0.01f);
  }
  // The level body and the 21 shapes.
  EXPECT_EQ(m_World->m_Bodies.GetBodies().size(), std::size_t(kSquashMaxShapes) + 1);
}

}  // namespace
