#pragma once

#include "physics/collision/ContactInfo.h"
#include "physics/collision/PlacedShape.h"

// A narrow-phase test for one pair of shapes. It returns true when it filled info (pointCount may
// still be 0); it chooses shapeA and shapeB itself, so they need not be first and second in that
// order. On false, info is left in an unspecified state.
using CollisionTest = bool (*)(ContactInfo* info, const PlacedShape& first,
                               const PlacedShape& second);

// Pairs of kinds that never touch.
bool NoTest(ContactInfo* info, const PlacedShape& first, const PlacedShape& second);

// Runs a test written for the opposite argument order.
template <CollisionTest Test>
bool SwapArgs(ContactInfo* info, const PlacedShape& first, const PlacedShape& second) {
  return Test(info, second, first);
}

// Hand-written tests; the argument kinds are those in the names, in that order.
bool SphereSphereTest(ContactInfo* info, const PlacedShape& first, const PlacedShape& second);
bool SphereBoxTest(ContactInfo* info, const PlacedShape& sphere, const PlacedShape& box);
bool PlaneSphereTest(ContactInfo* info, const PlacedShape& plane, const PlacedShape& sphere);
bool BoxPlaneTest(ContactInfo* info, const PlacedShape& box, const PlacedShape& plane);
bool BoxBoxTest(ContactInfo* info, const PlacedShape& first, const PlacedShape& second);

// Any pair with a cylinder, a convex hull or a triangle mesh: the collision library decides.
bool GenericTest(ContactInfo* info, const PlacedShape& first, const PlacedShape& second);
