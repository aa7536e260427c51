/*
 * Compares squares to avoid a square root: radii 2 and 3 at distance 5 overlap, since 25 >= 25.
 */
#include "physics/collision/BoundsOverlap.h"

#include "physics/collision/PlacedShape.h"

bool BoundsOverlap(const PlacedShape& first, const PlacedShape& second) {
  const float reach = first.boundingRadius + second.boundingRadius;
  return reach * reach >= LengthSq(second.position - first.position);
}
