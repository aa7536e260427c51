#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "physics/dynamics/Constraint.h"

// The contacts of one step held by an island: pushed at either end as they are made, appended
// whole when islands merge, walked by the solve and then deleted all at once. A crowded step
// makes tens of thousands of them, scattered over their pools and long out of the cache by the
// time the solve walks them, so the list is two arrays of pointers instead of links through the
// constraints: a walk knows the constraints ahead of the one it works on and can fetch them.
class TransientList {
 public:
  bool IsEmpty() const { return m_Front.empty() && m_Back.empty(); }
  std::size_t Size() const { return m_Front.size() + m_Back.size(); }
  // The constraint at place i from the front.
  Constraint* At(std::size_t i) const {
    return i < m_Front.size() ? m_Front[m_Front.size() - 1 - i] : m_Back[i - m_Front.size()];
  }

  void PushFront(Constraint* k) { m_Front.push_back(k); }
  void PushBack(Constraint* k) { m_Back.push_back(k); }
  // Moves every constraint of other to the end of this list, keeping their order.
  void Append(TransientList& other);
  // Empties the list (keeping its storage for the next step) and hands each of its constraints,
  // in order, to dispose, which may delete it.
  template <typename Dispose>
  void DisposeAll(Dispose dispose);
  // Takes out, in order, every constraint that matches and hands it to dispose.
  template <typename Match, typename Dispose>
  void RemoveWhere(Match match, Dispose dispose);

  // How far ahead of the one being worked on a walk fetches constraints.
  static constexpr std::size_t kFetchAhead = 16;

 private:
  std::vector<Constraint*> m_Front;  // pushed at the front, the last pushed first in the list
  std::vector<Constraint*> m_Back;   // pushed at the back, in list order
};

// Fetches the lines of a constraint that every walk reads: its vtable, bodies, row pointers, row
// count and kind.
inline void PrefetchConstraintHeader(const Constraint* k) {
  const char* first = reinterpret_cast<const char*>(k);
  __builtin_prefetch(first);
  __builtin_prefetch(first + 64);
  __builtin_prefetch(first + sizeof(Constraint) - 1);
}

template <typename Dispose>
void TransientList::DisposeAll(Dispose dispose) {
  const std::size_t count = Size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kFetchAhead < count) PrefetchConstraintHeader(At(i + kFetchAhead));
    dispose(At(i));
  }
  m_Front.clear();
  m_Back.clear();
}

template <typename Match, typename Dispose>
void TransientList::RemoveWhere(Match match, Dispose dispose) {
  auto take = [&match, &dispose](Constraint* k) {
    if (!match(k)) return false;
    dispose(k);
    return true;
  };
  // m_Front runs back to front, so it is filtered from its end; what it keeps gathers there.
  const auto keptFront = std::remove_if(m_Front.rbegin(), m_Front.rend(), take);
  m_Front.erase(m_Front.begin(), keptFront.base());
  m_Back.erase(std::remove_if(m_Back.begin(), m_Back.end(), take), m_Back.end());
}
