/*
 * Rejects a pair of boxes on bounds, then on coincident centres, then by separating axes. The axis
 * test also picks the reference face, and the other box is passed to FaceContact as the incident
 * one.
 */
#include <cmath>

#include "physics/collision/BoundsOverlap.h"
#include "physics/collision/BoxBox.h"
#include "physics/collision/CollisionTest.h"

namespace {

// Closer centres than this leave no usable contact direction.
constexpr float kCoincidentCentres = 0.001f;
constexpr float kNormalSnap = 0.01f;

bool CentresCoincide(const PlacedShape& a, const PlacedShape& b) {
  const Vec3 apart = a.position - b.position;
  return std::fabs(apart.x) < kCoincidentCentres && std::fabs(apart.y) < kCoincidentCentres &&
         std::fabs(apart.z) < kCoincidentCentres;
}

}  // namespace

void SnapSmallComponents(float vector[3], float threshold) {
  for (int i = 0; i < 3; ++i) {
    if (vector[i] > -threshold && vector[i] < threshold) vector[i] = 0.0f;
  }
}

bool BoxBoxTest(ContactInfo* info, const PlacedShape& a, const PlacedShape& b) {
  if (!BoundsOverlap(a, b)) return false;
  if (CentresCoincide(a, b)) return false;
  ReferenceFace face;
  // No face is chosen when every ratio is -1000 or less: a separation of -4 with centres 0.002
  // apart along the only offset axis gives -2000, so the pair reports no contact.
  if (!SeparatingAxisTest(a, b, face) || face.box == nullptr) return false;
  const PlacedShape& incident = (face.box == &a) ? b : a;
  FaceContact(info, incident, *face.box, face.axis, face.separation);
  SnapSmallComponents(info->normal, kNormalSnap);
  return true;
}
