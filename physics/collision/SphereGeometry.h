/*
 * A sphere centred on its shape's origin, whose bounding sphere is the sphere itself.
 */
#pragma once

#include "physics/collision/Geometry.h"

class SphereGeometry : public Geometry {
 public:
  explicit SphereGeometry(float radius);

  // The direction is taken as unit length.
  void SupportPoint(float dx, float dy, float dz, float& x, float& y, float& z) const override;
  void GetInertia(float mass, float out[9]) const override;
  void GetInverseInertia(float mass, float out[9]) const override;

  float GetRadius() const { return m_Radius; }

 private:
  // Fixed at construction, so it stays equal to the bounding radius.
  float m_Radius;
};
