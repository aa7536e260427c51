#pragma once

#include "physics/collision/GeometryKind.h"

class btCollisionShape;

// Shared, immutable description of a collision shape: its kind, a bounding sphere about its local
// origin, its mass properties for a given mass, and the collision library shape behind it. Any
// number of body shapes may point to one geometry.
class Geometry {
 public:
  virtual ~Geometry();

  Geometry(const Geometry&) = delete;
  Geometry& operator=(const Geometry&) = delete;

  // Farthest point of the geometry along the direction, in the local frame.
  virtual void SupportPoint(float dx, float dy, float dz, float& x, float& y, float& z) const = 0;

  // Body-frame inertia tensor (row-major 3x3, diagonal) for the given mass; kinds without one
  // leave out untouched.
  virtual void GetInertia(float mass, float out[9]) const;
  virtual void GetInverseInertia(float mass, float out[9]) const;

  GeometryKind GetKind() const { return m_Kind; }
  float GetBoundingRadius() const { return m_BoundingRadius; }
  float GetBoundingRadiusSq() const { return m_BoundingRadiusSq; }
  // Null for a triangle mesh before (or without) a successful Build.
  btCollisionShape* GetShape() const { return m_Shape; }

 protected:
  Geometry(GeometryKind kind, float boundingRadiusSq);

  // Writes diag(ix, iy, iz) into out with zero off-diagonal entries.
  static void WriteDiagonal(float ix, float iy, float iz, float out[9]);
  // diag(2/5 m r^2): a solid sphere of the bounding radius.
  void WriteSolidSphereInertia(float mass, float out[9]) const;
  // The inverse of the diagonal tensor GetInertia gives.
  void WriteInverseOfInertia(float mass, float out[9]) const;

  btCollisionShape* m_Shape = nullptr;
  GeometryKind m_Kind;
  float m_BoundingRadius;
  float m_BoundingRadiusSq;
};
