/*
 * Checks the brick positions that MakeBrickLayout computes for a variant number, without any
 * physics world. One suite compares brick counts and cuts the layouts short at several limits, a
 * second compares chosen bricks with positions worked out from the wall, tower and pyramid
 * formulas, and a third measures overlap between bricks of equal height. The expected indices
 * depend on the order in which bricks are generated, so reordering a generator's loops breaks them
 * even when the finished shape is the same. The last test drives BrickLayout directly to pin which
 * way a turned wall runs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>

#include "demo/builders/BrickLayouts.h"

namespace {

constexpr float kQuarter = 1.5707964f;

struct CountCase {
  int variant;
  size_t bricks;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CountCase; without it a failure would print the raw bytes of the case.
void PrintTo(const CountCase& c, std::ostream* os) {
  *os << "variant " << c.variant;
}

class CompleteLayoutTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CompleteLayoutTest, HoldsTheVariantsBricksAndStopsAtTheLimit) {
  const CountCase& c = GetParam();
  const std::vector<BrickPlacement> complete = MakeBrickLayout(c.variant, INT_MAX);
  EXPECT_EQ(complete.size(), c.bricks);
  // The limits stop after one brick, after 17 and one short of the whole, which is 424 for variant
  // 1.
  for (int limit : {1, 17, static_cast<int>(c.bricks) - 1}) {
    const std::vector<BrickPlacement> part = MakeBrickLayout(c.variant, limit);
    // This has to be fatal, because back() below is undefined on an empty vector.
    ASSERT_EQ(part.size(), static_cast<size_t>(limit));
    // A shorter layout is the start of the longer one, so growth never moves a placed brick.
    EXPECT_EQ(part.back().x, complete[limit - 1].x);
    EXPECT_EQ(part.back().z, complete[limit - 1].z);
  }
  EXPECT_TRUE(MakeBrickLayout(c.variant, 0).empty());
  for (const BrickPlacement& b : complete) {
    // Every row sits on the ground or on the row below (rows 2 high, the ground's top at 0).
    const float row = (b.y - 1.0f) / 2.0f;
    // A height of 9 gives row 4, which passes; a height of 4 would give 1.5 and fail.
    ASSERT_FLOAT_EQ(row, std::round(row));
  }
}

// Variant 1 comes to 25 x 17 = 425 bricks and variant 4 to 25 x 55 = 1375. Variant 5 has 80 + 68 =
// 148, and the numbers 0 and 9 must give that same count.
INSTANTIATE_TEST_SUITE_P(
    Variants, CompleteLayoutTest,
    ::testing::Values(CountCase{1, 25 * (3 + 4 + 3 + 4 + 3)}, CountCase{2, 4 * (15 + 16 + 15 + 16)},
                      CountCase{3, 25 * 6 * 6}, CountCase{4, 25 * (25 + 16 + 9 + 4 + 1)},
                      CountCase{5, 4 * 5 * 4 + 4 * 17}, CountCase{0, 148}, CountCase{9, 148}));

struct PlacementCase {
  const char* what;
  int variant;
  // Counts from 0 in generation order: in variant 1, whose walls hold 17 bricks, index 17 is the
  // first brick of the second wall.
  int index;
  BrickPlacement expected;
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
  *os << c.what;
}

class BrickPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(BrickPlacementTest, FollowsTheGenerator) {
  const PlacementCase& c = GetParam();
  const std::vector<BrickPlacement> layout = MakeBrickLayout(c.variant, INT_MAX);
  ASSERT_LT(c.index, static_cast<int>(layout.size()));
  const BrickPlacement& b = layout[c.index];
  EXPECT_NEAR(b.x, c.expected.x, 1e-4f);
  EXPECT_NEAR(b.y, c.expected.y, 1e-4f);
  EXPECT_NEAR(b.z, c.expected.z, 1e-4f);
  EXPECT_NEAR(b.angle, c.expected.angle, 1e-6f);
}

// Wall of four bricks: length 3 x 0.2 + 4 x 4 = 16.6, pitch 4.2. Tower ring of six: chord
// radius 2.1 / sin(30 deg) = 4.2, centres at 4.2 + 1. Pyramid of five: base 4 x 0.2 + 5 x 4.
const float kTowerSixRadius = 2.1f / std::sin(3.14159265f / 6.0f) + 1.0f;
// With four bricks to a ring the half angle is 45 degrees: 2.1 / 0.7071 + 1 is about 3.97, against
// 5.2 for six bricks.
const float kTowerFourRadius = 2.1f / std::sin(3.14159265f / 4.0f) + 1.0f;

// In variant 5 the towers take the first 4 x 5 x 4 = 80 bricks, so index 80 starts the first wall
// and 80 + 2 x 17 = 114 the third. In variant 4, index 25 is the first brick above the 5 x 5 base,
// moved inwards by half a pitch each way (2.1 and 1.1).
INSTANTIATE_TEST_SUITE_P(
    Generators, BrickPlacementTest,
    ::testing::Values(
        PlacementCase{"first wall, staggered bottom row",
                      1,
                      0,
                      {-80.0f + 0.5f * 4.2f - 8.3f + 2.1f, 1.0f, -70.0f, 0.0f}},
        PlacementCase{
            "first wall, full second row", 1, 3, {-80.0f + 2.1f - 8.3f, 3.0f, -70.0f, 0.0f}},
        PlacementCase{
            "second wall, j inner", 1, 17, {-80.0f + 2.1f - 8.3f + 2.1f, 1.0f, -35.0f, 0.0f}},
        PlacementCase{"last wall, top row, last brick",
                      1,
                      424,
                      {80.0f + 2.5f * 4.2f - 8.3f + 2.1f, 9.0f, 70.0f, 0.0f}},
        PlacementCase{
            "turned long wall, full bottom row", 2, 62, {32.4f, 1.0f, -(2.1f - 33.5f), kQuarter}},
        PlacementCase{
            "tower ring start", 3, 0, {-60.0f + kTowerSixRadius, 1.0f, -60.0f, 1.570796325f}},
        PlacementCase{"tower odd ring, half step on",
                      3,
                      6,
                      {-60.0f + kTowerSixRadius * std::cos(3.14159265f / 6.0f), 3.0f,
                       -60.0f + kTowerSixRadius * 0.5f, 1.570796325f - 3.14159265f / 6.0f}},
        PlacementCase{"pyramid base corner", 4, 0, {-80.0f - 10.4f, 1.0f, -60.0f - 10.4f, 0.0f}},
        PlacementCase{
            "pyramid base, k inner", 4, 1, {-80.0f - 10.4f, 1.0f, -60.0f - 10.4f + 2.2f, 0.0f}},
        PlacementCase{"pyramid second layer",
                      4,
                      25,
                      {-80.0f - 10.4f + 2.1f, 3.0f, -60.0f - 10.4f + 1.1f, 0.0f}},
        PlacementCase{"castle tower", 5, 0, {12.5f + kTowerFourRadius, 1.0f, 12.5f, 1.570796325f}},
        PlacementCase{"castle front wall", 5, 80, {-4.1f, 1.0f, 12.5f, 0.0f}},
        PlacementCase{"castle side wall, turned", 5, 114, {12.5f, 1.0f, 4.1f, kQuarter}}));

// A brick's footprint: a 4 x 2 rectangle turned about the vertical (x' = x cos a + z sin a,
// z' = -x sin a + z cos a).
struct Footprint {
  float cx, cz;
  // Unit directions in (x, z): axis[0] runs along the long side and axis[1] along the short one,
  // matching half[0] and half[1].
  float axis[2][2];
  float half[2];
};

Footprint FootprintOf(const BrickPlacement& b) {
  const float c = std::cos(b.angle), s = std::sin(b.angle);
  return {b.x, b.z, {{c, -s}, {s, c}}, {2.0f, 1.0f}};
}

// Depth by which two footprints overlap along the separating-axis candidates (<= 0: apart).
float OverlapDepth(const Footprint& a, const Footprint& b) {
  // The smallest value over the four axes wins, since a gap along one axis is enough to part two
  // rectangles. Two unturned bricks 4.2 apart in x have reach 4 and centre 4.2 on the long axis,
  // so the depth is -0.2.
  float depth = INFINITY;
  for (const Footprint* owner : {&a, &b}) {
    for (const auto& axis : owner->axis) {
      const float centre = std::fabs((b.cx - a.cx) * axis[0] + (b.cz - a.cz) * axis[1]);
      float reach = 0.0f;
      for (const Footprint* f : {&a, &b}) {
        for (int k = 0; k < 2; ++k) {
          reach += f->half[k] * std::fabs(f->axis[k][0] * axis[0] + f->axis[k][1] * axis[1]);
        }
      }
      depth = std::fmin(depth, reach - centre);
    }
  }
  return depth;
}

class LayoutFitTest : public ::testing::TestWithParam<int> {};

// Bricks of one row leave their gaps; only the long walls' corners touch, by a tenth.
TEST_P(LayoutFitTest, BricksOfOneRowDoNotOverlap) {
  const std::vector<BrickPlacement> layout = MakeBrickLayout(GetParam(), INT_MAX);
  // Starting from 0 drops the negative depths of bricks that lie apart.
  float deepest = 0.0f;
  for (size_t i = 0; i < layout.size(); ++i) {
    for (size_t j = i + 1; j < layout.size(); ++j) {
      // Bricks of different rows may cover each other in plan, because the upper ones rest on the
      // lower.
      if (layout[i].y != layout[j].y) continue;
      deepest = std::fmax(deepest, OverlapDepth(FootprintOf(layout[i]), FootprintOf(layout[j])));
    }
  }
  EXPECT_LT(deepest, GetParam() == 2 ? 0.11f : 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Variants, LayoutFitTest, ::testing::Values(1, 2, 3, 4, 5));

TEST(BrickLayoutTest, WallBricksLieAlongTheWall) {
  BrickLayout layout(INT_MAX);
  layout.AddWall({0.0f, 1.0f, 0.0f}, kQuarter, 1, 3, false);
  const std::vector<BrickPlacement>& row = layout.Placements();
  ASSERT_EQ(row.size(), 3u);
  for (const BrickPlacement& b : row) {
    EXPECT_NEAR(b.x, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(b.angle, kQuarter);
  }
  // The quarter turn sends the wall's +x to -z, so z falls by one pitch, 4 + 0.2, from brick to
  // brick.
  EXPECT_NEAR(row[1].z - row[0].z, -4.2f, 1e-5f);
  EXPECT_NEAR(row[2].z - row[1].z, -4.2f, 1e-5f);
}

}  // namespace
