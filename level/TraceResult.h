#pragma once

#include "render/Math3D.h"

// What a swept sphere met: how far along it got and where it stopped.
struct TraceResult {
  float m_Fraction = 1.0f;
  Vector3 m_EndPoint;
  // The side normal that last shortened a trace; kept from earlier traces when nothing is hit.
  Vector3 m_HitNormal;
  bool m_StartsOutside = true;
  bool m_AllSolid = false;
};
