/*
 * Tests two spheres by comparing squared centre distance with squared reach, and writes at most
 * one contact.
 */
#include <cmath>

#include "physics/collision/BoundsOverlap.h"
#include "physics/collision/CollisionTest.h"
#include "physics/collision/ContactInfoWriting.h"

bool SphereSphereTest(ContactInfo* info, const PlacedShape& first, const PlacedShape& second) {
  if (!BoundsOverlap(first, second)) return false;
  const float radiusA = first.boundingRadius;
  const float radiusB = second.boundingRadius;
  const Vec3 offset = first.position - second.position;
  const float distanceSq = LengthSq(offset);
  const float reach = radiusA + radiusB;
  // Exact touching is no contact, and the negated form also rejects a NaN distance.
  if (!(distanceSq < reach * reach)) return false;
  // Coinciding centres leave the normal undefined (non-finite); the world drops such a point.
  const float centreDistance = std::sqrt(distanceSq);
  // Points from the second sphere towards the first.
  const Vec3 normal = offset * (1.0f / centreDistance);
  BeginContact(info, first.shape, second.shape);
  // Radii 1 and 1 with centres 1.5 apart give distance -0.5.
  AppendContactPoint(info, first.position - normal * radiusA, centreDistance - reach, false);
  SetNormalOnly(info, normal);
  return true;
}
