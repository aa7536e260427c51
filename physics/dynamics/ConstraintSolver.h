#pragma once

#include <list>
#include <vector>

#include "physics/dynamics/ConstraintPool.h"
#include "physics/dynamics/SolverScratch.h"
#include "physics/dynamics/Vec3.h"

class BodyShape;
class Constraint;
class Hinge2Joint;
class HingeJoint;
class Island;
class PhysicsWorld;
class RigidBody;

// Holds every constraint of a world, grouped into islands of connected bodies, and solves them
// island by island once per step.
class ConstraintSolver {
 public:
  static constexpr int kDefaultIterations = 60;

  explicit ConstraintSolver(PhysicsWorld* world);
  ~ConstraintSolver();

  ConstraintSolver(const ConstraintSolver&) = delete;
  ConstraintSolver& operator=(const ConstraintSolver&) = delete;

  // Files a filled constraint into the island of its bodies, creating or merging islands.
  void AddConstraint(Constraint* k);
  // Contact and friction rows between two shapes, taken from their pools and filed at once.
  Constraint* CreateContactConstraint(BodyShape* shapeA, BodyShape* shapeB, const Vec3& point,
                                      const Vec3& normal, float distance, bool transient);
  Constraint* CreateFrictionConstraint(BodyShape* shapeA, BodyShape* shapeB, const Vec3& tangent1,
                                       const Vec3& tangent2, const Vec3& point, bool transient);
  // Joints from an anchor and axes in world coordinates, read against the bodies' current
  // placement; the solver owns them until one of their bodies is destroyed.
  HingeJoint* CreateHingeJoint(RigidBody* body1, RigidBody* body2, float anchorX, float anchorY,
                               float anchorZ, float axisX, float axisY, float axisZ);
  Hinge2Joint* CreateHinge2Joint(RigidBody* body1, RigidBody* body2, float anchorX, float anchorY,
                                 float anchorZ, float wheelX, float wheelY, float wheelZ,
                                 float steerX, float steerY, float steerZ);
  // Marks k for removal at its island's next solve.
  void KillConstraint(Constraint* k);
  // Deletes every constraint that has the body at either end, in whichever islands hold them.
  void RemoveBody(RigidBody* body);
  void Solve(float dt);

  int GetIterations() const { return m_Iterations; }
  void SetIterations(int iterations) { m_Iterations = iterations; }
  const std::list<Island*>& GetIslands() const { return m_Islands; }
  PhysicsWorld* GetWorld() const { return m_World; }
  // The pools of this solver's contact and friction constraints.
  const ConstraintPool& GetContactPool() const { return m_ContactPool; }
  const ConstraintPool& GetFrictionPool() const { return m_FrictionPool; }

 private:
  // Islands come and go with the contacts of every step; emptied ones wait in m_SpareIslands,
  // their body tables kept, to serve as the next new ones.
  Island* CreateIsland();
  void DeleteIsland(Island* island);
  // Drops every island's dead constraints, deletes the islands left without rows and calls
  // visit(island) for each of the others, in list order.
  template <typename Visit>
  void VisitIslandsWithRows(Visit visit);
  // Whether the island's sweeps take the coloured order.
  bool IsColoured(const Island& island) const;
  // Merges the island with fewer rows into the other (b survives a tie) and returns the survivor.
  Island* MergeIslands(Island* a, Island* b);

  PhysicsWorld* m_World;
  // Declared before the islands, whose contacts go back to them.
  ConstraintPool m_ContactPool;
  ConstraintPool m_FrictionPool;
  int m_Iterations = kDefaultIterations;
  std::list<Island*> m_Islands;
  std::vector<Island*> m_SpareIslands;
  SolverScratch m_Scratch;
  // A step on several threads: each thread's scratch, and the islands it solves.
  std::vector<SolverScratch> m_ThreadScratch;
  std::vector<Island*> m_Solving;
  std::vector<char> m_Solved;
  std::vector<int> m_SideBySide;  // the islands of m_Solving solved side by side
};
