/*
 * Declares the box geometry, which takes full sides but stores and hands out halves.
 */
#pragma once

#include "physics/collision/Geometry.h"

class BoxGeometry : public Geometry {
 public:
  // Full side lengths.
  BoxGeometry(float sizeX, float sizeY, float sizeZ);

  void SupportPoint(float dx, float dy, float dz, float& x, float& y, float& z) const override;
  void GetInertia(float mass, float out[9]) const override;
  void GetInverseInertia(float mass, float out[9]) const override;

  // Points into this object, so it is valid only while the geometry lives.
  const float* GetHalfExtents() const { return m_HalfExtents; }

 private:
  float m_HalfExtents[3];
};
