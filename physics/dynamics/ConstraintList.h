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
  // Empties the list at once and returns its first constraint; the constraints keep their links,
  // so the caller can walk them, and nothing is unlinked one by one.
  Constraint* TakeAll() {
    Constraint* first = m_Head;
    Clear();
    return first;
  }

 private:
  Constraint* m_Head = nullptr;
  Constraint* m_Tail = nullptr;
};
