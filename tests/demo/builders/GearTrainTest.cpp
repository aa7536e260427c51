/*
 * Follows the gear row from plain numbers to motion: the layout, the bodies built from it, the
 * rule that returns fallen balls, and a run in the gears scene's own world where falling balls
 * must turn the row. That run reads its result through the turn meter, which has a test of its own
 * on a single body turned by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "demo/SceneRegistry.h"
#include "demo/builders/GearTrain.h"
#include "demo/builders/GearTurnMeter.h"
#include "demo/builders/SceneWorldSettings.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

Vec3 PositionOf(const RigidBody& body) {
  Vec3 p;
  body.GetPosition(p.x, p.y, p.z);
  return p;
}

TEST(GearTrainTest, LayoutPutsTenGearsInAZigZagRowWithTeethEvenlyRound) {
  for (int teeth : {10, 2, 8}) {
    const std::vector<GearRecord> layout = MakeGearLayout(teeth);
    ASSERT_EQ(layout.size(), 10u);
    for (int i = 0; i < 10; ++i) {
      const GearRecord& gear = layout[i];
      EXPECT_NEAR(gear.centre.x, 16.8f * i - 45.0f, 1e-4f) << "gear " << i;
      // Odd gears sit 16.8 lower, so neighbouring centres are 16.8 apart on both axes, about 23.76
      // in a straight line.
      EXPECT_FLOAT_EQ(gear.centre.y, i % 2 == 1 ? -16.8f : 0.0f) << "gear " << i;
      EXPECT_EQ(gear.centre.z, 0.0f);
      ASSERT_EQ(gear.teeth.size(), static_cast<size_t>(teeth));
      for (int k = 0; k < teeth; ++k) {
        const GearTooth& tooth = gear.teeth[k];
        // With 8 teeth, tooth 2 lies at a quarter turn, so its centre is at (0, 11) from the
        // gear's.
        const float t = 6.2831853f * k / teeth;
        EXPECT_NEAR(tooth.angle, t, 1e-5f);
        EXPECT_NEAR(tooth.x, 11.0f * std::cos(t), 1e-4f);
        EXPECT_NEAR(tooth.y, 11.0f * std::sin(t), 1e-4f);
        EXPECT_EQ(tooth.z, 0.0f);
        // One sum compares all three sizes: 6, 2.5 and 20 give 600 + 25 + 20.
        EXPECT_EQ(tooth.sizeX * 100 + tooth.sizeY * 10 + tooth.sizeZ, 600.0f + 25.0f + 20.0f);
      }
    }
  }
}

TEST(GearTrainTest, BallsStartFortyApartAboveTheFirstGearsLeftFlank) {
  for (int j : {0, 7, 14}) {
    const Vec3 start = GearBallStart(j);
    // -56 is the first gear's centre at -45 less the 11 to its teeth; the heights for balls 0, 7
    // and 14 are 40, 320 and 600.
    EXPECT_FLOAT_EQ(start.x, -56.0f);
    EXPECT_FLOAT_EQ(start.y, 40.0f * (j + 1));
    EXPECT_EQ(start.z, 0.0f);
  }
}

TEST(GearTrainTest, GearsAreTheirTeethOnHingesToImmovableAnchors) {
  PhysicsWorld world;
  const GearBodies bodies = BuildGearBodies(world, MakeGearLayout(10));
  ASSERT_EQ(bodies.gears.size(), 10u);
  ASSERT_EQ(bodies.balls.size(), 15u);
  // An anchor and a gear per gear, then the balls.
  EXPECT_EQ(world.m_Bodies.GetBodies().size(), 10u * 2 + 15);
  const RigidBody& gear = *bodies.gears[3];
  const Vec3 c = PositionOf(gear);
  EXPECT_NEAR(c.x, 16.8f * 3 - 45.0f, 1e-4f);
  EXPECT_FLOAT_EQ(c.y, -16.8f);
  ASSERT_EQ(gear.m_Shapes.size(), 10u);
  EXPECT_NEAR(gear.m_Mass, 30.0f, 1e-4f);
  for (const BodyShape* tooth : gear.m_Shapes) {
    EXPECT_FLOAT_EQ(tooth->m_Restitution, 0.2f);
    EXPECT_EQ(tooth->m_FrictionLimit, 0.0f);
    // The tooth points away from the centre: its long side (x) is radial (turns made through the
    // fast inverse square root are good to a few thousandths).
    Vec3 p;
    tooth->GetWorldPosition(p.x, p.y, p.z);
    // A tooth's centre lies 11 from the gear's, so dividing by 11 gives a unit vector; the dot
    // product is then 1 or -1 when the long side is parallel to it.
    const Vec3 radial = (p - c) * (1.0f / 11.0f);
    EXPECT_NEAR(std::fabs(Dot(tooth->m_Axes[0], radial)), 1.0f, 1e-2f);
  }
  EXPECT_NEAR(bodies.balls[0]->m_Mass, 8.0f * 4.1887902f, 1e-3f);
}

TEST(GearTrainTest, SpaceReturnsOnlyBallsThatFellBelowTheGears) {
  PhysicsWorld world;
  const GearBodies bodies = BuildGearBodies(world, MakeGearLayout(8));
  struct Case {
    float y;
    bool returned;
  };
  // The limit is strict: a ball at exactly -10 stays, one at -10.5 goes back.
  for (const Case& c : {Case{-9.9f, false}, Case{5.0f, false}, Case{-10.0f, false},
                        Case{-10.5f, true}, Case{-400.0f, true}}) {
    RigidBody& ball = *bodies.balls[4];
    ball.SetPosition(12.0f, c.y, 1.0f);
    ball.SetLinearVelocity(0.0f, -30.0f, 2.0f);
    EXPECT_EQ(ReturnFallenBall(ball, 4), c.returned) << "y = " << c.y;
    const Vec3 p = PositionOf(ball);
    Vec3 v;
    ball.GetLinearVelocity(v.x, v.y, v.z);
    if (c.returned) {
      EXPECT_FLOAT_EQ(p.x, -56.0f);
      // Ball 4 goes back to its own start height, 40 * (4 + 1) = 200.
      EXPECT_FLOAT_EQ(p.y, 200.0f);
      EXPECT_EQ(LengthSq(v), 0.0f);
    } else {
      EXPECT_FLOAT_EQ(p.y, c.y);
      EXPECT_FLOAT_EQ(v.y, -30.0f);
    }
  }
}

// The balls drop onto the first gear's left flank and set the row turning: each gear drives the
// next the other way round.
TEST(GearTrainTest, FallingBallsTurnTheGearsAdjacentOnesInOppositeDirections) {
  auto world = CreateSceneWorld(FindSceneByName("gears")->world);
  const GearBodies bodies = BuildGearBodies(*world, MakeGearLayout(gears::kStartTeeth));
  GearTurnMeter meter(bodies.gears);
  for (int i = 0; i < 400; ++i) {
    world->Step(0.01f);
    meter.Sample();
  }
  EXPECT_GT(meter.TotalTravel(), 3.0f) << "radians summed over the gears";
  // The first gear turns counter-clockwise, its neighbour clockwise, and so on down the row.
  for (int i = 0; i < gears::kGearCount; ++i) {
    // The sign makes the clockwise turn of odd gears positive, so each gear must have turned over
    // half a radian in its own direction.
    EXPECT_GT((i % 2 == 0 ? 1.0f : -1.0f) * meter.Turned(i), 0.5f) << "gear " << i;
  }
  for (const RigidBody* gear : bodies.gears) {
    const Vec3 c = PositionOf(*gear);
    ASSERT_TRUE(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z));
  }
  const Vec3 first = PositionOf(*bodies.gears[0]);
  EXPECT_NEAR(first.x, -45.0f, 0.5f) << "the hinge keeps the gear on its axle";
  EXPECT_NEAR(first.y, 0.0f, 0.5f);
}

TEST(GearTurnMeterTest, FollowsTurnsAcrossTheHalfTurnAndSumsTravelBothWays) {
  PhysicsWorld world;
  RigidBody* gear = world.m_Bodies.CreateBody();
  gear->AddBox(1.0f, 1, 1, 1);
  GearTurnMeter meter({gear});
  // Eight half-radian turns reach 4 radians, past the half turn at about 3.14 where an angle wraps
  // to negative values.
  for (int i = 0; i < 8; ++i) {
    gear->Rotate(0, 0, 1, 0.5f);
    meter.Sample();
  }
  // Going back from 4 to 3 crosses the half turn again; the net turn is 3 while the travel is 4 +
  // 1 = 5.
  for (int i = 0; i < 2; ++i) {
    gear->Rotate(0, 0, 1, -0.5f);
    meter.Sample();
  }
  // Each turn goes through the fast inverse square root: good to a few thousandths.
  EXPECT_NEAR(meter.Turned(0), 3.0f, 2e-2f);
  EXPECT_NEAR(meter.TotalTravel(), 5.0f, 2e-2f);
}

}  // namespace
