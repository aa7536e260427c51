#include <cmath>

#include "physics/collision/BoundsOverlap.h"
#include "physics/collision/BoxBox.h"
#include "physics/collision/CollisionTest.h"
#include "physics/dynamics/BodyShape.h"

namespace {

// Closer centres than this leave no usable contact direction.
constexpr float kCoincidentCentres = 0.001f;
constexpr float kNormalSnap = 0.01f;

bool CentresCoincide(const BodyShape* a, const BodyShape* b) {
  const Vec3 apart = a->m_WorldPosition - b->m_WorldPosition;
  return std::fabs(apart.x) < kCoincidentCentres && std::fabs(apart.y) < kCoincidentCentres &&
         std::fabs(apart.z) < kCoincidentCentres;
}

}  // namespace

void SnapSmallComponents(float vector[3], float threshold) {
  for (int i = 0; i < 3; ++i) {
    if (vector[i] > -threshold && vector[i] < threshold) vector[i] = 0.0f;
  }
}

bool BoxBoxTest(ContactInfo* info, BodyShape* a, BodyShape* b) {
  if (!BoundsOverlap(a, b)) return false;
  if (CentresCoincide(a, b)) return false;
  ReferenceFace face;
  if (!SeparatingAxisTest(a, b, face) || face.box == nullptr) return false;
  BodyShape* incident = (face.box == a) ? b : a;
  FaceContact(info, incident, face.box, face.axis, face.separation);
  SnapSmallComponents(info->normal, kNormalSnap);
  return true;
}
