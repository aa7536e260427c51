#include "physics/collision/PairAlgorithmCache.h"

#include <algorithm>

#include "physics/dynamics/BodyShape.h"

namespace {

// A handle on the shape's embedded collision object; it reads the object's transform by reference,
// so it always sees the shape's current placement.
btCollisionObjectWrapper HandleOf(BodyShape* shape) {
  const btCollisionObject& object = shape->m_CollisionObject;
  return btCollisionObjectWrapper(nullptr, object.getCollisionShape(), &object,
                                  object.getWorldTransform(), -1, -1);
}

}  // namespace

PairRecord::PairRecord(btCollisionDispatcher* dispatcher, BodyShape* firstShape,
                       BodyShape* secondShape)
    : first(firstShape),
      second(secondShape),
      firstHandle(HandleOf(firstShape)),
      secondHandle(HandleOf(secondShape)) {
  // The dispatcher picks the convex-convex, convex-concave or empty algorithm from the two
  // library shapes.
  algorithm =
      dispatcher->findAlgorithm(&firstHandle, &secondHandle, nullptr, BT_CONTACT_POINT_ALGORITHMS);
}

btCollisionDispatcher* PairAlgorithmCache::GetDispatcher() {
  if (!m_Dispatcher) m_Dispatcher = std::make_unique<CollisionDispatcher>();
  return m_Dispatcher->Get();
}

void PairAlgorithmCache::Release(PairRecord& record) {
  // The algorithm releases its manifold itself; releasing it here as well would hand the
  // dispatcher a block that another record may already be using.
  record.algorithm->~btCollisionAlgorithm();
  GetDispatcher()->freeCollisionAlgorithm(record.algorithm);
  record.algorithm = nullptr;
  record.manifold = nullptr;
}

PairRecord& PairAlgorithmCache::FindOrMake(BodyShape* first, BodyShape* second) {
  if (PairRecord* record = Find(first, second)) return *record;
  m_Records.push_back(std::make_unique<PairRecord>(GetDispatcher(), first, second));
  return *m_Records.back();
}

PairRecord* PairAlgorithmCache::Find(const BodyShape* first, const BodyShape* second) {
  for (auto& record : m_Records) {
    if (record->first == first && record->second == second) return record.get();
  }
  return nullptr;
}

void PairAlgorithmCache::Clear() {
  for (auto& record : m_Records) Release(*record);
  m_Records.clear();
}

void PairAlgorithmCache::Purge(const BodyShape* shape) {
  auto involved = [shape](const std::unique_ptr<PairRecord>& record) {
    return record->first == shape || record->second == shape;
  };
  for (auto& record : m_Records) {
    if (involved(record)) Release(*record);
  }
  m_Records.erase(std::remove_if(m_Records.begin(), m_Records.end(), involved), m_Records.end());
}
