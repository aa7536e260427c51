/*
 * Computes where the bricks of the destruction scene's layouts stand, as positions with an angle
 * about the vertical axis. MakeBrickLayout picks a layout, the layout functions place walls,
 * towers and pyramids, and those break down into single bricks that all pass through Add, where
 * the limit is enforced. Generation order therefore decides which bricks are left out when the
 * limit is reached.
 */
#include "demo/builders/BrickLayouts.h"

#include <cmath>

namespace {

constexpr float kQuarterTurn = 1.5707964f;
constexpr float kTangentTurn = 1.570796325f;
constexpr float kTwoPi = 6.2831853f;
constexpr int kGridSize = 5;

// Rotation about the vertical axis by angle: x' = x cos a + z sin a, z' = -x sin a + z cos a.
Vec3 Turn(const Vec3& local, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {local.x * c + local.z * s, local.y, -local.x * s + local.z * c};
}

void AddTwentyFiveWalls(BrickLayout& layout) {
  for (int i = 0; i < kGridSize; ++i) {
    for (int j = 0; j < kGridSize; ++j) {
      // The centres run from -80 to 80 in x and from -70 to 70 in z. A wall has 3, 4, 3, 4 and 3
      // bricks from the ground up, 17 in all, so the full layout has 425.
      layout.AddWall({40.0f * i - 80.0f, 1.0f, 35.0f * j - 70.0f}, 0.0f, 5, 4, true);
    }
  }
}

void AddFourLongWalls(BrickLayout& layout) {
  layout.AddWall({0.0f, 1.0f, 32.4f}, 0.0f, 4, 16, true);
  // The turned walls start with a full row and the other two with a short one, so at each height a
  // full row meets a short one at the corners.
  layout.AddWall({32.4f, 1.0f, 0.0f}, kQuarterTurn, 4, 16, false);
  layout.AddWall({-32.4f, 1.0f, 0.0f}, kQuarterTurn, 4, 16, false);
  layout.AddWall({0.0f, 1.0f, -32.4f}, 0.0f, 4, 16, true);
}

void AddTwentyFiveTowers(BrickLayout& layout) {
  for (int i = 0; i < kGridSize; ++i) {
    for (int j = 0; j < kGridSize; ++j) {
      layout.AddTower({30.0f * i - 60.0f, 1.0f, 30.0f * j - 60.0f}, 6, 6);
    }
  }
}

void AddTwentyFivePyramids(BrickLayout& layout) {
  for (int i = 0; i < kGridSize; ++i) {
    for (int j = 0; j < kGridSize; ++j) {
      layout.AddPyramid({40.0f * i - 80.0f, 1.0f, 30.0f * j - 60.0f}, 0.0f, 5);
    }
  }
}

void AddCastle(BrickLayout& layout) {
  // Towers stand on the corners of a square and walls on the middles of its sides, so both take
  // their distance from this one value. The total is 4 towers of 20 bricks and 4 walls of 17, 148
  // bricks.
  constexpr float kCorner = 12.5f;
  for (const Vec3& corner : {Vec3(kCorner, 1.0f, kCorner), Vec3(-kCorner, 1.0f, kCorner),
                             Vec3(kCorner, 1.0f, -kCorner), Vec3(-kCorner, 1.0f, -kCorner)}) {
    layout.AddTower(corner, 5, 4);
  }
  layout.AddWall({0.0f, 1.0f, kCorner}, 0.0f, 5, 4, true);
  layout.AddWall({0.0f, 1.0f, -kCorner}, 0.0f, 5, 4, true);
  layout.AddWall({kCorner, 1.0f, 0.0f}, kQuarterTurn, 5, 4, true);
  layout.AddWall({-kCorner, 1.0f, 0.0f}, kQuarterTurn, 5, 4, true);
}

}  // namespace

bool BrickLayout::IsFull() const {
  return static_cast<long long>(m_Placements.size()) >= m_Limit;
}

