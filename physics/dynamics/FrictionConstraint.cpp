/*
 * Builds two rows, one per tangent, that ask for zero relative velocity at the contact point.
 * Lever arms and force bounds are fixed at construction; BuildRows refreshes only the Jacobian
 * halves and the targets.
 */
#include "physics/dynamics/FrictionConstraint.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "physics/dynamics/BodyShape.h"
#include "physics/dynamics/ConstraintPool.h"
#include "physics/dynamics/RigidBody.h"

FrictionConstraint::FrictionConstraint(BodyShape* shapeA, BodyShape* shapeB, const Vec3& tangent1,
                                       const Vec3& tangent2, const Vec3& point, bool transient)
    : m_Tangent1(tangent1), m_Tangent2(tangent2) {
  m_Body1 = shapeA->m_Body;
  m_Body2 = shapeB->m_Body;
  m_R1 = point - m_Body1->m_Position;
  m_R2 = point - m_Body2->m_Position;
  BindRows(m_RowStorage);
  // Limits of 5 and 8 let each row's force range from -8 to 8.
  const float limit = std::max(shapeA->m_FrictionLimit, shapeB->m_FrictionLimit);
  m_HasHi = m_HasLo = true;
  m_Hi = limit;
  m_Lo = -limit;
  m_Transient = transient;
  m_Kind = kFriction;
}

void FrictionConstraint::BuildRows(float) {
  if (m_Body1->m_InvMass != 0.0f) {
    SetRowHalf(m_J1, m_Tangent1, m_R1);
    // Row 1 starts six floats after row 0.
    SetRowHalf(m_J1 + 6, m_Tangent2, m_R1);
  }
  if (m_Body2->m_InvMass != 0.0f) {
    SetRowHalf(m_J2, -m_Tangent1, m_R2);
    SetRowHalf(m_J2 + 6, -m_Tangent2, m_R2);
  }
  m_Target[0] = m_Target[1] = 0.0f;
}

void* FrictionConstraint::operator new(std::size_t size, ConstraintPool& pool) {
  void* block = pool.Allocate(size);
  // A null block means a full pool that may not grow; throwing keeps the constructor from running
  // on it.
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void FrictionConstraint::operator delete(void* block, ConstraintPool& pool) {
  pool.Free(block);
}

void FrictionConstraint::operator delete(void*) {
  std::abort();
}

void FrictionConstraint::Destroy() {
  // The pool pointer lives in the object being destroyed, so it is copied out first.
  ConstraintPool* pool = m_Pool;
  this->~FrictionConstraint();
  pool->Free(this);
}
