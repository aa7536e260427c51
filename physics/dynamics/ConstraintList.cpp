/*
 * Splices constraints through their own m_Prev and m_Next in constant time, so a constraint can be
 * in only one list at a time and must be unlinked before it is pushed elsewhere.
 */
#include "physics/dynamics/ConstraintList.h"

void ConstraintList::PushFront(Constraint* k) {
  k->m_Prev = nullptr;
  k->m_Next = m_Head;
  if (m_Head != nullptr) {
    m_Head->m_Prev = k;
  } else {
    m_Tail = k;
  }
  m_Head = k;
}

void ConstraintList::PushBack(Constraint* k) {
  k->m_Next = nullptr;
  k->m_Prev = m_Tail;
  if (m_Tail != nullptr) {
    m_Tail->m_Next = k;
  } else {
    m_Head = k;
  }
  m_Tail = k;
}

void ConstraintList::Remove(Constraint* k) {
  (k->m_Prev != nullptr ? k->m_Prev->m_Next : m_Head) = k->m_Next;
  (k->m_Next != nullptr ? k->m_Next->m_Prev : m_Tail) = k->m_Prev;
  k->m_Prev = k->m_Next = nullptr;
}

void ConstraintList::Append(ConstraintList& other) {
  // With an empty other, the code below would set m_Tail to null and lose this list's end.
  if (other.m_Head == nullptr) return;
  if (m_Tail != nullptr) {
    m_Tail->m_Next = other.m_Head;
    other.m_Head->m_Prev = m_Tail;
  } else {
    m_Head = other.m_Head;
  }
  m_Tail = other.m_Tail;
  other.Clear();
}
