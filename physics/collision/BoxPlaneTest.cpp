/*
 * Collides a box with a plane by projecting the box on the plane normal to reject clear pairs,
 * then turning corners on or below the plane into contact points. The box is shapeA, so the plane
 * normal already points the way the box is pushed.
 */
#include <cmath>

#include "physics/collision/CollisionTest.h"
#include "physics/collision/ContactInfoWriting.h"
#include "physics/collision/PlaneGeometry.h"

namespace {

constexpr int kMaxBoxPlanePoints = 4;

}  // namespace

bool BoxPlaneTest(ContactInfo* info, const PlacedShape& box, const PlacedShape& plane) {
  const auto* planeGeometry = static_cast<const PlaneGeometry*>(plane.geometry);
  const float* half = box.halfExtents;
  const Vec3& normal = planeGeometry->GetNormal();
  const float offset = planeGeometry->GetOffset();
  BeginContact(info, box.shape, plane.shape);
  // Half the box's extent along the plane normal.
  float projectedRadius = 0.0f;
  for (int i = 0; i < 3; ++i) projectedRadius += std::fabs(Dot(box.axes[i], normal)) * half[i];
  if (Dot(normal, box.position) + offset - projectedRadius > 0.0f) return false;
  // Bits 0, 1 and 2 of the corner number choose the plus side of axes 0, 1 and 2.
  for (int corner = 0; corner < 8 && info->pointCount < kMaxBoxPlanePoints; ++corner) {
    Vec3 position = box.position;
    for (int i = 0; i < 3; ++i) {
      // Corner 5 is binary 101: plus side of axes 0 and 2, minus side of axis 1.
      const float side = (corner & (1 << i)) != 0 ? half[i] : -half[i];
      position += box.axes[i] * side;
    }
    const float height = Dot(normal, position) + offset;
    // Subtracting the height along the unit normal puts the point on the plane itself; the depth
    // survives only as the negative distance.
    if (height <= 0.0f) AppendContactPoint(info, position - normal * height, height, false);
  }
  SetNormalAndTangents(info, normal, planeGeometry->GetTangent1(), planeGeometry->GetTangent2());
  return true;
}
