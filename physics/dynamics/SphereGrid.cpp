#include "physics/dynamics/SphereGrid.h"

#include <algorithm>
#include <cmath>

#include "physics/dynamics/RigidBody.h"

namespace {

// Spheres more than this many times the median radius would make the cells too coarse for the
// rest; they are few (grounds, walls) and are paired with every body instead.
constexpr float kLargeFactor = 4.0f;
// Cells reach this many cell widths out from the origin at most, so that the rounding of a cell
// index stays far below one cell, the packed key cannot overflow and MayTouch's allowance for
// positions far out stays a small part of a cell.
constexpr float kGridReach = 1024.0f;
// A cell is this many grid radii wide: MayTouch's reach between two such spheres, 2.02 radii plus
// 1e-3 plus 2e-5 times kGridReach cell widths, stays within one cell width, so every pair it
// accepts lies in neighbouring cells.
constexpr float kCellRadii = 2.07f;
constexpr int kKeyBits = 21;
constexpr std::int64_t kKeyBias = std::int64_t{1} << (kKeyBits - 1);

float LargestComponent(const Vec3& v) {
  return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z)));
}

std::uint64_t PackCell(std::int64_t x, std::int64_t y, std::int64_t z) {
  return (static_cast<std::uint64_t>(x + kKeyBias) << (2 * kKeyBits)) |
         (static_cast<std::uint64_t>(y + kKeyBias) << kKeyBits) |
         static_cast<std::uint64_t>(z + kKeyBias);
}

std::size_t HashOf(std::uint64_t key, std::size_t mask) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

}  // namespace

bool SphereGrid::MayTouch(const Member& p, const Member& q) {
  // The fast normalisation leaves orientations off unit length by up to about 0.2 %, so a shape
  // may sit slightly outside its body's sphere; the widening covers that and the rounding of
  // positions far from the origin.
  const float reach = (p.radius + q.radius) * 1.01f + 1.0e-3f +
                      1.0e-5f * (LargestComponent(p.position) + LargestComponent(q.position));
  return !(LengthSq(q.position - p.position) > reach * reach);
}

float SphereGrid::ChooseCellSize(const std::vector<RigidBody*>& bodies) {
  m_Radii.clear();
  m_LargeRadius = 0.0f;
  for (const RigidBody* body : bodies) {
    if (std::isfinite(body->m_BoundRadius)) m_Radii.push_back(body->m_BoundRadius);
  }
  if (m_Radii.empty()) return 1.0f;
  auto middle = m_Radii.begin() + m_Radii.size() / 2;
  std::nth_element(m_Radii.begin(), middle, m_Radii.end());
  const float median = *middle;
  m_LargeRadius =
      median > 0.0f ? kLargeFactor * median : *std::max_element(m_Radii.begin(), m_Radii.end());
  float smallest = 0.0f;
  for (float r : m_Radii) {
    if (r <= m_LargeRadius) smallest = std::max(smallest, r);
  }
  return kCellRadii * smallest + 2.0e-3f;
}

bool SphereGrid::KeyOf(const RigidBody* body, bool unbounded, std::uint64_t& key) const {
  const Vec3& p = body->m_Position;
  if (unbounded || body->m_BoundRadius > m_LargeRadius) return false;
  const Vec3 cell = p * m_InvCellSize;
  if (LargestComponent(cell) > kGridReach) return false;
  key = PackCell(static_cast<std::int64_t>(std::floor(cell.x)),
                 static_cast<std::int64_t>(std::floor(cell.y)),
                 static_cast<std::int64_t>(std::floor(cell.z)));
  return true;
}

void SphereGrid::Build(const std::vector<RigidBody*>& bodies,
                       bool (*isUnbounded)(const RigidBody*)) {
  const int count = static_cast<int>(bodies.size());
  m_CellSize = ChooseCellSize(bodies);
  m_InvCellSize = 1.0f / m_CellSize;
  m_ByIndex.resize(count);
  m_CellOfBody.resize(count);
  m_Keys.clear();
  m_Outside.clear();
  std::size_t capacity = 16;
  while (capacity < 2 * static_cast<std::size_t>(count)) capacity *= 2;
  m_Slots.assign(capacity, Slot{kEmptyKey, kOutside});
  for (int i = 0; i < count; ++i) {
    const RigidBody* body = bodies[i];
    const bool unbounded = (isUnbounded != nullptr && isUnbounded(body)) ||
                           !IsFinite(body->m_Position) || !std::isfinite(body->m_BoundRadius);
    std::uint64_t key;
    const bool outside = !KeyOf(body, unbounded, key);
    m_ByIndex[i] =
        Member{body->m_Position, body->m_BoundRadius, i, body->IsAsleep(), unbounded, outside};
    if (outside) {
      m_CellOfBody[i] = kOutside;
      m_Outside.push_back(m_ByIndex[i]);
    } else {
      m_CellOfBody[i] = FindOrAddCell(key);
    }
  }
  SortCellsByKey();
  SortMembersByCell();
  FindNeighbourRows();
}

