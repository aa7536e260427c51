#pragma once

#include <cstdint>
#include <vector>

#include "tools/levelgen/CellGrid.h"
#include "tools/levelgen/CompiledLevel.h"
#include "tools/levelgen/LevelLayout.h"

// A rectangle of a face to light: corner, two edge vectors and the normal, all in engine space.
struct LitRectangle {
  float corner[3];
  float edgeU[3];
  float edgeV[3];
  float normal[3];
};

// Packs face lightmaps into 128 x 128 pages and lights each luxel from the layout's point lights
// (Lambert term, linear falloff to the light's radius, shadows by sight lines through the grid).
class LightmapBaker {
 public:
  LightmapBaker(const LevelLayout& layout, const CellGrid& grid, CompiledLevel& level)
      : m_Layout(layout), m_Grid(grid), m_Level(level) {}

  // Bakes the rectangle and gives the face its lightmap and the vertices their coordinates;
  // a vertex's (u, v) in 0..1 is its place across the two edges.
  void Bake(int face, const LitRectangle& rectangle, const std::vector<int>& vertices,
            const std::vector<std::pair<float, float>>& uv);

 private:
  void Allocate(int width, int height, int& page, int& x, int& y);
  void Light(const float point[3], const float normal[3], std::uint8_t rgb[3]) const;

  const LevelLayout& m_Layout;
  const CellGrid& m_Grid;
  CompiledLevel& m_Level;
  int m_Page = -1;
  int m_ShelfX = kLightmapSize;
  int m_ShelfY = 0;
  int m_ShelfHeight = 0;
};
