#include "physics/collision/PairAlgorithmCache.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "physics/collision/CollisionDispatcher.h"
#include "physics/dynamics/BodyShape.h"

namespace {

// Declared before the cache so that it is destroyed after it: every algorithm goes back to the
// dispatcher that made it.
std::unique_ptr<CollisionDispatcher> g_Dispatcher;

btCollisionDispatcher* GetDispatcher() {
  if (!g_Dispatcher) g_Dispatcher = std::make_unique<CollisionDispatcher>();
  return g_Dispatcher->Get();
}

void ReleaseAlgorithm(PairRecord& record) {
  // The algorithm releases its manifold itself; releasing it here as well would hand the
  // dispatcher a block that another record may already be using.
  record.algorithm->~btCollisionAlgorithm();
  GetDispatcher()->freeCollisionAlgorithm(record.algorithm);
  record.algorithm = nullptr;
  record.manifold = nullptr;
}

class PairAlgorithmCache {
 public:
  ~PairAlgorithmCache() { Clear(); }

  void Clear() {
    for (auto& record : m_Records) ReleaseAlgorithm(*record);
    m_Records.clear();
  }

  std::vector<std::unique_ptr<PairRecord>> m_Records;
};

PairAlgorithmCache g_Cache;

// A handle on the shape's embedded collision object; it reads the object's transform by reference,
// so it always sees the shape's current placement.
btCollisionObjectWrapper HandleOf(BodyShape* shape) {
  const btCollisionObject& object = shape->m_CollisionObject;
  return btCollisionObjectWrapper(nullptr, object.getCollisionShape(), &object,
                                  object.getWorldTransform(), -1, -1);
}

}  // namespace

PairRecord::PairRecord(BodyShape* firstShape, BodyShape* secondShape)
    : first(firstShape),
      second(secondShape),
      firstHandle(HandleOf(firstShape)),
      secondHandle(HandleOf(secondShape)) {
  // The dispatcher picks the convex-convex, convex-concave or empty algorithm from the two
  // library shapes.
  algorithm = GetDispatcher()->findAlgorithm(&firstHandle, &secondHandle, nullptr,
                                             BT_CONTACT_POINT_ALGORITHMS);
}

PairRecord& FindOrMakePairRecord(BodyShape* first, BodyShape* second) {
  if (PairRecord* record = FindPairRecord(first, second)) return *record;
  g_Cache.m_Records.push_back(std::make_unique<PairRecord>(first, second));
  return *g_Cache.m_Records.back();
}

PairRecord* FindPairRecord(const BodyShape* first, const BodyShape* second) {
  for (auto& record : g_Cache.m_Records) {
    if (record->first == first && record->second == second) return record.get();
  }
  return nullptr;
}

std::size_t GetPairRecordCount() {
  return g_Cache.m_Records.size();
}

void ClearPairAlgorithmCache() {
  g_Cache.Clear();
}

void PurgePairRecords(const BodyShape* shape) {
  auto& records = g_Cache.m_Records;
  auto involved = [shape](const std::unique_ptr<PairRecord>& record) {
    return record->first == shape || record->second == shape;
  };
  for (auto& record : records) {
    if (involved(record)) ReleaseAlgorithm(*record);
  }
  records.erase(std::remove_if(records.begin(), records.end(), involved), records.end());
}
