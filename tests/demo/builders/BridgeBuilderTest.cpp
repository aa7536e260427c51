/*
 * Builds the bridge in a scene world and checks its geometry, its hinges and how key presses
 * change its settings. The tests run from BridgeSettings through BuildBridge to the finished
 * bodies, then turn body-local points into world points to compare them with the arc. The arc
 * points are stored with their signs flipped against the world, so the geometry test negates them
 * before comparing. Key tests change the settings first and build afterwards, because a build
 * reads the settings once, at construction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "demo/SceneRegistry.h"
#include "demo/builders/BridgeBuilder.h"
#include "demo/builders/SceneWorldSettings.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

// Rotates first and then translates: the rotation is read as three rows of three, so r[0] to r[2]
// give the world x offset. An empty local vector gives the body's own position.
Vec3 WorldPoint(const RigidBody& body, const Vec3& local) {
  const float* r = body.GetRotation();
  Vec3 p;
  body.GetPosition(p.x, p.y, p.z);
  return p + Vec3(r[0] * local.x + r[1] * local.y + r[2] * local.z,
                  r[3] * local.x + r[4] * local.y + r[5] * local.z,
                  r[6] * local.x + r[7] * local.y + r[8] * local.z);
}

// Where the hinge holds its first body.
Vec3 HingePoint(const HingeJoint& hinge) {
  return WorldPoint(*hinge.m_Body1, hinge.m_Anchor1);
}

// A bridge in a world of its own, as the scene builds it.
struct BridgeBuild {
  // Members are initialised in declaration order, so the world must stay above the bridge:
  // BuildBridge already dereferences it in the constructor's initialiser list.
  std::unique_ptr<PhysicsWorld> world = CreateSceneWorld(FindSceneByName("bridge")->world);
  BridgeBodies bridge;
  explicit BridgeBuild(const BridgeSettings& settings) : bridge(BuildBridge(*world, settings)) {}
};

TEST(BridgeBuilderTest, InitialBridgeHasTenPlanksPinnedAtBothEnds) {
  const BridgeBuild build{BridgeSettings{}};
  const BridgeBodies& bridge = build.bridge;
  ASSERT_EQ(bridge.arc.size(), 11u);
  for (size_t i = 0; i < bridge.arc.size(); ++i) {
    // The 40 degrees from 250 to 290 split into ten steps of 4, so point 5 stands at 270 degrees,
    // the bottom of the circle.
    EXPECT_NEAR(bridge.arc[i].angle, (250.0f + 4.0f * i) * 0.0174532925f, 1e-5f);
  }
  ASSERT_EQ(bridge.planks.size(), 10u);
  ASSERT_EQ(bridge.hinges.size(), 11u);
  EXPECT_EQ(build.world->m_Bodies.GetBodies().size(), 11u) << "planks and the anchor";
  EXPECT_TRUE(bridge.anchor->IsImmovable());

  const Vec3 start = HingePoint(*bridge.hinges.front());
  const Vec3 end = HingePoint(*bridge.hinges.back());
  // With radius 80 and ends 20 degrees either side of the middle, x is 80 * sin(20°) = 27.36 and y
  // is -80 * (1 - cos(20°)) = -4.82.
  EXPECT_NEAR(start.x, 27.36f, 0.01f);
  EXPECT_NEAR(start.y, -4.82f, 0.01f);
  EXPECT_NEAR(end.x, -27.36f, 0.01f);
  EXPECT_NEAR(end.y, -4.82f, 0.01f);
  EXPECT_NEAR(start.z + end.z, 0.0f, 1e-5f);
  EXPECT_EQ(bridge.hinges.front()->m_Body2, bridge.anchor);
  EXPECT_EQ(bridge.hinges.back()->m_Body2, bridge.anchor);
  const Vec3 middle = HingePoint(*bridge.hinges[5]);
  EXPECT_NEAR(std::sqrt(LengthSq(middle)), 0.0f, 1e-4f) << "the middle joint at the origin";
  // Turns are good to a few thousandths, and so are the joints' frames.
  EXPECT_LT(WidestHingeGap(bridge), 0.01f);

  // Each plank lies along the chord between its two joints, half way between them.
  for (size_t i = 0; i < bridge.planks.size(); ++i) {
    const Vec3 from = -Vec3(bridge.arc[i].x, bridge.arc[i].y, bridge.arc[i].z);
    const Vec3 to = -Vec3(bridge.arc[i + 1].x, bridge.arc[i + 1].y, bridge.arc[i + 1].z);
    const Vec3 centre = WorldPoint(*bridge.planks[i], {});
    EXPECT_NEAR(centre.x, (from.x + to.x) / 2, 1e-4f);
    EXPECT_NEAR(centre.y, (from.y + to.y) / 2, 1e-4f);
    const Vec3 chord = to - from;
    // Subtracting the centre cancels the translation and leaves the plank's local x axis as a
    // world direction.
    const Vec3 length = WorldPoint(*bridge.planks[i], {1.0f, 0.0f, 0.0f}) - centre;
    // The dot product over the chord's length is the cosine of the angle between them. The
    // absolute value accepts a plank pointing either way along its chord.
    EXPECT_NEAR(std::fabs(Dot(length, chord)) / std::sqrt(LengthSq(chord)), 1.0f, 1e-3f) << i;
    EXPECT_FLOAT_EQ(bridge.planks[i]->m_Mass, 2.45f);
  }
}

TEST(BridgeBuilderTest, OnePlankHangsFromTwoHinges) {
  BridgeSettings settings;
  settings.PlankCount = 1;
  const BridgeBuild build(settings);
  EXPECT_EQ(build.bridge.planks.size(), 1u);
  EXPECT_EQ(build.bridge.hinges.size(), 2u);
}

struct KeyCase {
  const char* what;
  BridgeKeys keys;
  int startPlanks;
  int planks;
  float radiusChange;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.what;
}

class BridgeKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BridgeKeyTest, ChangesTheArcButKeepsItsLowestPoint) {
  const KeyCase& c = GetParam();
  BridgeSettings settings;
  settings.PlankCount = c.startPlanks;
  // Taken before the keys are applied, since ApplyBridgeKeys changes the settings in place.
  const float lowest = settings.ArcCentre.y - settings.ArcRadius;
  // True here means that a key was held, not that a value moved: with every key at once the
  // settings end as they began.
  EXPECT_TRUE(ApplyBridgeKeys(settings, c.keys));
  EXPECT_EQ(settings.PlankCount, c.planks);
  EXPECT_FLOAT_EQ(settings.ArcRadius, 80.0f + c.radiusChange);
  EXPECT_FLOAT_EQ(settings.ArcCentre.y - settings.ArcRadius, lowest);
  EXPECT_EQ(BridgeBuild(settings).bridge.planks.size(), static_cast<size_t>(c.planks));
}

// A plank key moves the radius by 9 and a numpad key by 1, so all four give 1 - 1 + 9 - 9 = 0.
// Delete at one plank keeps the count but still shrinks the radius, from 80 to 71.
INSTANTIATE_TEST_SUITE_P(
    Keys, BridgeKeyTest,
    ::testing::Values(KeyCase{"numpad plus flattens", {true, false, false, false}, 10, 10, 1.0f},
                      KeyCase{"numpad minus curves", {false, true, false, false}, 10, 10, -1.0f},
                      KeyCase{"insert adds a plank", {false, false, true, false}, 10, 11, 9.0f},
                      KeyCase{"delete removes one", {false, false, false, true}, 10, 9, -9.0f},
                      KeyCase{
                          "delete at one plank keeps it", {false, false, false, true}, 1, 1, -9.0f},
                      KeyCase{"every key at once", {true, true, true, true}, 10, 10, 0.0f}));

TEST(BridgeBuilderTest, NoKeyLeavesTheSettingsAlone) {
  BridgeSettings settings;
  EXPECT_FALSE(ApplyBridgeKeys(settings, {}));
  EXPECT_EQ(settings.PlankCount, 10);
  EXPECT_FLOAT_EQ(settings.ArcRadius, 80.0f);
}

// Plank counts that do not divide the 40 degrees still give every plank.
TEST(BridgeBuilderTest, ArcReachesTheEndAngleForAnyPlankCount) {
  // Seven planks need steps of about 5.714 degrees, which floats cannot hold exactly, so both the
  // number of points and the last angle are checked.
  for (int planks : {3, 7, 11, 13, 29, 57}) {
    BridgeSettings settings;
    settings.PlankCount = planks;
    const std::vector<ArcPoint> arc = MakeArcPoints(settings);
    ASSERT_EQ(arc.size(), static_cast<size_t>(planks + 1));
    EXPECT_NEAR(arc.back().angle, 290.0f * 0.0174532925f, 1e-5f) << planks;
  }
}

}  // namespace
