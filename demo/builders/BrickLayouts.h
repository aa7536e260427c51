#pragma once

#include <vector>

#include "physics/dynamics/Vec3.h"

// Where one brick goes: centre position and its turn about the vertical axis.
struct BrickPlacement {
  float x, y, z, angle;
};

// The brick and the spacing the layouts are laid out with.
namespace brick {
constexpr float kLength = 4.0f;
constexpr float kHeight = 2.0f;
constexpr float kWidth = 2.0f;
constexpr float kGap = 0.2f;  // between horizontal neighbours; rows stack without a gap
}  // namespace brick

// A layout growing towards a brick limit: every generator appends its bricks in order and stops
// as soon as the layout holds `limit` of them, so a structure can be built one brick at a time.
class BrickLayout {
 public:
  explicit BrickLayout(int limit) : m_Limit(limit) {}

  // A wall centred on origin along the local x axis, turned by angle about the vertical. Rows
  // alternate between full and staggered (shifted by half a brick, the last brick left out),
  // starting with a staggered row when staggerFirstRow is set.
  void AddWall(const Vec3& origin, float angle, int rows, int bricksPerRow, bool staggerFirstRow);
  // A round tower: rings of bricks standing tangentially, odd rings turned by half a step.
  void AddTower(const Vec3& origin, int rows, int bricksPerRing);
  // A stepped square pyramid of size layers, turned by angle about the vertical through origin.
  void AddPyramid(const Vec3& origin, float angle, int size);

  bool IsFull() const;
  const std::vector<BrickPlacement>& Placements() const { return m_Placements; }

 private:
  // Appends origin + local turned by angle, unless the layout is full.
  void Add(const Vec3& origin, float angle, const Vec3& local, float brickAngle);

  int m_Limit;
  std::vector<BrickPlacement> m_Placements;
};

// The destruction scene's layout for a variant, at most limit bricks: 1 twenty-five walls,
// 2 four long walls round a square, 3 twenty-five towers, 4 twenty-five pyramids, any other
// value the castle.
std::vector<BrickPlacement> MakeBrickLayout(int variant, int limit);
