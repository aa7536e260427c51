/*
 * Builds the destruction scene and checks how its brick structure grows, returns whole and answers
 * the brick keys. A BrickGrowth outlives single builds and carries the last variant and the target
 * count from one to the next, while the structure and bodies belong to one build.
 * BrickCountControl is applied once a frame and moves the structure towards the target until
 * BuildComplete is set. Key presses are tested only after that point, since growth frames would
 * change the count by themselves.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>

#include "demo/SceneRegistry.h"
#include "demo/builders/DestructionControls.h"
#include "demo/builders/DestructionWorld.h"
#include "demo/builders/SceneWorldSettings.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

// INT_MAX as the brick limit means that the layout is never cut short, so its size is the
// variant's full capacity.
size_t CompleteSize(int variant) {
  return MakeBrickLayout(variant, INT_MAX).size();
}

// One scene build: the world and its bodies, as the scene's start makes them.
struct DestructionBuild {
  std::unique_ptr<PhysicsWorld> world = CreateSceneWorld(FindSceneByName("destruction")->world);
  BrickStructure structure;
  DestructionBodies bodies;

  // The growth is the caller's and is changed by the build, so passing the same one to a second
  // build continues from the first. The world and the structure are declared above bodies because
  // this initialiser uses both.
  DestructionBuild(BrickGrowth& growth, int variant)
      : bodies(BuildDestructionWorld(*world, growth, structure, variant)) {}
};

// Runs frames of the brick keys until the structure is complete; returns the frames taken.
int GrowUntilComplete(DestructionBuild& build, BrickGrowth& growth, int variant) {
  // No key is held and the clock stays at 0, so only growth changes the structure. The frame limit
  // ends the loop if the structure never completes; callers then see 10000 or a wrong brick count.
  BrickCountControl control;
  int frames = 0;
  while (!build.structure.BuildComplete && frames < 10000) {
    control.Apply(*build.world, growth, build.structure, variant, {}, 0);
    ++frames;
  }
  return frames;
}

class BrickGrowthTest : public ::testing::TestWithParam<int> {};

TEST_P(BrickGrowthTest, NewVariantGrowsOneBrickPerFrameAndReturnsWhole) {
  const int variant = GetParam();
  BrickGrowth growth;
  // Any variant other than the tested one will do: the difference makes the build start from a
  // single brick.
  growth.LastBuiltVariant = variant == 1 ? 3 : 1;
  growth.TargetBrickCount = 200;
  {
    // The inner block destroys the first world before the second is built; only growth survives to
    // carry the result over.
    DestructionBuild build(growth, variant);
    EXPECT_EQ(build.structure.bricks.size(), 1u);
    BrickCountControl control;
    for (size_t frame = 1; frame <= 5; ++frame) {
      control.Apply(*build.world, growth, build.structure, variant, {}, 0);
      // The build places the first brick itself, so after frame n there are n + 1. The assertion
      // stops at the first frame that adds none or more than one.
      ASSERT_EQ(build.structure.bricks.size(), 1u + frame);
    }
    GrowUntilComplete(build, growth, variant);
    EXPECT_EQ(build.structure.bricks.size(), CompleteSize(variant));
    EXPECT_EQ(growth.TargetBrickCount, static_cast<int>(CompleteSize(variant)))
        << "the target snaps back to the bricks placed";
    EXPECT_EQ(growth.LastBuiltVariant, variant);
  }
  // Choosing the variant built last again puts up the whole structure at once.
  DestructionBuild again(growth, variant);
  EXPECT_EQ(again.structure.bricks.size(), CompleteSize(variant));
  // Even a structure put up whole needs one frame of the control, which finds nothing left to add
  // and sets BuildComplete.
  EXPECT_EQ(GrowUntilComplete(again, growth, variant), 1);
  EXPECT_EQ(again.structure.bricks.size(), CompleteSize(variant));
  // Body count: ground, bricks, ball, walker.
  EXPECT_EQ(again.world->m_Bodies.GetBodies().size(), CompleteSize(variant) + 3);
}

INSTANTIATE_TEST_SUITE_P(Variants, BrickGrowthTest, ::testing::Values(1, 2, 3, 4, 5));

TEST(BrickGrowthTest, GrowthTakesOneFramePerBrick) {
  BrickGrowth growth;
  DestructionBuild build(growth, 5);
  // Variant 5 holds 148 bricks: the build places one, 147 frames add the others and a last frame
  // marks the structure complete, 148 frames in all.
  EXPECT_EQ(GrowUntilComplete(build, growth, 5), static_cast<int>(CompleteSize(5)));
}

TEST(DestructionWorldTest, BodiesCarryTheSceneConstants) {
  BrickGrowth growth;
  // Naming variant 2 as the last one built skips the growth, so the target of 70 bricks stands at
  // once and brick 62 exists.
  growth.LastBuiltVariant = 2;
  growth.TargetBrickCount = 70;
  DestructionBuild build(growth, 2);
  ASSERT_EQ(build.structure.bricks.size(), 70u);
  // Brick 62 belongs to a turned wall. Its rotation element 2 * 3 + 0 is row 2, column 0: the z
  // part of the brick's own x axis, close to 1 or -1 after a quarter turn.
  const RigidBody& brick = *build.structure.bricks[62];
  EXPECT_FLOAT_EQ(brick.m_Mass, 0.16f);
  EXPECT_FLOAT_EQ(brick.m_Shapes[0]->m_Restitution, 0.1f);
  EXPECT_FLOAT_EQ(brick.m_Shapes[0]->m_FrictionLimit, 1500.0f);
  // A wall turned a quarter turn: the brick's length runs along z (turns are good to a few
  // thousandths).
  EXPECT_NEAR(std::fabs(brick.GetRotation()[2 * 3 + 0]), 1.0f, 1e-2f);
  float x, y, z;
  brick.GetPosition(x, y, z);
  EXPECT_FLOAT_EQ(x, build.structure.layout[62].x);
  EXPECT_FLOAT_EQ(z, build.structure.layout[62].z);

  EXPECT_TRUE(build.bodies.ground->IsImmovable());
  build.bodies.ground->GetPosition(x, y, z);
  EXPECT_FLOAT_EQ(y, -5.0f);
  // The mass is a sphere's volume times its density: 2.5 cubed is 15.625, times 4.1887902 (4/3 pi)
  // and 0.001 gives about 0.0654.
  EXPECT_NEAR(build.bodies.ball->m_Mass, 2.5f * 2.5f * 2.5f * 4.1887902f * 0.001f, 1e-6f);
  build.bodies.ball->GetPosition(x, y, z);
  EXPECT_FLOAT_EQ(z, -5000.0f);
  EXPECT_FLOAT_EQ(build.bodies.walker->m_Mass, 1.0f);
  build.bodies.walker->GetPosition(x, y, z);
  // Only the sum of the walker's coordinates is checked, so a different position with the same sum
  // would pass too.
  EXPECT_FLOAT_EQ(x + y + z, 300.0f);
}

// Brick keys held in each frame at the given clock; every other key up.
struct KeyFrame {
  std::uint32_t ms;
  bool insert, del, plus;
};

struct BrickKeyCase {
  const char* what;
  int startTarget;
  std::vector<KeyFrame> frames;
  int bricksAfter;
};

void PrintTo(const BrickKeyCase& c, std::ostream* os) {
  *os << c.what;
}

class BrickKeyTest : public ::testing::TestWithParam<BrickKeyCase> {};

TEST_P(BrickKeyTest, ChangesTheCompleteStructure) {
  const BrickKeyCase& c = GetParam();
  BrickGrowth growth;
  growth.LastBuiltVariant = 5;
  // A target far above the layout's capacity puts up all the bricks; the frame below then
  // completes the structure and brings the target back to the real count.
  growth.TargetBrickCount = 1 << 20;
  DestructionBuild build(growth, 5);
  BrickCountControl control;
  // The clock of 1000 matters: the key repeat is measured from this frame, so a key at 1020 is
  // still too early.
  control.Apply(*build.world, growth, build.structure, 5, {}, 1000);
  ASSERT_TRUE(build.structure.BuildComplete);
  // Brought down to the case's count, as Delete would.
  growth.TargetBrickCount = c.startTarget;
  RebuildBricks(*build.world, growth, build.structure, 5);
  ASSERT_EQ(static_cast<int>(build.structure.bricks.size()), c.startTarget);
  // Keeps the addresses only. Removed bricks are never read through this list; the loop at the end
  // compares pointers up to the shorter of the two lengths.
  const std::vector<RigidBody*> before = build.structure.bricks;

  // One control serves the whole sequence because it remembers when a key last took effect.
  for (const KeyFrame& frame : c.frames) {
    DestructionKeys keys;
    keys.insert = frame.insert;
    keys.del = frame.del;
    keys.numpadPlus = frame.plus;
    control.Apply(*build.world, growth, build.structure, 5, keys, frame.ms);
  }
  EXPECT_EQ(static_cast<int>(build.structure.bricks.size()), c.bricksAfter);
  EXPECT_EQ(growth.TargetBrickCount, c.bricksAfter);
  EXPECT_EQ(build.world->m_Bodies.GetBodies().size(), build.structure.bricks.size() + 3);
  // The bricks that stay are the same bodies: only the last built come and go.
  for (size_t i = 0; i < std::min(before.size(), build.structure.bricks.size()); ++i) {
    ASSERT_EQ(build.structure.bricks[i], before[i]) << i;
  }
}

// In the first case, Delete acts at 1021 and 1042, each 21 ms after the previous start, but not at
// 1020 or 1041, which are exactly 20 ms: 100 - 2 = 98. The other cases space their frames 100 ms
// apart, so the repeat delay does not hold them back. An insert at 148 finds no place in the
// layout, and the target returns to 148.
INSTANTIATE_TEST_SUITE_P(
    Keys, BrickKeyTest,
    ::testing::Values(
        BrickKeyCase{"delete repeats only after more than 20 ms",
                     100,
                     {{1000, false, true, false},
                      {1020, false, true, false},
                      {1021, false, true, false},
                      {1041, false, true, false},
                      {1042, false, true, false}},
                     98},
        BrickKeyCase{
            "delete never goes below one brick",
            2,
            {{1100, false, true, false}, {1200, false, true, false}, {1300, false, true, false}},
            1},
        BrickKeyCase{"insert adds a brick below the layout's capacity",
                     100,
                     {{1100, true, false, false}, {1200, true, false, false}},
                     102},
        BrickKeyCase{"insert at capacity snaps back", 148, {{1100, true, false, false}}, 148},
        BrickKeyCase{
            "insert and delete in one frame cancel", 100, {{1100, true, true, false}}, 100},
        BrickKeyCase{"numpad plus only rebuilds",
                     100,
                     {{1100, false, false, true}, {1200, false, false, true}},
                     100}));

}  // namespace
