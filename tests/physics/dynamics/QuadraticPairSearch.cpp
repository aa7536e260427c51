/*
 * Advances a world by one step using plain loops over body pairs: collide, solve, then integrate.
 * With sleeping on, pairs are filtered by sleep state and bounding radius; with it off, all shape
 * pairs are tested. Bodies and shapes are visited from last to first, and this order is part of
 * the reference result.
 */
#include "physics/dynamics/QuadraticPairSearch.h"

#include "physics/collision/CollisionTable.h"
#include "physics/collision/Geometry.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

class QuadraticPairSearch {
 public:
  QuadraticPairSearch(PhysicsWorld& world, float dt) : m_World(world), m_Dt(dt) {}

  void CollideSleeping() {
    const auto& bodies = m_World.m_Bodies.GetBodies();
    const int n = static_cast<int>(bodies.size());
    const bool manySleeping =
        m_World.m_Bodies.GetSleepingCount() > m_World.m_Bodies.GetAwakeCount();
    for (int i = n - 1; i >= 0; --i) {
      RigidBody* p = bodies[i];
      // With sleepers in the majority only awake bodies lead, and each meets the whole list. With
      // body 2 of four awake, the pairs are 2-3, 2-1 and 2-0.
      if (manySleeping && p->IsAsleep()) continue;
      for (int j = (manySleeping ? n : i) - 1; j >= 0; --j) {
        RigidBody* q = bodies[j];
        if (manySleeping) {
          if (j == i) continue;
          // Two awake bodies meet twice in this mode; only the turn with the higher index leading
          // counts.
          if (!p->IsAsleep() && !q->IsAsleep() && j > i) continue;
        } else if (p->IsAsleep() && q->IsAsleep()) {
          continue;
        }
        TestBodyPair(p, q);
      }
    }
  }

  void CollideAll() {
    const auto& bodies = m_World.m_Bodies.GetBodies();
    const int n = static_cast<int>(bodies.size());
    for (int i = n - 1; i >= 0; --i) {
      for (int j = i - 1; j >= 0; --j) {
        RigidBody* p = bodies[i];
        RigidBody* q = bodies[j];
        // The shapes of q form the outer loop here, but the inner one in TestBodyPair.
        for (auto sq = q->m_Shapes.rbegin(); sq != q->m_Shapes.rend(); ++sq) {
          for (auto sp = p->m_Shapes.rbegin(); sp != p->m_Shapes.rend(); ++sp) {
            TestShapePair(*sq, *sp, false);
          }
        }
      }
    }
  }

 private:
  void TestBodyPair(RigidBody* p, RigidBody* q) {
    // Comes before the distance check, so that a pair that has moved apart also loses its old
    // contacts.
    m_World.RemovePairContacts(p, q);
    const float reach = q->m_BoundRadius + p->m_BoundRadius;
    if (LengthSq(q->m_Position - p->m_Position) > reach * reach) return;
    const bool persistent = p->m_SleepCounter >= 9 && q->m_SleepCounter >= 9;
    for (auto sp = p->m_Shapes.rbegin(); sp != p->m_Shapes.rend(); ++sp) {
      for (auto sq = q->m_Shapes.rbegin(); sq != q->m_Shapes.rend(); ++sq) {
        TestShapePair(*sq, *sp, persistent);
      }
    }
  }

  void TestShapePair(BodyShape* first, BodyShape* second, bool persistent) {
    // m_Info is reused for each test, so a value left by an earlier pair must not carry over.
    m_Info.perPointNormals = 0;
    const CollisionTest test =
        FindCollisionTest(first->m_Geometry->GetKind(), second->m_Geometry->GetKind());
    if (test(&m_Info, PlaceShape(first), PlaceShape(second)))
      m_World.AddContact(&m_Info, m_Dt, persistent);
  }

  PhysicsWorld& m_World;
  float m_Dt;
  ContactInfo m_Info{};
};

}  // namespace

void StepWithQuadraticPairSearch(PhysicsWorld& world, float dt) {
  QuadraticPairSearch search(world, dt);
  if (world.IsSleepingEnabled()) {
    search.CollideSleeping();
  } else {
    search.CollideAll();
  }
  world.m_Solver.Solve(dt);
  const auto& bodies = world.m_Bodies.GetBodies();
  for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) (*it)->Integrate(dt);
}
