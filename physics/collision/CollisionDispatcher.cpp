#include "physics/collision/CollisionDispatcher.h"

#include <btBulletCollisionCommon.h>

namespace {

// Perturbed retries per call, and the point count below which they are made.
constexpr int kMultipointIterations = 3;
constexpr int kMultipointThreshold = 3;

}  // namespace

CollisionDispatcher::CollisionDispatcher()
    : m_Configuration(std::make_unique<btDefaultCollisionConfiguration>()) {
  m_Configuration->setConvexConvexMultipointIterations(kMultipointIterations, kMultipointThreshold);
  m_Dispatcher = std::make_unique<btCollisionDispatcher>(m_Configuration.get());
}

// The dispatcher refers to the configuration's pools, so it goes first.
CollisionDispatcher::~CollisionDispatcher() {
  m_Dispatcher.reset();
}