int SphereGrid::FindOrAddCell(std::uint64_t key) {
  const std::size_t mask = m_Slots.size() - 1;
  for (std::size_t s = HashOf(key, mask);; s = (s + 1) & mask) {
    Slot& slot = m_Slots[s];
    if (slot.key == key) return slot.cell;
    if (slot.key == kEmptyKey) {
      slot.key = key;
      slot.cell = static_cast<int>(m_Keys.size());
      m_Keys.push_back(key);
      return slot.cell;
    }
  }
}

void SphereGrid::SortCellsByKey() {
  const int cells = static_cast<int>(m_Keys.size());
  m_ByKey.resize(cells);
  for (int c = 0; c < cells; ++c) m_ByKey[c] = Slot{m_Keys[c], c};
  std::sort(m_ByKey.begin(), m_ByKey.end(),
            [](const Slot& a, const Slot& b) { return a.key < b.key; });
  std::vector<int>& place = m_Fill;
  place.resize(cells);
  for (int c = 0; c < cells; ++c) {
    m_Keys[c] = m_ByKey[c].key;
    place[m_ByKey[c].cell] = c;
  }
  for (int& cell : m_CellOfBody) {
    if (cell != kOutside) cell = place[cell];
  }
}

void SphereGrid::SortMembersByCell() {
  // A counting sort: bodies are placed in body-vector order, so each cell stays in that order.
  const int cells = static_cast<int>(m_Keys.size());
  m_CellStart.assign(cells + 1, 0);
  for (int cell : m_CellOfBody) {
    if (cell != kOutside) ++m_CellStart[cell + 1];
  }
  for (int c = 0; c < cells; ++c) m_CellStart[c + 1] += m_CellStart[c];
  m_Members.resize(m_CellStart[cells]);
  std::vector<int>& fill = m_Fill;
  fill.assign(m_CellStart.begin(), m_CellStart.end() - 1);
  for (std::size_t i = 0; i < m_CellOfBody.size(); ++i) {
    const int cell = m_CellOfBody[i];
    if (cell != kOutside) m_Members[fill[cell]++] = m_ByIndex[i];
  }
}

void SphereGrid::FindNeighbourRows() {
  // In key order a row of a block, three cells along z, is one run of keys, and the run's
  // bounds grow with the key of the block's centre; so nine cursors, one per row of the block,
  // each only moving forwards, find every cell's neighbours in one pass without a lookup.
  constexpr int kRowsPerBlock = 9;
  std::uint64_t rowOffset[kRowsPerBlock];
  for (int r = 0; r < kRowsPerBlock; ++r)
    rowOffset[r] = PackCell(r / 3 - 1, r % 3 - 1, 0) - PackCell(0, 0, 0);
  int rowFirst[kRowsPerBlock] = {};
  int rowEnd[kRowsPerBlock] = {};
  const int cells = static_cast<int>(m_Keys.size());
  m_RowStart.resize(cells + 1);
  m_Rows.clear();
  for (int c = 0; c < cells; ++c) {
    m_RowStart[c] = static_cast<int>(m_Rows.size());
    for (int r = 0; r < kRowsPerBlock; ++r) {
      // Cell coordinates stay far inside their key fields, so a row's keys are the centre's key
      // moved along x and y, minus and plus one along z, without a carry between the fields.
      const std::uint64_t low = m_Keys[c] + rowOffset[r] - 1;
      const std::uint64_t high = m_Keys[c] + rowOffset[r] + 1;
      int& first = rowFirst[r];
      int& end = rowEnd[r];
      while (first < cells && m_Keys[first] < low) ++first;
      end = std::max(end, first);
      while (end < cells && m_Keys[end] <= high) ++end;
      if (end > first) m_Rows.push_back({m_CellStart[first], m_CellStart[end]});
    }
  }
  m_RowStart[cells] = static_cast<int>(m_Rows.size());
}
