#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

#include "demo/SceneRegistry.h"
#include "demo/builders/ChainNet.h"
#include "demo/builders/SceneWorldSettings.h"
#include "demo/builders/ThrowBall.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

Vec3 PositionOf(const RigidBody& body) {
  Vec3 p;
  body.GetPosition(p.x, p.y, p.z);
  return p;
}

Vec3 WorldPositionOf(const BodyShape& shape) {
  Vec3 p;
  shape.GetWorldPosition(p.x, p.y, p.z);
  return p;
}

float Distance(const Vec3& a, const Vec3& b) {
  return std::sqrt(LengthSq(a - b));
}

// Where a ring of the net should stand and which way its plane faces.
struct RingCase {
  const char* name;
  int ring;
  Vec3 centre;
  Vec3 normal;
  Vec3 firstSegment;  // unit direction from the centre to segment 0
  bool immovable;
};

void PrintTo(const RingCase& c, std::ostream* os) {
  *os << c.name;
}

class ChainNetRingTest : public ::testing::TestWithParam<RingCase> {};

// Columns stand 21 apart from x = -31.5, their rings 10.5 apart from y = -15.75, turning a
// quarter about y from one ring to the next; the links lie flat between neighbouring columns at
// the heights of the columns' even rings.
TEST_P(ChainNetRingTest, RingStandsWhereTheNetFormulasPutIt) {
  const RingCase& c = GetParam();
  PhysicsWorld world;
  const ChainNet net = MakeNet(world);
  const RigidBody& ring = *net.rings[c.ring];
  const Vec3 centre = PositionOf(ring);
  EXPECT_NEAR(centre.x, c.centre.x, 1e-4f);
  EXPECT_NEAR(centre.y, c.centre.y, 1e-4f);
  EXPECT_NEAR(centre.z, c.centre.z, 1e-4f);
  EXPECT_EQ(ring.IsImmovable(), c.immovable);
  if (!c.immovable) {
    EXPECT_NEAR(ring.m_Mass, 15 * 0.1f, 1e-5f);
  }

  ASSERT_EQ(ring.m_Shapes.size(), 15u);
  for (size_t i = 0; i < ring.m_Shapes.size(); ++i) {
    const BodyShape& segment = *ring.m_Shapes[i];
    EXPECT_EQ(net.segments[c.ring * 15 + i], &segment) << "segments are listed in creation order";
    EXPECT_FLOAT_EQ(segment.m_FrictionLimit, 90000.0f);
    const Vec3 radial = WorldPositionOf(segment) - centre;
    // Turns go through the library's fast inverse square root: good to a few hundredths here.
    EXPECT_NEAR(std::sqrt(LengthSq(radial)), 7.0f, 0.05f) << "segment " << i;
    EXPECT_NEAR(Dot(radial, c.normal), 0.0f, 0.05f) << "segment " << i << " lies in the plane";
    // The box's long side (its x axis) runs along the circle.
    const Vec3 along = segment.m_Axes[0];
    EXPECT_NEAR(Dot(along, radial) / 7.0f, 0.0f, 1e-2f) << "segment " << i;
    EXPECT_NEAR(Dot(along, c.normal), 0.0f, 1e-2f) << "segment " << i;
  }
  const Vec3 first = WorldPositionOf(*ring.m_Shapes[0]) - centre;
  EXPECT_NEAR(Dot(first, c.firstSegment), 7.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    FirstRings, ChainNetRingTest,
    ::testing::Values(
        RingCase{"FirstColumnBottom", 0, {-31.5f, -15.75f, 0}, {0, 0, 1}, {1, 0, 0}, false},
        RingCase{"FirstColumnSecond", 1, {-31.5f, -5.25f, 0}, {1, 0, 0}, {0, 0, -1}, false},
        RingCase{"FirstColumnThird", 2, {-31.5f, 5.25f, 0}, {0, 0, 1}, {1, 0, 0}, false},
        RingCase{"FirstColumnTop", 3, {-31.5f, 15.75f, 0}, {1, 0, 0}, {0, 0, -1}, true},
        RingCase{"FirstLinkLow", 4, {-21.0f, -15.75f, 0}, {0, 1, 0}, {1, 0, 0}, false},
        RingCase{"FirstLinkHigh", 5, {-21.0f, 5.25f, 0}, {0, 1, 0}, {1, 0, 0}, false},
        RingCase{"SecondColumnBottom", 6, {-10.5f, -15.75f, 0}, {0, 0, 1}, {1, 0, 0}, false},
        RingCase{"LastColumnTop", 21, {31.5f, 15.75f, 0}, {1, 0, 0}, {0, 0, -1}, true}),
    [](const ::testing::TestParamInfo<RingCase>& info) { return info.param.name; });

TEST(ChainNetTest, NetHas22RingsOf15SegmentsWithTheFourTopRingsImmovable) {
  PhysicsWorld world;
  const ChainNet net = MakeNet(world);
  EXPECT_EQ(net.rings.size(), 22u);
  EXPECT_EQ(net.segments.size(), 330u);
  EXPECT_EQ(world.m_Bodies.GetBodies().size(), 22u);
  int immovable = 0;
  for (const RigidBody* ring : net.rings) {
    if (!ring->IsImmovable()) continue;
    ++immovable;
    EXPECT_FLOAT_EQ(PositionOf(*ring).y, 15.75f);
  }
  EXPECT_EQ(immovable, 4);
}

TEST(ChainNetTest, BallWaitsFarBehindTheNetUntilThrown) {
  PhysicsWorld world;
  const RigidBody& ball = *AddChainBall(world);
  EXPECT_NEAR(ball.m_Mass, 2.5f * 2.5f * 2.5f * 4.1887902f * 0.001f, 1e-6f);
  const Vec3 p = PositionOf(ball);
  EXPECT_EQ(p.z, -5000.0f);
  EXPECT_EQ(p.x + p.y, 0.0f);
}

class ChainNetHangingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_World = CreateSceneWorld(FindSceneByName("chain")->world);
    m_Net = MakeNet(*m_World);
    m_Ball = AddChainBall(*m_World);
  }

  // Steps while checking that no two rings have slipped into each other.
  void HangFor(int steps) {
    for (int i = 0; i < steps; ++i) {
      m_World->Step(0.01f);
      ASSERT_GT(ClosestRingCentres(m_Net), chain::kSegmentSizeX) << "after step " << i;
    }
  }

  std::unique_ptr<PhysicsWorld> m_World;
  ChainNet m_Net;
  RigidBody* m_Ball = nullptr;
};

