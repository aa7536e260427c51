#include "physics/dynamics/PairShapeTable.h"

#include "physics/collision/BoxSlabs.h"
#include "physics/dynamics/BodyShape.h"
#include "physics/dynamics/RigidBody.h"

namespace {

constexpr int kNearSleepCounter = 9;

// The bodies are read in order but each is a separate record with its shapes elsewhere; fetching
// the body a few bodies ahead, its shape list nearer and its shapes nearer still keeps several of
// those misses in flight at once instead of meeting them one by one.
constexpr int kBodyAhead = 12;
constexpr int kListAhead = 8;
constexpr int kShapesAhead = 4;

void PrefetchBody(const RigidBody* body) {
  __builtin_prefetch(&body->m_Mass);
  __builtin_prefetch(&body->m_SleepCounter);
  __builtin_prefetch(&body->m_Shapes);
}

void PrefetchShapeList(const RigidBody* body) {
  if (!body->m_Shapes.empty()) __builtin_prefetch(body->m_Shapes.data());
}

// The placement copied from each shape and the pointer to its geometry; the geometries are few
// and shared, so they stay in cache.
void PrefetchShapes(const RigidBody* body) {
  for (const BodyShape* shape : body->m_Shapes) {
    __builtin_prefetch(&shape->m_Axes[0]);
    __builtin_prefetch(&shape->m_WorldPosition.z);
    __builtin_prefetch(&shape->m_Geometry);
  }
}

}  // namespace

void PairShapeTable::Build(const std::vector<RigidBody*>& bodies) {
  const int count = static_cast<int>(bodies.size());
  m_Entries.clear();
  m_Records.clear();
  m_Bodies.resize(count);
  for (int i = 0; i < count; ++i) {
    if (i + kBodyAhead < count) PrefetchBody(bodies[i + kBodyAhead]);
    if (i + kListAhead < count) PrefetchShapeList(bodies[i + kListAhead]);
    if (i + kShapesAhead < count) PrefetchShapes(bodies[i + kShapesAhead]);
    const RigidBody* body = bodies[i];
    BodyRow& row = m_Bodies[i];
    row.first = static_cast<int>(m_Entries.size());
    row.nearSleep = body->m_SleepCounter >= kNearSleepCounter;
    row.boxesAndSpheresOnly = true;
    const bool immovable = body->IsImmovable();
    for (auto shape = body->m_Shapes.rbegin(); shape != body->m_Shapes.rend(); ++shape) {
      m_Entries.push_back(Entry{PlaceShape(*shape), immovable});
      m_Records.push_back(*shape);
      if (!SlabTestCovers(m_Entries.back().placed.kind)) row.boxesAndSpheresOnly = false;
    }
    row.end = static_cast<int>(m_Entries.size());
  }
}
