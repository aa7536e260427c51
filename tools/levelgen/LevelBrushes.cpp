// Brushes: the placed ones, then the solid mass merged greedily into as few boxes as its cells
// allow. Every brush is a box of six sides.

#include <cmath>

#include "tools/levelgen/LevelCompiler.h"

// Placed brushes go in first, so their numbers stay those of the layout, which PlacedBrush
// returns. The first unclaimed mass cell then grows into a box along x, then z, then y, as long as
// the box stays full. Claimed cells fail the free test, so mass boxes never overlap.
BrushBoxes MakeBrushes(const LevelLayout& layout, const CellGrid& grid) {
  BrushBoxes result;
  for (const SolidBrush& brush : layout.brushes) {
    result.boxes.push_back(brush.box);
    result.textures.push_back(brush.texture);
  }
  const int nx = grid.Count(0), ny = grid.Count(1), nz = grid.Count(2);
  result.cellBrush.assign(grid.CellCount(), -1);
  for (int cell = 0; cell < grid.CellCount(); ++cell) {
    // Clip cells get their brush here too, although the grid's IsEmpty counts them as empty.
    if (grid.PlacedBrush(cell) >= 0) result.cellBrush[cell] = grid.PlacedBrush(cell);
  }
  auto free = [&](int x, int y, int z) {
    const int cell = grid.Index(x, y, z);
    return grid.PlacedBrush(cell) == CellGrid::kMass && result.cellBrush[cell] < 0;
  };
  for (int z = 0; z < nz; ++z) {
    for (int y = 0; y < ny; ++y) {
      for (int x = 0; x < nx; ++x) {
        if (!free(x, y, z)) continue;
        int x1 = x + 1;
        while (x1 < nx && free(x1, y, z)) ++x1;
        auto rowFree = [&](int yy, int zz) {
          for (int i = x; i < x1; ++i) {
            if (!free(i, yy, zz)) return false;
          }
          return true;
        };
        int z1 = z + 1;
        while (z1 < nz && rowFree(y, z1)) ++z1;
        int y1 = y + 1;
        while (y1 < ny) {
          bool slabFree = true;
          // One taken cell anywhere in the next layer ends the growth along y.
          for (int k = z; k < z1 && slabFree; ++k) slabFree = rowFree(y1, k);
          if (!slabFree) break;
          ++y1;
        }
        const int brush = int(result.boxes.size());
        for (int k = z; k < z1; ++k) {
          for (int j = y; j < y1; ++j) {
            for (int i = x; i < x1; ++i) result.cellBrush[grid.Index(i, j, k)] = brush;
          }
        }
        // The ends x1, y1 and z1 are one past the last cell, so as coordinate indices they name
        // the box's far sides.
        result.boxes.push_back({{grid.Coord(0, x), grid.Coord(1, y), grid.Coord(2, z)},
                                {grid.Coord(0, x1), grid.Coord(1, y1), grid.Coord(2, z1)}});
        result.textures.push_back(kStoneWall);
      }
    }
  }
  return result;
}

// Returns the index of an equal plane or adds a new one. The comparison has no tolerance, and
// opposite normals make separate planes.
int AddPlane(CompiledLevel& level, int axis, float sign, float distance) {
  BspPlane plane{};
  plane.m_Normal[axis] = sign;
  plane.m_Distance = distance;
  for (std::size_t i = 0; i < level.planes.size(); ++i) {
    const BspPlane& p = level.planes[i];
    if (p.m_Normal[0] == plane.m_Normal[0] && p.m_Normal[1] == plane.m_Normal[1] &&
        p.m_Normal[2] == plane.m_Normal[2] && p.m_Distance == plane.m_Distance) {
      return int(i);
    }
  }
  level.planes.push_back(plane);
  return int(level.planes.size()) - 1;
}

// Brush numbers equal box numbers, which cellBrush relies on, as long as level.brushes starts
// empty.
void AddBrushes(CompiledLevel& level, const BrushBoxes& brushes) {
  for (std::size_t b = 0; b < brushes.boxes.size(); ++b) {
    const Box& box = brushes.boxes[b];
    BspBrush brush{int(level.brushSides.size()), 6, brushes.textures[b]};
    for (int axis = 0; axis < 3; ++axis) {
      // Outward normals: -axis through the minimum, +axis through the maximum.
      level.brushSides.push_back(
          {AddPlane(level, axis, -1.0f, -box.min[axis]), brushes.textures[b]});
      // A box from 16 to 64 on this axis gets distances -16 and 64, so for points inside, normal
      // times point is at most the distance on both sides.
      level.brushSides.push_back({AddPlane(level, axis, 1.0f, box.max[axis]), brushes.textures[b]});
    }
    level.brushes.push_back(brush);
  }
}