TEST_F(ChainNetHangingTest, RingsHangLinkedWithoutPassingThroughEachOther) {
  HangFor(300);
  for (const RigidBody* ring : m_Net.rings) {
    const Vec3 p = PositionOf(*ring);
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // Every ring still hangs from the top rings: none has dropped out of the net.
    EXPECT_GT(p.y, -40.0f);
  }
}

// A ball thrown at a segment along the scene's starting view direction (yaw and pitch -pi/4) is
// stopped by the net: it gives up its speed towards the net without passing through, and the ring
// it hit swings. (Launched at about 300 units per second, the light ball mostly bounces back off
// the net rather than coming to rest in it.)
class ChainNetThrowTest : public ChainNetHangingTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChainNetThrowTest, BallThrownAtASegmentDoesNotPassTheNet) {
  HangFor(100);
  const BodyShape& segment = *m_Net.segments[GetParam()];
  const RigidBody& ring = *segment.GetBody();
  const Vec3 ringBefore = PositionOf(ring);
  const Vec3 forward(-0.5f, -0.70710677f, -0.5f);
  const Vec3 aim = WorldPositionOf(segment);
  ThrowBall(*m_Ball, aim - forward * 30.0f, forward, chain::kBallDensity);

  float lowestSpeed = 1e30f;
  float farthest = -1e30f;
  for (int i = 0; i < 20; ++i) {
    m_World->Step(0.01f);
    Vec3 v;
    m_Ball->GetLinearVelocity(v.x, v.y, v.z);
    lowestSpeed = std::fmin(lowestSpeed, Dot(v, forward));
    farthest = std::fmax(farthest, Dot(PositionOf(*m_Ball) - aim, forward));
  }
  EXPECT_LT(lowestSpeed, 50.0f) << "the ball is stopped, its launch speed being about 300";
  EXPECT_LT(farthest, chain::kSegmentCentreRadius) << "the ball stays on the near side";
  EXPECT_GT(Distance(PositionOf(ring), ringBefore), 0.05f) << "the hit ring swings";
  HangFor(100);
}

