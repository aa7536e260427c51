#include "physics/collision/CollisionTest.h"
#include "physics/collision/ContactInfoWriting.h"
#include "physics/collision/PlaneGeometry.h"

// The plane is read in world coordinates as stored in its geometry; the placement of the shape
// that carries it plays no part, and there is no bounding pretest (a plane has no bound).
bool PlaneSphereTest(ContactInfo* info, const PlacedShape& plane, const PlacedShape& sphere) {
  const auto* planeGeometry = static_cast<const PlaneGeometry*>(plane.geometry);
  const float radius = sphere.boundingRadius;
  const Vec3& normal = planeGeometry->GetNormal();
  const float height = Dot(normal, sphere.position) + planeGeometry->GetOffset();
  if (!(height < radius)) return false;
  BeginContact(info, sphere.shape, plane.shape);
  AppendContactPoint(info, sphere.position - normal * height, height - radius, false);
  SetNormalAndTangents(info, normal, planeGeometry->GetTangent1(), planeGeometry->GetTangent2());
  return true;
}
