#include "demo/builders/StressRun.h"

#include <cmath>

#include "physics/dynamics/PhysicsWorld.h"

namespace {

// Half the span inside the outer walls: a body beyond it has gone over them onto the big ground.
constexpr float kOuterRingInside = stress::kPenWidth;

}  // namespace

StressRun::StressRun(int drops)
    : ScriptedRun(scene_worlds::kStressTest),
      m_Drops(drops > 0 ? drops : kDefaultDrops),
      m_Pen(BuildStressPen(World())) {
  RestartStressDrops();
}

void StressRun::ApplyInputs(int frame) {
  if (frame < m_Drops) DropBody(World(), m_Dropped);
}

int StressRun::Size() const {
  return static_cast<int>(m_Dropped.bodies.size());
}

std::vector<std::pair<std::string, double>> StressRun::Figures() const {
  int overTheWalls = 0;
  for (const RigidBody* body : m_Dropped.bodies) {
    if (std::fabs(body->m_Position.x) > kOuterRingInside ||
        std::fabs(body->m_Position.z) > kOuterRingInside) {
      ++overTheWalls;
    }
  }
  return {{"over_the_walls", overTheWalls}};
}