// A bottom ring of a column, a ring of the second column and a low link.
INSTANTIATE_TEST_SUITE_P(Segments, ChainNetThrowTest, ::testing::Values(3, 6 * 15 + 4, 4 * 15 + 2));

// The outermost segment of the last column's bottom ring, seen straight from the front: no other
// segment lies near the line of sight.
constexpr int kOuterRing = 18;
constexpr int kOuterSegment = kOuterRing * 15;

PickView LookingAlongMinusZ(const Vec3& eye, const Vec3& towards) {
  PickView view;
  view.eye = eye;
  view.forward = Vec3(0, 0, -1);
  view.rayOrigin = eye;
  const Vec3 d = towards - eye;
  view.rayDirection = d * (1.0f / std::sqrt(LengthSq(d)));
  return view;
}

TEST(ChainNetTest, PickingASegmentDragsInThePlaneThroughItsRing) {
  PhysicsWorld world;
  const ChainNet net = MakeNet(world);
  const Vec3 segment = WorldPositionOf(*net.segments[kOuterSegment]);
  const Vec3 eye = segment + Vec3(0, 0, 50);
  PickState pick;
  PickSegment(pick, LookingAlongMinusZ(eye, segment), net);
  ASSERT_EQ(pick.picked, kOuterSegment);
  EXPECT_EQ(PickedRing(pick, net), net.rings[kOuterRing]);
  const Vec3 ring = PositionOf(*net.rings[kOuterRing]);
  EXPECT_NEAR(Dot(Vec3(pick.plane[0], pick.plane[1], pick.plane[2]), ring) + pick.plane[3], 0.0f,
              1e-4f);

  // The cursor moves ten units right of the segment: the target follows in the ring's plane, and
  // the held segment stays picked though the ray no longer meets it.
  PickSegment(pick, LookingAlongMinusZ(eye, segment + Vec3(10, 0, 0)), net);
  EXPECT_EQ(pick.picked, kOuterSegment);
  EXPECT_NEAR(pick.target.x, segment.x + 10.0f, 1e-3f);
  EXPECT_NEAR(pick.target.z, ring.z, 1e-3f);

  pick.picked = -1;
  PickSegment(pick, LookingAlongMinusZ(eye, segment + Vec3(10, 0, 0)), net);
  EXPECT_EQ(pick.picked, -1) << "nothing lies beside the net";
  EXPECT_EQ(PickedRing(pick, net), nullptr);
}

// Pulling the picked segment's ring to the right with the spring: the whole ring follows, far
// beyond where the same ring hangs without the pull.
TEST(ChainNetTest, PullingAPickedSegmentMovesItsRing) {
  float hangingX[2];
  for (int pulled = 0; pulled < 2; ++pulled) {
    auto world = CreateSceneWorld(FindSceneByName("chain")->world);
    const ChainNet net = MakeNet(*world);
    PickState pick;
    pick.picked = kOuterSegment;
    pick.target = PositionOf(*net.rings[kOuterRing]) + Vec3(15, 0, 0);
    for (int i = 0; i < 100; ++i) {
      if (pulled) PullRingTowards(*PickedRing(pick, net), pick.target, chain::kSpringFactor);
      world->Step(0.01f);
    }
    hangingX[pulled] = PositionOf(*net.rings[kOuterRing]).x;
  }
  EXPECT_GT(hangingX[1], hangingX[0] + 2.0f);
}

TEST(ChainNetTest, SpringPullIsTheOffsetTimesTheFactor) {
  PhysicsWorld world;
  RigidBody* ring = world.m_Bodies.CreateBody();
  ring->AddBox(1.0f, 1, 1, 1);
  ring->SetPosition(1, 2, 3);
  PullRingTowards(*ring, Vec3(4, 6, 3), 10.0f);
  EXPECT_FLOAT_EQ(ring->m_Force.x, 30.0f);
  EXPECT_FLOAT_EQ(ring->m_Force.y, 40.0f);
  EXPECT_FLOAT_EQ(ring->m_Force.z, 0.0f);
}

}  // namespace
