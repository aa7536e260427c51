/*
 * Cuts space into a grid of boxes and answers what fills each one. The constructor collects every
 * box side as a cutting coordinate, then classifies each cell by its centre into m_Zone, m_Placed
 * and m_Opaque, which share the numbering of Index. CellAt finds a point's cell by binary search,
 * and ClearLine samples a segment through CellAt and m_Opaque.
 */
#include "tools/levelgen/CellGrid.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kShell = 32.0f;
constexpr float kLineStep = 8.0f;

bool Contains(const Box& box, const float p[3]) {
  for (int a = 0; a < 3; ++a) {
    if (p[a] < box.min[a] || p[a] > box.max[a]) return false;
  }
  return true;
}

}  // namespace

CellGrid::CellGrid(const LevelLayout& layout) {
  float low[3] = {1e9f, 1e9f, 1e9f}, high[3] = {-1e9f, -1e9f, -1e9f};
  auto addBox = [&](const Box& box) {
    for (int a = 0; a < 3; ++a) {
      m_Coords[a].push_back(box.min[a]);
      m_Coords[a].push_back(box.max[a]);
      low[a] = std::min(low[a], box.min[a]);
      high[a] = std::max(high[a], box.max[a]);
    }
  };
  for (const Carve& carve : layout.carves) addBox(carve.box);
  for (const SolidBrush& brush : layout.brushes) addBox(brush.box);
  for (int a = 0; a < 3; ++a) {
    // The extra layer is outside every carve and brush, so its cells stay mass and close off
    // carved space at the border.
    m_Coords[a].push_back(low[a] - kShell);
    m_Coords[a].push_back(high[a] + kShell);
    std::sort(m_Coords[a].begin(), m_Coords[a].end());
    m_Coords[a].erase(std::unique(m_Coords[a].begin(), m_Coords[a].end()), m_Coords[a].end());
  }
  m_Zone.assign(CellCount(), -1);
  m_Placed.assign(CellCount(), kMass);
  m_Opaque.assign(CellCount(), true);
  for (int z = 0; z < Count(2); ++z) {
    for (int y = 0; y < Count(1); ++y) {
      for (int x = 0; x < Count(0); ++x) {
        // No box side passes through the inside of a cell, so the centre speaks for the whole
        // cell.
        const float centre[3] = {(Coord(0, x) + Coord(0, x + 1)) / 2,
                                 (Coord(1, y) + Coord(1, y + 1)) / 2,
                                 (Coord(2, z) + Coord(2, z + 1)) / 2};
        const int cell = Index(x, y, z);
        int zone = -1;
        for (const Carve& carve : layout.carves) {
          if (Contains(carve.box, centre)) {
            zone = carve.zone;
            // The first carve in the layout wins where carves overlap; the same goes for brushes
            // below.
            break;
          }
        }
        for (std::size_t b = 0; b < layout.brushes.size(); ++b) {
          if (Contains(layout.brushes[b].box, centre)) {
            m_Placed[cell] = int(b);
            m_Opaque[cell] = !kLevelTextures[layout.brushes[b].texture].seeThrough;
            // An invisible clip brush stops traces but hides nothing: its cells stay part of the
            // room for faces, leaves and sight lines.
            if (layout.brushes[b].texture == kClip) m_Zone[cell] = zone;
            break;
          }
        }
        if (m_Placed[cell] != kMass || zone < 0) continue;
        m_Zone[cell] = zone;
        // The value -2 keeps carved cells apart from kMass, which MakeBrushes fills with boxes.
        m_Placed[cell] = -2;
        m_Opaque[cell] = false;
      }
    }
  }
}

int CellGrid::CellAt(const float point[3]) const {
  int index[3];
  for (int a = 0; a < 3; ++a) {
    // A cell owns its lower side but not its upper: with coordinates 0, 8, 16 a point at 8 falls
    // in cell 1, and one at 16 is outside.
    const auto it = std::upper_bound(m_Coords[a].begin(), m_Coords[a].end(), point[a]);
    index[a] = int(it - m_Coords[a].begin()) - 1;
    if (index[a] < 0 || index[a] >= Count(a)) return -1;
  }
  return Index(index[0], index[1], index[2]);
}

bool CellGrid::ClearLine(const float from[3], const float to[3]) const {
  const float d[3] = {to[0] - from[0], to[1] - from[1], to[2] - from[2]};
  const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // At least one step is taken, so equal end points do not divide by zero; a length of 20 takes 3
  // steps and so 4 samples.
  const int steps = std::max(1, int(std::ceil(length / kLineStep)));
  for (int s = 0; s <= steps; ++s) {
    const float t = float(s) / steps;
    const float p[3] = {from[0] + d[0] * t, from[1] + d[1] * t, from[2] + d[2] * t};
    const int cell = CellAt(p);
    if (cell < 0 || m_Opaque[cell]) return false;
  }
  return true;
}
