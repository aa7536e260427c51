#include "physics/dynamics/SphereGrid.h"

#include <algorithm>
#include <cmath>

#include "physics/dynamics/RigidBody.h"

namespace {

// Spheres more than this many times the median radius would make the cells too coarse for the
// rest; they are few (grounds, walls) and are paired with every body instead.
constexpr float kLargeFactor = 4.0f;
// Cells reach this many cell widths out from the origin at most, so that the rounding of a cell
// index stays far below one cell and the packed key cannot overflow.
constexpr float kGridReach = 8192.0f;
constexpr int kKeyBits = 21;
constexpr std::int64_t kKeyBias = std::int64_t{1} << (kKeyBits - 1);
constexpr std::uint64_t kKeyMask = (std::uint64_t{1} << kKeyBits) - 1;

float LargestComponent(const Vec3& v) {
  return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z)));
}

std::uint64_t PackCell(std::int64_t x, std::int64_t y, std::int64_t z) {
  return (static_cast<std::uint64_t>(x + kKeyBias) << (2 * kKeyBits)) |
         (static_cast<std::uint64_t>(y + kKeyBias) << kKeyBits) |
         static_cast<std::uint64_t>(z + kKeyBias);
}

std::int64_t UnpackAxis(std::uint64_t key, int axis) {
  return static_cast<std::int64_t>((key >> (axis * kKeyBits)) & kKeyMask) - kKeyBias;
}

std::size_t HashOf(std::uint64_t key, std::size_t mask) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

}  // namespace

bool SphereGrid::MayTouch(const RigidBody* p, const RigidBody* q) {
  // The fast normalisation leaves orientations off unit length by up to about 0.2 %, so a shape
  // may sit slightly outside its body's sphere; the widening covers that and the rounding of
  // positions far from the origin.
  const float reach = (p->m_BoundRadius + q->m_BoundRadius) * 1.01f + 1.0e-3f +
                      1.0e-5f * (LargestComponent(p->m_Position) + LargestComponent(q->m_Position));
  return !(LengthSq(q->m_Position - p->m_Position) > reach * reach);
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
  // Two widened spheres of the largest grid radius, plus the slack MayTouch adds for positions
  // within the grid's reach, fit in one cell width.
  return 2.5f * smallest + 2.0e-3f;
}

std::uint64_t SphereGrid::CellOf(const RigidBody* body, bool unbounded) const {
  const Vec3& p = body->m_Position;
  if (unbounded || !IsFinite(p) || !std::isfinite(body->m_BoundRadius)) return kUnboundedCell;
  if (body->m_BoundRadius > m_LargeRadius) return kLargeCell;
  const Vec3 cell = p * m_InvCellSize;
  if (LargestComponent(cell) > kGridReach) return kLargeCell;
  return PackCell(static_cast<std::int64_t>(std::floor(cell.x)),
                  static_cast<std::int64_t>(std::floor(cell.y)),
                  static_cast<std::int64_t>(std::floor(cell.z)));
}

void SphereGrid::Build(const std::vector<RigidBody*>& bodies,
                       bool (*isUnbounded)(const RigidBody*)) {
  m_Count = static_cast<int>(bodies.size());
  m_CellSize = ChooseCellSize(bodies);
  m_InvCellSize = 1.0f / m_CellSize;
  m_Cell.resize(m_Count);
  m_Next.assign(m_Count, -1);
  m_Outside.clear();
  int inGrid = 0;
  for (int i = 0; i < m_Count; ++i) {
    const bool unbounded = isUnbounded != nullptr && isUnbounded(bodies[i]);
    m_Cell[i] = CellOf(bodies[i], unbounded);
    if (m_Cell[i] == kLargeCell || m_Cell[i] == kUnboundedCell) {
      m_Outside.push_back(i);
    } else {
      ++inGrid;
    }
  }
  std::size_t capacity = 16;
  while (capacity < 2 * static_cast<std::size_t>(inGrid)) capacity *= 2;
  m_Slots.assign(capacity, Slot{kLargeCell, -1});
  for (int i = 0; i < m_Count; ++i) {
    if (m_Cell[i] != kLargeCell && m_Cell[i] != kUnboundedCell) Insert(m_Cell[i], i);
  }
}

void SphereGrid::Insert(std::uint64_t key, int index) {
  const std::size_t mask = m_Slots.size() - 1;
  for (std::size_t s = HashOf(key, mask);; s = (s + 1) & mask) {
    Slot& slot = m_Slots[s];
    if (slot.key == key || slot.key == kLargeCell) {
      slot.key = key;
      m_Next[index] = slot.head;
      slot.head = index;
      return;
    }
  }
}

int SphereGrid::FindHead(std::uint64_t key) const {
  const std::size_t mask = m_Slots.size() - 1;
  for (std::size_t s = HashOf(key, mask);; s = (s + 1) & mask) {
    const Slot& slot = m_Slots[s];
    if (slot.key == key) return slot.head;
    if (slot.key == kLargeCell) return -1;
  }
}

void SphereGrid::GatherNear(int i, std::vector<int>& out) const {
  const std::uint64_t key = m_Cell[i];
  if (key == kLargeCell || key == kUnboundedCell) {
    for (int j = 0; j < m_Count; ++j) {
      if (j != i) out.push_back(j);
    }
    return;
  }
  const std::int64_t cx = UnpackAxis(key, 2), cy = UnpackAxis(key, 1), cz = UnpackAxis(key, 0);
  for (std::int64_t x = cx - 1; x <= cx + 1; ++x) {
    for (std::int64_t y = cy - 1; y <= cy + 1; ++y) {
      for (std::int64_t z = cz - 1; z <= cz + 1; ++z) {
        for (int j = FindHead(PackCell(x, y, z)); j != -1; j = m_Next[j]) {
          if (j != i) out.push_back(j);
        }
      }
    }
  }
  out.insert(out.end(), m_Outside.begin(), m_Outside.end());
}
