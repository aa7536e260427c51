#include "physics/dynamics/StaticBoxSieve.h"

#include <cmath>

#include "physics/collision/BoxGeometry.h"
#include "physics/dynamics/BodyShape.h"
#include "physics/dynamics/RigidBody.h"

namespace {

// A shape lies within its body's sphere up to the fast normalisation of the body's rotation,
// which stretches the shape's offset and the box's axes by well under 1 % each; the slab test
// widens the shape's own sphere by 1 % and 1e-3 and allows 1e-5 of the distances for rounding.
// These margins are several times all of that.
constexpr float kRadiusMargin = 1.05f;
constexpr float kAbsoluteMargin = 0.01f;
constexpr float kRoundingMargin = 1.0e-4f;

bool IsStaticBoxBody(const RigidBody* body) {
  return body->IsImmovable() && body->m_Shapes.size() == 1 &&
         body->m_Shapes[0]->m_Geometry->GetKind() == GeometryKind::Box;
}

}  // namespace

void StaticBoxSieve::Build(const std::vector<RigidBody*>& bodies, const SphereGrid& grid) {
  m_Boxes.clear();
  m_BoxOf.assign(bodies.size(), -1);
  for (const SphereGrid::Member& member : grid.GetOutside()) {
    const RigidBody* body = bodies[member.index];
    if (!IsStaticBoxBody(body)) continue;
    const BodyShape* shape = body->m_Shapes[0];
    const float* half = static_cast<const BoxGeometry*>(shape->m_Geometry)->GetHalfExtents();
    m_BoxOf[member.index] = static_cast<int>(m_Boxes.size());
    StaticBox box{shape->m_WorldPosition, {}, {}};
    for (int k = 0; k < 3; ++k) {
      box.axes[k] = shape->m_Axes[k];
      box.half[k] = half[k];
    }
    m_Boxes.push_back(box);
  }
}

bool StaticBoxSieve::OutsideSlabs(const StaticBox& box, const SphereGrid::Member& p) const {
  const Vec3 offset = p.position - box.centre;
  const float scale = std::fabs(offset.x) + std::fabs(offset.y) + std::fabs(offset.z) + p.radius;
  const float reach = p.radius * kRadiusMargin + kAbsoluteMargin;
  // Written so that a non-finite sphere never counts as outside.
  for (int i = 0; i < 3; ++i) {
    const float along = std::fabs(Dot(box.axes[i], offset));
    if (along - box.half[i] > reach + kRoundingMargin * (scale + box.half[i])) return true;
  }
  return false;
}
