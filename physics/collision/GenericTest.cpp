#include <algorithm>
#include <utility>

#include "physics/collision/CollisionTest.h"
#include "physics/collision/ContactInfoWriting.h"
#include "physics/collision/Geometry.h"
#include "physics/collision/PairAlgorithmCache.h"
#include "physics/dynamics/BodyShape.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

Vec3 ToVec3(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

// One discrete collision query: no time step, no continuous collision.
void ProcessPair(PairRecord& record) {
  btDispatcherInfo dispatchInfo;
  dispatchInfo.m_timeStep = 0.0f;
  dispatchInfo.m_stepCount = 0;
  dispatchInfo.m_useContinuous = false;
  btManifoldResult result(&record.firstHandle, &record.secondHandle);
  record.algorithm->processCollision(&record.firstHandle, &record.secondHandle, dispatchInfo,
                                     &result);
  // A convex-convex algorithm makes its manifold during its first call, not when it is made.
  if (record.manifold == nullptr) {
    btManifoldArray manifolds;
    record.algorithm->getAllContactManifolds(manifolds);
    if (manifolds.size() > 0) record.manifold = manifolds[0];
  }
}

// Copies the manifold's points; the normal is the one on the second shape, pointing towards the
// first, whatever order the library keeps the two bodies in.
void WriteManifold(ContactInfo* info, const PairRecord& record) {
  const btPersistentManifold* manifold = record.manifold;
  const float towardsFirst =
      (manifold->getBody0() == &record.first->m_CollisionObject) ? 1.0f : -1.0f;
  BeginContact(info, record.first, record.second);
  info->perPointNormals = 0;
  info->tangentsGiven = 0;
  const int count = std::min(manifold->getNumContacts(), kMaxContactPoints);
  for (int i = 0; i < count; ++i) {
    const btManifoldPoint& point = manifold->getContactPoint(i);
    const Vec3 midpoint =
        (ToVec3(point.getPositionWorldOnA()) + ToVec3(point.getPositionWorldOnB())) * 0.5f;
    AppendContactPoint(info, midpoint, point.getDistance(), false);
    StoreVector(ToVec3(point.m_normalWorldOnB) * towardsFirst, info->normal);
  }
}

}  // namespace

bool GenericTest(ContactInfo* info, const PlacedShape& firstPlaced,
                 const PlacedShape& secondPlaced) {
  BodyShape* first = firstPlaced.shape;
  BodyShape* second = secondPlaced.shape;
  // A mesh is always the second shape: the library tests a convex shape against its triangles.
  if (first->m_Geometry->GetKind() == GeometryKind::TriangleMesh) std::swap(first, second);
  // A mesh built without triangles has no library shape and never touches anything.
  if (first->m_CollisionObject.getCollisionShape() == nullptr ||
      second->m_CollisionObject.getCollisionShape() == nullptr) {
    return false;
  }
  // The pair records are the world's own, reached through the shapes' bodies.
  PairRecord& record = first->m_Body->m_Owner->GetWorld()->GetPairCache().FindOrMake(first, second);
  ProcessPair(record);
  btPersistentManifold* manifold = record.manifold;
  if (manifold == nullptr) return false;
  manifold->refreshContactPoints(manifold->getBody0()->getWorldTransform(),
                                 manifold->getBody1()->getWorldTransform());
  if (manifold->getNumContacts() == 0) return false;
  WriteManifold(info, record);
  return true;
}
