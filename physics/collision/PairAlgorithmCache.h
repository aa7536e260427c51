#pragma once

#include <btBulletCollisionCommon.h>

#include <cstddef>

class BodyShape;

// What the collision library keeps for one ordered pair of shapes between steps. The handles
// refer to the shapes' embedded collision objects and stay valid while the shapes live.
struct PairRecord {
  PairRecord(BodyShape* firstShape, BodyShape* secondShape);

  PairRecord(const PairRecord&) = delete;
  PairRecord& operator=(const PairRecord&) = delete;

  BodyShape* first;
  BodyShape* second;
  btCollisionAlgorithm* algorithm = nullptr;  // owned; it releases its own manifold
  btPersistentManifold* manifold = nullptr;   // the algorithm's; null until it made one
  btCollisionObjectWrapper firstHandle;
  btCollisionObjectWrapper secondHandle;
};

// The process-wide cache of pair records, shared by all worlds and searched linearly. Its
// records come from the one dispatcher of the program, made when the first record is.

// The record of (first, second) in this order, made and appended if there is none.
PairRecord& FindOrMakePairRecord(BodyShape* first, BodyShape* second);
// Null when the ordered pair has no record.
PairRecord* FindPairRecord(const BodyShape* first, const BodyShape* second);
std::size_t GetPairRecordCount();

// Releases every record with its algorithm. A world does this when it is destroyed.
void ClearPairAlgorithmCache();
// Releases the records that involve the shape; called before a shape is freed, so that no
// record outlives its shape.
void PurgePairRecords(const BodyShape* shape);
