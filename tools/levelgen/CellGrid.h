#pragma once

#include <vector>

#include "tools/levelgen/LevelLayout.h"

// The level cut into boxes by every plane of every carve and brush. Each cell is empty (carved,
// in one zone) or solid (a placed brush, or the mass around the carved spaces).
class CellGrid {
 public:
  static constexpr int kMass = -1;

  explicit CellGrid(const LevelLayout& layout);

  int Count(int axis) const { return int(m_Coords[axis].size()) - 1; }
  float Coord(int axis, int i) const { return m_Coords[axis][i]; }
  int Index(int x, int y, int z) const { return (z * Count(1) + y) * Count(0) + x; }
  int CellCount() const { return Count(0) * Count(1) * Count(2); }

  // Carved, or filled by an invisible clip brush.
  bool IsEmpty(int cell) const { return m_Zone[cell] >= 0; }
  // The zone of an empty cell, -1 for a solid one.
  int Zone(int cell) const { return m_Zone[cell]; }
  // The placed brush that fills a solid cell, kMass for the mass, -2 for an empty cell.
  int PlacedBrush(int cell) const { return m_Placed[cell]; }
  // The cell that holds a point, -1 outside the grid.
  int CellAt(const float point[3]) const;
  // False when an opaque solid cell lies on the segment (see-through brushes let it pass).
  bool ClearLine(const float from[3], const float to[3]) const;

 private:
  std::vector<float> m_Coords[3];
  std::vector<int> m_Zone;
  std::vector<int> m_Placed;
  std::vector<bool> m_Opaque;
};
