#pragma once

#include "physics/dynamics/Constraint.h"

// Intrusive doubly linked list of constraints (through their own links), so that an island can
// take constraints in and out every step without allocating.
class ConstraintList {
 public:
  Constraint* Front() const { return m_Head; }
  Constraint* Back() const { return m_Tail; }
  bool IsEmpty() const { return m_Head == nullptr; }

  void PushFront(Constraint* k);
  void PushBack(Constraint* k);
  void Remove(Constraint* k);
  // Moves every constraint of other to the end of this list, keeping their order.
  void Append(ConstraintList& other);
  void Clear() { m_Head = m_Tail = nullptr; }
  // Empties the list at once and hands each of its constraints, in order, to dispose, which may
  // delete it: nothing is unlinked one by one.
  template <typename Dispose>
  void DisposeAll(Dispose dispose) {
    Constraint* k = m_Head;
    Clear();
    while (k != nullptr) {
      Constraint* next = k->m_Next;
      dispose(k);
      k = next;
    }
  }
  // Unlinks, in order, every constraint that matches and hands it to dispose.
  template <typename Match, typename Dispose>
  void RemoveWhere(Match match, Dispose dispose) {
    Constraint* k = m_Head;
    while (k != nullptr) {
      Constraint* next = k->m_Next;
      if (match(k)) {
        Remove(k);
        dispose(k);
      }
      k = next;
    }
  }

 private:
  Constraint* m_Head = nullptr;
  Constraint* m_Tail = nullptr;
};
