#pragma once

#include "physics/collision/Geometry.h"
#include "physics/dynamics/Vec3.h"

// An infinite plane in world coordinates: points x with dot(normal, x) + offset = 0; the
// positive side lies along the normal. The plane tests read it as stored, whatever the placement
// of the shape that carries it, so it belongs on an immovable body.
class PlaneGeometry : public Geometry {
 public:
  // The normal need not be unit; it is normalised together with the offset so that the same
  // plane results. Two unit tangents perpendicular to it and to each other are derived.
  PlaneGeometry(float nx, float ny, float nz, float offset);

  // A plane has no farthest point; out is left untouched.
  void SupportPoint(float dx, float dy, float dz, float& x, float& y, float& z) const override;

  const Vec3& GetNormal() const { return m_Normal; }
  float GetOffset() const { return m_Offset; }
  const Vec3& GetTangent1() const { return m_Tangent1; }
  const Vec3& GetTangent2() const { return m_Tangent2; }

 private:
  Vec3 m_Normal;
  float m_Offset;
  Vec3 m_Tangent1;
  Vec3 m_Tangent2;
};
