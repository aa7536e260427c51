#include <cmath>

#include "physics/collision/BoundsOverlap.h"
#include "physics/collision/CollisionTest.h"
#include "physics/collision/ContactInfoWriting.h"
#include "physics/dynamics/FastInvSqrt.h"

namespace {

float SignOf(float value) {
  return value < 0.0f ? -1.0f : 1.0f;
}

// Where the sphere centre lies relative to the box's three slabs.
struct SlabReport {
  float centre[3];  // centre offset along each box axis
  float excess[3];  // how far outside each slab the centre lies (negative: inside)
  int insideCount = 0;
  int lastOutside = 0;
};

// The centre lies in at least two slabs, so one face of the box is nearest.
void WriteFaceContact(ContactInfo* info, const PlacedShape& sphere, const PlacedShape& box,
                      const SlabReport& slabs, float radius) {
  const float* half = box.halfExtents;
  int k = slabs.lastOutside;
  float distance;
  if (slabs.insideCount == 3) {
    // Centre inside the box: push out through the face of least penetration.
    k = 0;
    for (int i = 1; i < 3; ++i) {
      if (half[i] - std::fabs(slabs.centre[i]) < half[k] - std::fabs(slabs.centre[k])) k = i;
    }
    distance = -(half[k] - std::fabs(slabs.centre[k]) + radius);
  } else {
    distance = slabs.excess[k] - radius;
  }
  const Vec3 normal = box.axes[k] * SignOf(slabs.centre[k]);
  AppendContactPoint(info, sphere.position - normal * radius, distance, false);
  SetNormalAndTangents(info, normal, box.axes[(k + 1) % 3], box.axes[(k + 2) % 3]);
}

// The centre lies outside two or three slabs, so an edge or a corner of the box is nearest.
bool WriteEdgeOrCornerContact(ContactInfo* info, const PlacedShape& sphere, const PlacedShape& box,
                              const SlabReport& slabs, float radius) {
  Vec3 towardsCentre;
  for (int i = 0; i < 3; ++i) {
    if (slabs.excess[i] >= 0.0f) {
      towardsCentre += box.axes[i] * (SignOf(slabs.centre[i]) * slabs.excess[i]);
    }
  }
  const float lengthSq = LengthSq(towardsCentre);
  if (lengthSq > sphere.boundingRadiusSq) return false;
  const Vec3 normal = towardsCentre * FastInvSqrt(lengthSq);
  AppendContactPoint(info, sphere.position - normal * radius, std::sqrt(lengthSq) - radius, false);
  SetNormalOnly(info, normal);
  return true;
}

}  // namespace

bool SphereBoxTest(ContactInfo* info, const PlacedShape& sphere, const PlacedShape& box) {
  if (!BoundsOverlap(sphere, box)) return false;
  const float radius = sphere.boundingRadius;
  const float* half = box.halfExtents;
  const Vec3 offset = sphere.position - box.position;
  SlabReport slabs;
  for (int i = 0; i < 3; ++i) {
    slabs.centre[i] = Dot(offset, box.axes[i]);
    slabs.excess[i] = std::fabs(slabs.centre[i]) - half[i];
    if (slabs.excess[i] < 0.0f) {
      ++slabs.insideCount;
    } else {
      slabs.lastOutside = i;
    }
    if (slabs.excess[i] - radius > 0.0f) return false;
  }
  BeginContact(info, sphere.shape, box.shape);
  if (slabs.insideCount >= 2) {
    WriteFaceContact(info, sphere, box, slabs, radius);
    return true;
  }
  return WriteEdgeOrCornerContact(info, sphere, box, slabs, radius);
}
