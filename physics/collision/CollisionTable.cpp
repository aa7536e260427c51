#include "physics/collision/CollisionTable.h"

// Planes are never paired with library-driven kinds: a plane has no library shape.
const CollisionTest CollisionTable[kGeometryKindCount][kGeometryKindCount] = {
    // first: plane
    {NoTest, SwapArgs<BoxPlaneTest>, PlaneSphereTest, NoTest, NoTest, NoTest},
    // first: box
    {BoxPlaneTest, BoxBoxTest, SwapArgs<SphereBoxTest>, GenericTest, GenericTest, GenericTest},
    // first: sphere
    {SwapArgs<PlaneSphereTest>, SphereBoxTest, SphereSphereTest, GenericTest, GenericTest,
     GenericTest},
    // first: cylinder
    {NoTest, GenericTest, GenericTest, GenericTest, GenericTest, GenericTest},
    // first: convex
    {NoTest, GenericTest, GenericTest, GenericTest, GenericTest, GenericTest},
    // first: triangle mesh
    {NoTest, GenericTest, GenericTest, GenericTest, GenericTest, GenericTest},
};

bool NoTest(ContactInfo*, const PlacedShape&, const PlacedShape&) {
  return false;
}
