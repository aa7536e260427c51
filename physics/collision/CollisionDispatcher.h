#pragma once

#include <memory>

class btCollisionDispatcher;
class btDefaultCollisionConfiguration;

// The collision library's dispatcher with the configuration it takes its algorithms and contact
// manifolds from. Convex pairs are set up to find several points per call, so that a resting
// cylinder or hull is held at once instead of rocking on a single point.
class CollisionDispatcher {
 public:
  CollisionDispatcher();
  ~CollisionDispatcher();

  CollisionDispatcher(const CollisionDispatcher&) = delete;
  CollisionDispatcher& operator=(const CollisionDispatcher&) = delete;

  btCollisionDispatcher* Get() const { return m_Dispatcher.get(); }

 private:
  std::unique_ptr<btDefaultCollisionConfiguration> m_Configuration;
  std::unique_ptr<btCollisionDispatcher> m_Dispatcher;
};
