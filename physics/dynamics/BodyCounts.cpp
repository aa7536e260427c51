#include "physics/dynamics/BodyCounts.h"

namespace {

constexpr std::size_t kInitialSlots = 8;
constexpr int kInitialShift = 61;  // 64 - log2(kInitialSlots)
// Larger tables are freed when cleared: every walk over a table visits each of its slots, and
// an island mostly holds a few bodies.
constexpr std::size_t kKeptSlots = 16;

}  // namespace

std::size_t BodyCounts::HomeOf(const RigidBody* body) const {
  // Fibonacci hashing: the multiply spreads the address bits, the shift keeps the best-mixed top
  // bits as the slot.
  const auto address = reinterpret_cast<std::uintptr_t>(body);
  return static_cast<std::size_t>((static_cast<std::uint64_t>(address) * 0x9E3779B97F4A7C15ull) >>
                                  m_Shift);
}

std::size_t BodyCounts::SlotOf(const RigidBody* body) const {
  const std::size_t mask = m_Slots.size() - 1;
  std::size_t slot = HomeOf(body);
  while (m_Slots[slot].first != nullptr && m_Slots[slot].first != body) slot = (slot + 1) & mask;
  return slot;
}

int BodyCounts::CountOf(const RigidBody* body) const {
  if (m_Size == 0) return 0;
  const Entry& entry = m_Slots[SlotOf(body)];
  return entry.first == body ? entry.second : 0;
}

void BodyCounts::Add(RigidBody* body, int count) {
  for (int r = 0; r < 2; ++r) {
    if (m_Recent[r] == body) {
      m_Slots[m_RecentSlot[r]].second += count;
      return;
    }
  }
  if (2 * (m_Size + 1) > m_Slots.size()) Grow();
  const std::size_t slot = SlotOf(body);
  Entry& entry = m_Slots[slot];
  if (entry.first == nullptr) {
    entry.first = body;
    entry.second = 0;
    ++m_Size;
  }
  entry.second += count;
  m_Recent[1] = m_Recent[0];
  m_RecentSlot[1] = m_RecentSlot[0];
  m_Recent[0] = body;
  m_RecentSlot[0] = slot;
}

bool BodyCounts::Release(RigidBody* body) {
  if (m_Size == 0) return false;
  const std::size_t slot = SlotOf(body);
  Entry& entry = m_Slots[slot];
  if (entry.first != body) return false;
  if (--entry.second != 0) return false;
  EraseSlot(slot);
  return true;
}

void BodyCounts::Erase(const RigidBody* body) {
  if (m_Size == 0) return;
  const std::size_t slot = SlotOf(body);
  if (m_Slots[slot].first == body) EraseSlot(slot);
}

void BodyCounts::Clear() {
  m_Size = 0;
  ForgetRecent();
  if (m_Slots.size() <= kKeptSlots) {
    m_Slots.assign(m_Slots.size(), Entry{nullptr, 0});
    return;
  }
  m_Slots = std::vector<Entry>();
  m_Shift = 64;
}

void BodyCounts::Grow() {
  ForgetRecent();
  std::vector<Entry> old;
  old.swap(m_Slots);
  if (old.empty()) {
    m_Slots.assign(kInitialSlots, Entry{nullptr, 0});
    m_Shift = kInitialShift;
  } else {
    m_Slots.assign(2 * old.size(), Entry{nullptr, 0});
    --m_Shift;
  }
  for (const Entry& entry : old) {
    if (entry.first != nullptr) m_Slots[SlotOf(entry.first)] = entry;
  }
}

void BodyCounts::EraseSlot(std::size_t slot) {
  // Linear probing without tombstones: later entries of the same probe run move back into the
  // hole whenever their home slot does not lie between the hole and where they sit.
  ForgetRecent();
  const std::size_t mask = m_Slots.size() - 1;
  std::size_t hole = slot;
  for (std::size_t next = (hole + 1) & mask; m_Slots[next].first != nullptr;
       next = (next + 1) & mask) {
    const std::size_t home = HomeOf(m_Slots[next].first);
    const bool stays =
        (hole <= next) ? (hole < home && home <= next) : (hole < home || home <= next);
    if (!stays) {
      m_Slots[hole] = m_Slots[next];
      hole = next;
    }
  }
  m_Slots[hole] = Entry{nullptr, 0};
  --m_Size;
}
