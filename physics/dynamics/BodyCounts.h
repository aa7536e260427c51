#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class RigidBody;

// How many of an island's constraints touch each body. Every contact of every step adds two
// counts and takes them away again after the solve, so the counts live in an open-addressed
// table keyed by the body's address instead of a tree: one probe instead of a walk down a tree
// of every body. The order of the entries follows the table and means nothing; the solve gives
// every body its own velocity slots, so the results do not depend on it.
class BodyCounts {
 public:
  struct Entry {
    RigidBody* first;  // null marks a free slot
    int second;
  };

  class Iterator {
   public:
    Iterator(const Entry* slot, const Entry* end) : m_Slot(slot), m_End(end) { SkipFree(); }
    const Entry& operator*() const { return *m_Slot; }
    const Entry* operator->() const { return m_Slot; }
    Iterator& operator++() {
      ++m_Slot;
      SkipFree();
      return *this;
    }
    bool operator!=(const Iterator& other) const { return m_Slot != other.m_Slot; }

   private:
    void SkipFree() {
      while (m_Slot != m_End && m_Slot->first == nullptr) ++m_Slot;
    }
    const Entry* m_Slot;
    const Entry* m_End;
  };

  Iterator begin() const { return Iterator(m_Slots.data(), m_Slots.data() + m_Slots.size()); }
  Iterator end() const {
    const Entry* last = m_Slots.data() + m_Slots.size();
    return Iterator(last, last);
  }

  std::size_t Size() const { return m_Size; }
  bool IsEmpty() const { return m_Size == 0; }
  // 0 for a body that is not counted.
  int CountOf(const RigidBody* body) const;
  bool Contains(const RigidBody* body) const { return CountOf(body) != 0; }

  // Adds to the body's count, creating it at 0.
  void Add(RigidBody* body, int count);
  // Takes one from the body's count; true when that was its last one and the body is gone.
  // A body that is not counted is left alone (false).
  bool Release(RigidBody* body);
  void Erase(const RigidBody* body);
  // Forgets every body; a small table keeps its storage for the next use.
  void Clear();

 private:
  std::size_t HomeOf(const RigidBody* body) const;
  // The slot holding body, or the free slot where it belongs.
  std::size_t SlotOf(const RigidBody* body) const;
  void Grow();
  void EraseSlot(std::size_t slot);
  // Called whenever entries move or leave.
  void ForgetRecent() { m_Recent[0] = m_Recent[1] = nullptr; }

  std::vector<Entry> m_Slots;  // a power of two in size, at most half full
  std::size_t m_Size = 0;
  int m_Shift = 64;
  // The last two bodies added and their slots. A contact point adds a normal and a friction
  // constraint on the same two bodies, and a touching pair has up to four points, so most
  // additions find their body here without hashing and probing.
  RigidBody* m_Recent[2] = {nullptr, nullptr};
  std::size_t m_RecentSlot[2] = {0, 0};
};
