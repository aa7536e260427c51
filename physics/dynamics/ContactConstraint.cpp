/*
 * Turns one contact point between two shapes into a single row along the normal. The constructor
 * fixes the lever arms and the force bound, and BuildRows refills the Jacobian halves and the
 * target from the bodies' current velocities. The memory comes from a pool, so m_Pool must be set
 * before Destroy is called.
 */
#include "physics/dynamics/ContactConstraint.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "physics/dynamics/BodyShape.h"
#include "physics/dynamics/ConstraintPool.h"
#include "physics/dynamics/RigidBody.h"

ContactConstraint::ContactConstraint(BodyShape* shapeA, BodyShape* shapeB, const Vec3& point,
                                     const Vec3& normal, float distance, bool transient)
    : m_Normal(normal),
      m_Restitution(std::min(shapeA->m_Restitution, shapeB->m_Restitution)),
      m_Distance(distance) {
  m_Body1 = shapeA->m_Body;
  m_Body2 = shapeB->m_Body;
  m_R1 = point - m_Body1->m_Position;
  m_R2 = point - m_Body2->m_Position;
  BindRows(m_RowStorage);
  m_HasLo = true;
  m_Lo = 0.0f;
  m_Transient = transient;
  m_Kind = kContact;
}

void ContactConstraint::BuildRows(float) {
  // Relative normal velocity of body1's contact point against body2's; negative approaches.
  float approach = 0.0f;
  // A body with zero inverse mass is skipped: its row half stays at the storage's initial zeros
  // and its velocity adds nothing.
  if (m_Body1->m_InvMass != 0.0f) {
    SetRowHalf(m_J1, m_Normal, m_R1);
    approach += Dot(m_Normal, m_Body1->m_LinearVelocity) +
                Dot(Cross(m_R1, m_Normal), m_Body1->m_AngularVelocity);
  }
  if (m_Body2->m_InvMass != 0.0f) {
    SetRowHalf(m_J2, -m_Normal, m_R2);
    approach -= Dot(m_Normal, m_Body2->m_LinearVelocity) +
                Dot(Cross(m_R2, m_Normal), m_Body2->m_AngularVelocity);
  }
  m_Target[0] = -m_Distance;
  // With approach -2, restitution 0.5 and distance -0.01, the target starts at 0.01 and the bounce
  // of 1 replaces it.
  if (-approach > kBounceThreshold) {
    const float bounce = -approach * m_Restitution;
    if (bounce > m_Target[0]) m_Target[0] = bounce;
  }
}

void* ContactConstraint::operator new(std::size_t size, ConstraintPool& pool) {
  void* block = pool.Allocate(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void ContactConstraint::operator delete(void* block, ConstraintPool& pool) {
  pool.Free(block);
}

void ContactConstraint::operator delete(void*) {
  std::abort();
}

void ContactConstraint::Destroy() {
  // Read before the destructor runs, which ends the member's lifetime.
  ConstraintPool* pool = m_Pool;
  this->~ContactConstraint();
  pool->Free(this);
}
