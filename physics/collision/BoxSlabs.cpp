#include "physics/collision/BoxSlabs.h"

#include <cmath>

#include "physics/collision/PlacedShape.h"

bool OutsideBoxSlabs(const PlacedShape& box, const PlacedShape& other) {
  const float* half = box.halfExtents;
  const Vec3 offset = other.position - box.position;
  // The contact tests project the other shape with axes up to about 0.2 % off unit length and
  // sum terms as large as the offset and the box, each rounding by a few units in the last place.
  const float scale = std::fabs(offset.x) + std::fabs(offset.y) + std::fabs(offset.z);
  const float reach = other.boundingRadius * 1.01f + 1.0e-3f;
  for (int i = 0; i < 3; ++i) {
    const float along = std::fabs(Dot(box.axes[i], offset));
    if (along - half[i] > reach + 1.0e-5f * (scale + half[i])) return true;
  }
  return false;
}
