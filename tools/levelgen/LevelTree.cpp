// The tree: each node splits a box of cells on a grid plane where the cells change (solid to
// empty, or one zone to another), choosing the most even split; a box of one kind is a leaf.

#include <algorithm>
#include <climits>
#include <cmath>

#include "tools/levelgen/LevelCompiler.h"

namespace {

struct CellRange {
  int lo[3];
  int hi[3];  // exclusive
};

class TreeBuilder {
 public:
  TreeBuilder(CompiledLevel& level, const CellGrid& grid, const BrushBoxes& brushes)
      : m_Level(level), m_Grid(grid), m_Brushes(brushes), m_CellLeaf(grid.CellCount(), -1) {}

  std::vector<int> Build() {
    CellRange all{{0, 0, 0}, {m_Grid.Count(0), m_Grid.Count(1), m_Grid.Count(2)}};
    Emit(all);
    return m_CellLeaf;
  }

 private:
  int Label(int x, int y, int z) const { return m_Grid.Zone(m_Grid.Index(x, y, z)); }

  // The node index (>= 0) or leaf child code (< 0) for the range.
  int Emit(const CellRange& range) {
    int axis = -1, plane = -1;
    if (!ChooseSplit(range, axis, plane)) return -(MakeLeaf(range) + 1);
    const int node = int(m_Level.nodes.size());
    m_Level.nodes.push_back({});
    CellRange back = range, front = range;
    back.hi[axis] = plane;
    front.lo[axis] = plane;
    const int planeIndex = AddPlane(m_Level, axis, 1.0f, m_Grid.Coord(axis, plane));
    const int frontChild = Emit(front);
    const int backChild = Emit(back);
    BspNode& record = m_Level.nodes[node];
    record.m_Plane = planeIndex;
    record.m_Children[0] = frontChild;
    record.m_Children[1] = backChild;
    for (int a = 0; a < 3; ++a) {
      record.m_Mins[a] = int(std::floor(m_Grid.Coord(a, range.lo[a])));
      record.m_Maxs[a] = int(std::ceil(m_Grid.Coord(a, range.hi[a])));
    }
    return node;
  }

  bool ChooseSplit(const CellRange& r, int& bestAxis, int& bestPlane) const {
    long bestScore = LONG_MAX;
    for (int axis = 0; axis < 3; ++axis) {
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      for (int p = r.lo[axis] + 1; p < r.hi[axis]; ++p) {
        bool changes = false;
        for (int i = r.lo[u]; i < r.hi[u] && !changes; ++i) {
          for (int j = r.lo[v]; j < r.hi[v] && !changes; ++j) {
            int a[3], b[3];
            a[axis] = p - 1;
            b[axis] = p;
            a[u] = b[u] = i;
            a[v] = b[v] = j;
            changes = Label(a[0], a[1], a[2]) != Label(b[0], b[1], b[2]);
          }
        }
        if (!changes) continue;
        const float low = m_Grid.Coord(axis, p) - m_Grid.Coord(axis, r.lo[axis]);
        const float high = m_Grid.Coord(axis, r.hi[axis]) - m_Grid.Coord(axis, p);
        const long score = long(std::max(low, high) * 16 - std::min(low, high));
        if (score < bestScore) {
          bestScore = score;
          bestAxis = axis;
          bestPlane = p;
        }
      }
    }
    // Cells of different kinds always have a differing neighbour pair, so no changing plane
    // means one kind.
    return bestAxis >= 0;
  }

  int MakeLeaf(const CellRange& r) {
    const int leafIndex = int(m_Level.leafs.size());
    BspLeaf leaf{};
    leaf.m_Cluster = Label(r.lo[0], r.lo[1], r.lo[2]);
    Box box;
    for (int a = 0; a < 3; ++a) {
      box.min[a] = m_Grid.Coord(a, r.lo[a]);
      box.max[a] = m_Grid.Coord(a, r.hi[a]);
      leaf.m_Mins[a] = int(std::floor(box.min[a]));
      leaf.m_Maxs[a] = int(std::ceil(box.max[a]));
    }
    for (int z = r.lo[2]; z < r.hi[2]; ++z) {
      for (int y = r.lo[1]; y < r.hi[1]; ++y) {
        for (int x = r.lo[0]; x < r.hi[0]; ++x) m_CellLeaf[m_Grid.Index(x, y, z)] = leafIndex;
      }
    }
    // Every brush the leaf touches: traces that reach the leaf test them.
    leaf.m_FirstLeafBrush = int(m_Level.leafBrushes.size());
    for (std::size_t b = 0; b < m_Brushes.boxes.size(); ++b) {
      const Box& brush = m_Brushes.boxes[b];
      bool touches = true;
      for (int a = 0; a < 3 && touches; ++a) {
        touches = brush.min[a] <= box.max[a] && brush.max[a] >= box.min[a];
      }
      if (touches) m_Level.leafBrushes.push_back(int(b));
    }
    leaf.m_LeafBrushCount = int(m_Level.leafBrushes.size()) - leaf.m_FirstLeafBrush;
    m_Level.leafs.push_back(leaf);
    return leafIndex;
  }

  CompiledLevel& m_Level;
  const CellGrid& m_Grid;
  const BrushBoxes& m_Brushes;
  std::vector<int> m_CellLeaf;
};

}  // namespace

std::vector<int> BuildTree(CompiledLevel& level, const CellGrid& grid, const BrushBoxes& brushes) {
  return TreeBuilder(level, grid, brushes).Build();
}
