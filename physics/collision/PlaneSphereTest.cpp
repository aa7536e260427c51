#include "physics/collision/CollisionTest.h"
#include "physics/collision/ContactInfoWriting.h"
#include "physics/collision/PlaneGeometry.h"
#include "physics/collision/SphereGeometry.h"
#include "physics/dynamics/BodyShape.h"

// The plane is read in world coordinates as stored in its geometry; the placement of the shape
// that carries it plays no part, and there is no bounding pretest (a plane has no bound).
bool PlaneSphereTest(ContactInfo* info, BodyShape* plane, BodyShape* sphere) {
  const auto* planeGeometry = static_cast<const PlaneGeometry*>(plane->m_Geometry);
  const float radius = static_cast<const SphereGeometry*>(sphere->m_Geometry)->GetRadius();
  const Vec3& normal = planeGeometry->GetNormal();
  const float height = Dot(normal, sphere->m_WorldPosition) + planeGeometry->GetOffset();
  if (!(height < radius)) return false;
  BeginContact(info, sphere, plane);
  AppendContactPoint(info, sphere->m_WorldPosition - normal * height, height - radius, false);
  SetNormalAndTangents(info, normal, planeGeometry->GetTangent1(), planeGeometry->GetTangent2());
  return true;
}
