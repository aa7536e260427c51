#pragma once

#include "physics/collision/Geometry.h"

// A solid cylinder whose axis is the local y axis.
class CylinderGeometry : public Geometry {
 public:
  CylinderGeometry(float radius, float height);

  // Cylinders have no support mapping of their own; the library shape serves the narrow phase.
  void SupportPoint(float dx, float dy, float dz, float& x, float& y, float& z) const override;
  void GetInertia(float mass, float out[9]) const override;
  void GetInverseInertia(float mass, float out[9]) const override;

  float GetHeight() const { return m_Height; }
  float GetRadius() const { return m_Radius; }

 private:
  float m_Height;
  float m_Radius;
};
