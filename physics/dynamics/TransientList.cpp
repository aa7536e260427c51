/*
 * Splices another list onto this one; its m_Front is stored reversed, hence rbegin.
 */
#include "physics/dynamics/TransientList.h"

void TransientList::Append(TransientList& other) {
  m_Back.insert(m_Back.end(), other.m_Front.rbegin(), other.m_Front.rend());
  m_Back.insert(m_Back.end(), other.m_Back.begin(), other.m_Back.end());
  other.m_Front.clear();
  other.m_Back.clear();
}
