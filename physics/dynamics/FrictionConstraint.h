#pragma once

#include <cstddef>

#include "physics/dynamics/Constraint.h"

class BodyShape;
class ConstraintPool;

// Drives the tangential relative velocity at a contact point to zero along two directions, with a
// constant force bound per row (it does not scale with the normal force).
class FrictionConstraint : public Constraint {
 public:
  // The bound is the larger of the two shapes' friction limits.
  FrictionConstraint(BodyShape* shapeA, BodyShape* shapeB, const Vec3& tangent1,
                     const Vec3& tangent2, const Vec3& point, bool transient);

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
  Vec3 m_Tangent1;
  Vec3 m_Tangent2;

 private:
  friend class ConstraintSolver;
  ConstraintPool* m_Pool = nullptr;
  ConstraintRowStorage<2> m_RowStorage;
};
