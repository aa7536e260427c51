/*
 * Builds the convex scene from a freshly seeded generator, feeds it no input, and reports the
 * lowest hull position and the highest linear speed.
 */
#include "demo/builders/ConvexRun.h"

#include <algorithm>
#include <cmath>

#include "demo/builders/SceneRandom.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "render/VertexArray.h"

ConvexRun::ConvexRun() : ScriptedRun(scene_worlds::kConvex) {
  // The hull shapes are drawn from the generator during the build, so seeding must come first for
  // each run to get the same hulls.
  SeedSceneRandom(kSceneRandomStartSeed);
  m_Bodies = BuildConvexBodies(World(), m_Meshes);
}

ConvexRun::~ConvexRun() = default;

void ConvexRun::ApplyInputs(int) {}

int ConvexRun::Size() const {
  return static_cast<int>(m_Bodies.hulls.size());
}

std::vector<std::pair<std::string, double>> ConvexRun::Figures() const {
  float lowest = m_Bodies.hulls.front()->m_Position.y;
  float fastest = 0.0f;
  for (const RigidBody* hull : m_Bodies.hulls) {
    lowest = std::min(lowest, hull->m_Position.y);
    fastest = std::max(fastest, std::sqrt(LengthSq(hull->m_LinearVelocity)));
  }
  return {{"lowest_y", lowest}, {"fastest", fastest}};
}
