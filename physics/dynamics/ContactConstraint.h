#pragma once

#include <cstddef>

#include "physics/dynamics/Constraint.h"

class BodyShape;
class ConstraintPool;

// Keeps two bodies from moving into each other at one contact point: one row along the normal
// with a non-negative force, whose target separating velocity is the penetration depth or the
// restitution bounce, whichever is larger.
class ContactConstraint : public Constraint {
 public:
  // Approach speeds up to this are treated as resting: no bounce.
  static constexpr float kBounceThreshold = 0.5f;

  // The normal points from shapeB towards shapeA; body1 is shapeA's body.
  ContactConstraint(BodyShape* shapeA, BodyShape* shapeB, const Vec3& point, const Vec3& normal,
                    float distance, bool transient);

  void BuildRows(float dt) override;

  // Made in a pool of the solver's world; Destroy gives the block back to it.
  static void* operator new(std::size_t size, ConstraintPool& pool);
  // Only for a constructor that throws.
  static void operator delete(void* block, ConstraintPool& pool);
  // Required beside the virtual destructor, never reached: pooled constraints end by Destroy.
  static void operator delete(void* block);
  void Destroy() override;

  Vec3 m_R1;
  Vec3 m_R2;
  Vec3 m_Normal;
  float m_Restitution;
  float m_Distance;

 private:
  friend class ConstraintSolver;
  ConstraintPool* m_Pool = nullptr;
  ConstraintRowStorage<1> m_RowStorage;
};
