#pragma once

#include <btBulletCollisionCommon.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "physics/collision/CollisionDispatcher.h"

class BodyShape;

// What the collision library keeps for one ordered pair of shapes between steps. The handles
// refer to the shapes' embedded collision objects and stay valid while the shapes live.
struct PairRecord {
  PairRecord(btCollisionDispatcher* dispatcher, BodyShape* firstShape, BodyShape* secondShape);

  PairRecord(const PairRecord&) = delete;
  PairRecord& operator=(const PairRecord&) = delete;

  BodyShape* first;
  BodyShape* second;
  btCollisionAlgorithm* algorithm = nullptr;  // owned; it releases its own manifold
  btPersistentManifold* manifold = nullptr;   // the algorithm's; null until it made one
  btCollisionObjectWrapper firstHandle;
  btCollisionObjectWrapper secondHandle;
};

// One world's pair records, searched linearly, with the dispatcher their algorithms come from.
// Each world has its own, so that what one world keeps or drops never reaches another.
class PairAlgorithmCache {
 public:
  PairAlgorithmCache() = default;
  ~PairAlgorithmCache() { Clear(); }

  PairAlgorithmCache(const PairAlgorithmCache&) = delete;
  PairAlgorithmCache& operator=(const PairAlgorithmCache&) = delete;

  // The record of (first, second) in this order, made and appended if there is none.
  PairRecord& FindOrMake(BodyShape* first, BodyShape* second);
  // Null when the ordered pair has no record.
  PairRecord* Find(const BodyShape* first, const BodyShape* second);
  std::size_t GetCount() const { return m_Records.size(); }

  // Releases every record with its algorithm. A world does this when it is destroyed.
  void Clear();
  // Releases the records that involve the shape; called before a shape is freed, so that no
  // record outlives its shape.
  void Purge(const BodyShape* shape);

 private:
  btCollisionDispatcher* GetDispatcher();
  void Release(PairRecord& record);

  // Declared before the records, which go back to it when they are released.
  std::unique_ptr<CollisionDispatcher> m_Dispatcher;
  std::vector<std::unique_ptr<PairRecord>> m_Records;
};
