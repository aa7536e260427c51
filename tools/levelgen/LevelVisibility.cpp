// Cluster visibility from sight lines: two zones see each other when they share an opening or
// when a clear line joins sample points of both (see-through brushes let lines pass).

#include <array>

#include "tools/levelgen/LevelCompiler.h"

namespace {

using Samples = std::vector<std::array<float, 3>>;

std::array<float, 3> CellCentre(const CellGrid& grid, int x, int y, int z) {
  return {(grid.Coord(0, x) + grid.Coord(0, x + 1)) / 2,
          (grid.Coord(1, y) + grid.Coord(1, y + 1)) / 2,
          (grid.Coord(2, z) + grid.Coord(2, z + 1)) / 2};
}

void AddLatticeSamples(const LevelLayout& layout, const CellGrid& grid,
                       std::vector<Samples>& samples) {
  // Gives up to 75 points per carve, with fewer steps in height than across the floor.
  constexpr int kSteps[3] = {5, 3, 5};
  // Keeps points off the walls. In the hall's niche, 16 deep, both ends meet at z = 248, so its
  // five z steps all give the same depth.
  constexpr float kInset = 8.0f;
  for (const Carve& carve : layout.carves) {
    for (int i = 0; i < kSteps[0]; ++i) {
      for (int j = 0; j < kSteps[1]; ++j) {
        for (int k = 0; k < kSteps[2]; ++k) {
          const int index[3] = {i, j, k};
          std::array<float, 3> p;
          for (int a = 0; a < 3; ++a) {
            const float low = carve.box.min[a] + kInset, high = carve.box.max[a] - kInset;
            p[a] = low + (high - low) * index[a] / (kSteps[a] - 1);
          }
          const int cell = grid.CellAt(p.data());
          // Points outside the grid, or in a cell that does not have this carve's zone, are
          // dropped.
          if (cell >= 0 && grid.Zone(cell) == carve.zone) samples[carve.zone].push_back(p);
        }
      }
    }
  }
}

}  // namespace

void ComputeVisibility(CompiledLevel& level, const LevelLayout& layout, const CellGrid& grid) {
  const int n = layout.zoneCount;
  // One bit per zone, rounded up to whole bytes: 6 zones need (6 + 7) / 8 = 1.
  const int bytes = (n + 7) / 8;
  std::vector<Samples> samples(n);
  std::vector<std::vector<bool>> visible(n, std::vector<bool>(n, false));
  for (int z = 0; z < n; ++z) visible[z][z] = true;
  AddLatticeSamples(layout, grid, samples);
  // Cells on either side of an opening between zones: the zones see each other, and the cells
  // are good places to look from.
  for (int z = 0; z < grid.Count(2); ++z) {
    for (int y = 0; y < grid.Count(1); ++y) {
      for (int x = 0; x < grid.Count(0); ++x) {
        const int here = grid.Index(x, y, z);
        const int index[3] = {x, y, z};
        for (int a = 0; a < 3; ++a) {
          if (index[a] + 1 >= grid.Count(a)) continue;
          int next[3] = {x, y, z};
          ++next[a];
          const int there = grid.Index(next[0], next[1], next[2]);
          const int za = grid.Zone(here), zb = grid.Zone(there);
          // A negative zone must not be used as an index, and a pair within one zone is no
          // opening.
          if (za < 0 || zb < 0 || za == zb) continue;
          visible[za][zb] = visible[zb][za] = true;
          samples[za].push_back(CellCentre(grid, x, y, z));
          samples[zb].push_back(CellCentre(grid, next[0], next[1], next[2]));
        }
      }
    }
  }
  // Sight is symmetric, so each pair is tested once and both entries are set. The loops stop at
  // the first clear line; a pair that stays hidden costs the full product of its sample counts.
  for (int a = 0; a < n; ++a) {
    for (int b = a + 1; b < n; ++b) {
      for (std::size_t i = 0; i < samples[a].size() && !visible[a][b]; ++i) {
        for (std::size_t j = 0; j < samples[b].size() && !visible[a][b]; ++j) {
          if (grid.ClearLine(samples[a][i].data(), samples[b][j].data()))
            visible[a][b] = visible[b][a] = true;
        }
      }
    }
  }
  level.clusterCount = n;
  level.bytesPerCluster = bytes;
  level.visibility.assign(std::size_t(n) * bytes, 0);
  for (int from = 0; from < n; ++from) {
    for (int to = 0; to < n; ++to) {
      // Each zone has its own row of bytes, lowest bit first: zone 5 is bit 5 of byte 0, value 32.
      if (visible[from][to])
        level.visibility[std::size_t(from) * bytes + to / 8] |= std::uint8_t(1 << (to % 8));
    }
  }
}
