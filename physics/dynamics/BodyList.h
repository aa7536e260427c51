#pragma once

#include <set>
#include <vector>

#include "physics/dynamics/Vec3.h"

class PhysicsWorld;
class RigidBody;

// Every body of a world, in creation order, and which of them sleep. Every body is in exactly one
// of the sleeping and awake sets.
class BodyList {
 public:
  explicit BodyList(PhysicsWorld* world) : m_World(world) {}
  ~BodyList();

  BodyList(const BodyList&) = delete;
  BodyList& operator=(const BodyList&) = delete;

  RigidBody* CreateBody();
  // Removes the body's constraints (waking their other bodies), the persistent-contact entries
  // its partners hold for it, and frees the body with its shapes.
  void DestroyBody(RigidBody* body);
  // Frees every body; the world does this before its geometries go.
  void DestroyAll();
  // Moves the body between the sleeping and awake sets; its sleep counter is the caller's.
  void SetAwake(RigidBody* body, bool awake);

  const std::vector<RigidBody*>& GetBodies() const { return m_Bodies; }
  size_t GetSleepingCount() const { return m_Sleeping.size(); }
  size_t GetAwakeCount() const { return m_Awake.size(); }
  const std::set<RigidBody*>& GetAwake() const { return m_Awake; }
  bool IsInSleepingSet(RigidBody* body) const { return m_Sleeping.count(body) != 0; }

  const Vec3& GetGravity() const { return m_Gravity; }
  void SetGravity(const Vec3& gravity) { m_Gravity = gravity; }
  PhysicsWorld* GetWorld() const { return m_World; }

 private:
  std::vector<RigidBody*> m_Bodies;
  int m_NextId = 0;
  std::set<RigidBody*> m_Sleeping;
  std::set<RigidBody*> m_Awake;
  Vec3 m_Gravity;
  PhysicsWorld* m_World;
};
