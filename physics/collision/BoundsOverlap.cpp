#include "physics/collision/BoundsOverlap.h"

#include "physics/collision/Geometry.h"
#include "physics/dynamics/BodyShape.h"

bool BoundsOverlap(const BodyShape* first, const BodyShape* second) {
  const float reach =
      first->m_Geometry->GetBoundingRadius() + second->m_Geometry->GetBoundingRadius();
  return reach * reach >= LengthSq(second->m_WorldPosition - first->m_WorldPosition);
}
