#pragma once

#include "physics/collision/ContactInfo.h"
#include "physics/dynamics/Vec3.h"

// Small writers shared by the contact tests, so that each test reads as its algorithm.

inline void StoreVector(const Vec3& v, float out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

inline void BeginContact(ContactInfo* info, BodyShape* shapeA, BodyShape* shapeB) {
  info->shapeA = shapeA;
  info->shapeB = shapeB;
  info->pointCount = 0;
}

inline void AppendContactPoint(ContactInfo* info, const Vec3& point, float distance,
                               bool noFriction) {
  const int i = info->pointCount++;
  StoreVector(point, info->points[i]);
  info->distances[i] = distance;
  info->noFriction[i] = noFriction ? 1 : 0;
}

inline void SetNormalAndTangents(ContactInfo* info, const Vec3& normal, const Vec3& tangent1,
                                 const Vec3& tangent2) {
  StoreVector(normal, info->normal);
  StoreVector(tangent1, info->tangent1);
  StoreVector(tangent2, info->tangent2);
  info->tangentsGiven = 1;
}

// The world derives the friction directions from the normal.
inline void SetNormalOnly(ContactInfo* info, const Vec3& normal) {
  StoreVector(normal, info->normal);
  info->tangentsGiven = 0;
}
