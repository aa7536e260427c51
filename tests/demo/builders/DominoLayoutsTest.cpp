/*
 * Checks the domino layouts as plain data, without a physics world. The parameterised test goes
 * through the variant numbers and checks piece counts, the ball's start and the common height of
 * the pieces. The shape tests call the layout makers directly and work out from positions and
 * angles whether neighbouring pieces can topple onto each other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "demo/builders/DominoLayouts.h"

namespace {

struct LayoutCase {
  int variant;
  size_t pieces;
  float ballX, ballY, ballZ;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << "variant " << c.variant;
}

class DominoLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DominoLayoutTest, PieceCountAndBallStartOfTheVariant) {
  const LayoutCase& c = GetParam();
  const DominoLayout layout = MakeDominoLayout(c.variant);
  EXPECT_EQ(layout.pieces.size(), c.pieces);
  EXPECT_FLOAT_EQ(layout.ballX, c.ballX);
  EXPECT_FLOAT_EQ(layout.ballY, c.ballY);
  EXPECT_FLOAT_EQ(layout.ballZ, c.ballZ);
  for (const DominoPlacement& piece : layout.pieces) {
    ASSERT_FLOAT_EQ(piece.y, 6.5f);
    ASSERT_TRUE(std::isfinite(piece.x) && std::isfinite(piece.z) && std::isfinite(piece.angle));
  }
}

// Variants -7, 0 and 5 lie outside 1 to 4 and expect the same count and ball start as variant 1.
INSTANTIATE_TEST_SUITE_P(
    Variants, DominoLayoutTest,
    ::testing::Values(LayoutCase{0, 100, 0, 20, 0}, LayoutCase{1, 100, 0, 20, 0},
                      LayoutCase{2, 245, -18.5f, 10, 0}, LayoutCase{3, 112, -5, 10, 0},
                      LayoutCase{4, 435, -18.5f, 10, 0}, LayoutCase{-7, 100, 0, 20, 0},
                      LayoutCase{5, 100, 0, 20, 0}));

// The x axis of a piece turned by -angle about the vertical: the direction of its width.
void WidthAxis(float angle, float& x, float& z) {
  x = std::cos(angle);
  z = std::sin(angle);
}

TEST(DominoLayoutShapeTest, RingPiecesStandAcrossTheRadiusSoTheyFallOutwards) {
  const DominoLayout layout = MakeRingsLayout();
  for (size_t k = 0; k < layout.pieces.size(); ++k) {
    const DominoPlacement& piece = layout.pieces[k];
    const float radius = std::hypot(piece.x, piece.z);
    // The integer division k / 10 gives the ring: pieces 0 to 9 stand at radius 2.5, 10 to 19 at
    // 3.7, and the last ten at 13.3.
    EXPECT_NEAR(radius, 2.5f + 1.2f * static_cast<float>(k / 10), 1e-4f);
    float wx, wz;
    WidthAxis(piece.angle, wx, wz);
    // A zero dot product means that the width runs along the ring, at right angles to the radius.
    EXPECT_NEAR((wx * piece.x + wz * piece.z) / radius, 0.0f, 1e-5f) << k;
  }
}

TEST(DominoLayoutShapeTest, RowsAreCentredOnTheBallsLine) {
  for (const DominoLayout& layout : {MakeRowsLayout(), MakeTriangleLayout()}) {
    float sumZ = 0.0f;
    for (const DominoPlacement& piece : layout.pieces) sumZ += piece.z;
    EXPECT_NEAR(sumZ, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(layout.pieces.front().x, -16.5f + 1.1f);
    // The x values run from -15.4 to 15.4 in steps of 1.1, which makes 29 rows.
    EXPECT_NEAR(layout.pieces.back().x, 29 * 1.1f - 16.5f, 1e-5f);
  }
  const DominoLayout rows = MakeRowsLayout();
  EXPECT_NEAR(rows.pieces.back().z, 9 * 1.6f - 9 * 0.8f, 1e-5f) << "rows never exceed ten";
}

// Each piece of the curved path faces along the path, so one topples onto the next.
TEST(DominoLayoutShapeTest, CurvePiecesFaceAlongThePath) {
  const DominoLayout layout = MakeCurvesLayout();
  EXPECT_FLOAT_EQ(layout.pieces.front().x, 0.0f);
  EXPECT_FLOAT_EQ(layout.pieces.front().z, 0.0f);
  EXPECT_NEAR(layout.pieces.back().x, 20.0f, 1e-3f);
  EXPECT_NEAR(layout.pieces.back().z, 0.0f, 1e-3f);
  for (size_t k = 0; k + 1 < layout.pieces.size(); ++k) {
    const DominoPlacement& piece = layout.pieces[k];
    const DominoPlacement& next = layout.pieces[k + 1];
    const float dx = next.x - piece.x;
    const float dz = next.z - piece.z;
    const float gap = std::hypot(dx, dz);
    EXPECT_GT(gap, 0.375f) << k;
    EXPECT_LT(gap, 3.0f) << k;
    float wx, wz;
    WidthAxis(piece.angle, wx, wz);
    // Divided by the gap, this is the cosine between the width and the way to the next piece.
    // Below 0.35 the two are within about 20 degrees of a right angle.
    EXPECT_LT(std::fabs(wx * dx + wz * dz) / gap, 0.35f) << "piece " << k << " turned sideways";
  }
}

}  // namespace
