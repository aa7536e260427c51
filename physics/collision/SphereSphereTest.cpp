#include <cmath>

#include "physics/collision/BoundsOverlap.h"
#include "physics/collision/CollisionTest.h"
#include "physics/collision/ContactInfoWriting.h"
#include "physics/collision/SphereGeometry.h"
#include "physics/dynamics/BodyShape.h"

bool SphereSphereTest(ContactInfo* info, BodyShape* first, BodyShape* second) {
  if (!BoundsOverlap(first, second)) return false;
  const float radiusA = static_cast<const SphereGeometry*>(first->m_Geometry)->GetRadius();
  const float radiusB = static_cast<const SphereGeometry*>(second->m_Geometry)->GetRadius();
  const Vec3 offset = first->m_WorldPosition - second->m_WorldPosition;
  const float distanceSq = LengthSq(offset);
  const float reach = radiusA + radiusB;
  if (!(distanceSq < reach * reach)) return false;
  // Coinciding centres leave the normal undefined (non-finite); the world drops such a point.
  const float centreDistance = std::sqrt(distanceSq);
  const Vec3 normal = offset * (1.0f / centreDistance);
  BeginContact(info, first, second);
  AppendContactPoint(info, first->m_WorldPosition - normal * radiusA, centreDistance - reach,
                     false);
  SetNormalOnly(info, normal);
  return true;
}
