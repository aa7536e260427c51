#pragma once

#include "physics/collision/ContactInfo.h"

class BodyShape;

// A narrow-phase test for one pair of shapes. It returns true when it filled info (pointCount may
// still be 0); it chooses shapeA and shapeB itself, so they need not be first and second in that
// order. On false, info is left in an unspecified state.
using CollisionTest = bool (*)(ContactInfo* info, BodyShape* first, BodyShape* second);

// Pairs of kinds that never touch.
bool NoTest(ContactInfo* info, BodyShape* first, BodyShape* second);

// Runs a test written for the opposite argument order.
template <CollisionTest Test>
bool SwapArgs(ContactInfo* info, BodyShape* first, BodyShape* second) {
  return Test(info, second, first);
}

// Hand-written tests; the argument kinds are those in the names, in that order.
bool SphereSphereTest(ContactInfo* info, BodyShape* first, BodyShape* second);
bool SphereBoxTest(ContactInfo* info, BodyShape* sphere, BodyShape* box);
bool PlaneSphereTest(ContactInfo* info, BodyShape* plane, BodyShape* sphere);
bool BoxPlaneTest(ContactInfo* info, BodyShape* box, BodyShape* plane);
bool BoxBoxTest(ContactInfo* info, BodyShape* first, BodyShape* second);

// Any pair with a cylinder, a convex hull or a triangle mesh: the collision library decides.
bool GenericTest(ContactInfo* info, BodyShape* first, BodyShape* second);