// The angle turns the offset around the origin, while brickAngle is the brick's own heading. Walls
// and pyramids pass the same value for both; towers turn only the brick. Once the layout is full,
// further bricks are dropped silently.
void BrickLayout::Add(const Vec3& origin, float angle, const Vec3& local, float brickAngle) {
  if (IsFull()) return;
  const Vec3 p = origin + Turn(local, angle);
  m_Placements.push_back({p.x, p.y, p.z, brickAngle});
}

void BrickLayout::AddWall(const Vec3& origin, float angle, int rows, int bricksPerRow,
                          bool staggerFirstRow) {
  const float pitch = brick::kLength + brick::kGap;
  const float length = (bricksPerRow - 1) * brick::kGap + bricksPerRow * brick::kLength;
  for (int i = 0; i < rows; ++i) {
    // A staggered row has one brick fewer and is shifted by half a pitch, so its bricks lie over
    // the joints of the rows next to it.
    const bool staggered = (i + (staggerFirstRow ? 1 : 0)) % 2 != 0;
    const int count = staggered ? bricksPerRow - 1 : bricksPerRow;
    for (int j = 0; j < count; ++j) {
      float x = (j + 0.5f) * pitch - length / 2.0f;
      if (staggered) x += pitch / 2.0f;
      Add(origin, angle, {x, brick::kHeight * i, 0.0f}, angle);
    }
  }
}

void BrickLayout::AddTower(const Vec3& origin, int rows, int bricksPerRing) {
  const float step = kTwoPi / bricksPerRing;
  // The ring whose chords, one brick plus one gap long, close the circle; the brick centres sit
  // half a brick's width further out.
  const float chordRadius = (brick::kGap + brick::kLength) * 0.5f / std::sin(step / 2.0f);
  // For six bricks the half step is 30 degrees with sine 0.5, so the chord radius equals one brick
  // length plus one gap.
  const float radius = brick::kWidth * 0.5f + chordRadius;
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < bricksPerRing; ++j) {
      float t = j * step;
      // Odd rings are turned by half a step to cover the joints of the ring below.
      if (i % 2 != 0) t += step / 2.0f;
      // A quarter turn minus t lays the brick's long side along the ring's tangent.
      Add(origin, 0.0f, {radius * std::cos(t), brick::kHeight * i, radius * std::sin(t)},
          kTangentTurn - t);
    }
  }
}

void BrickLayout::AddPyramid(const Vec3& origin, float angle, int size) {
  const float pitchX = brick::kLength + brick::kGap;
  const float pitchZ = brick::kWidth + brick::kGap;
  const float base = (size - 1) * brick::kGap + size * brick::kLength;
  for (int i = 0; i < size; ++i) {
    // Layer i is a square of m by m bricks, shifted by half a pitch per layer on both axes. Size 5
    // gives 25 + 16 + 9 + 4 + 1 = 55 bricks.
    const int m = size - i;
    for (int j = 0; j < m; ++j) {
      for (int k = 0; k < m; ++k) {
        const float x = pitchX * j - base / 2.0f + pitchX * i * 0.5f;
        const float z = k * pitchZ - base / 2.0f + i * pitchZ * 0.5f;
        Add(origin, angle, {x, brick::kHeight * i, z}, angle);
      }
    }
  }
}

std::vector<BrickPlacement> MakeBrickLayout(int variant, int limit) {
  BrickLayout layout(limit);
  switch (variant) {
    case 1:
      AddTwentyFiveWalls(layout);
      break;
    case 2:
      AddFourLongWalls(layout);
      break;
    case 3:
      AddTwentyFiveTowers(layout);
      break;
    case 4:
      AddTwentyFivePyramids(layout);
      break;
    // Any variant outside 1 to 4 builds the castle, so layout 5 and an unset 0 give the same
    // result.
    default:
      AddCastle(layout);
      break;
  }
  return layout.Placements();
}
