/*
 * Runs the gears scene from a script: it builds the train, samples the turn meter on each frame
 * and returns fallen balls at set frames, then reports the totals as figures.
 */
#include "demo/builders/GearsRun.h"

#include <algorithm>

#include "physics/dynamics/PhysicsWorld.h"

// The members are initialised in declaration order, which matters here: the layout needs m_Teeth
// and the meter needs the finished gears. A count of 1 becomes 2, 12 becomes 10, and zero or less
// gives 10.
GearsRun::GearsRun(int teeth)
    : ScriptedRun(scene_worlds::kGears),
      m_Teeth(teeth > 0 ? std::clamp(teeth, gears::kMinTeeth, gears::kStartTeeth)
                        : gears::kStartTeeth),
      m_Bodies(BuildGearBodies(World(), MakeGearLayout(m_Teeth))),
      m_Meter(m_Bodies.gears) {}

void GearsRun::ApplyInputs(int frame) {
  m_Meter.Sample();
  // Balls are returned at frames 800, 1100, 1400 and so on; sampling comes before this exit so
  // that no frame's turn is missed.
  if (frame < kFirstDrop || (frame - kFirstDrop) % kDropEvery != 0) return;
  for (size_t j = 0; j < m_Bodies.balls.size(); ++j) {
    if (ReturnFallenBall(*m_Bodies.balls[j], static_cast<int>(j))) ++m_BallsReturned;
  }
}

int GearsRun::Size() const {
  return static_cast<int>(m_Bodies.gears.size());
}

std::vector<std::pair<std::string, double>> GearsRun::Figures() const {
  return {{"teeth", m_Teeth},
          {"turned", m_Meter.TotalTravel()},
          {"balls_returned", m_BallsReturned},
          {"balls_fallen", CountFallenBalls(m_Bodies.balls)}};
}

bool GearsRun::LeavesByDesign(const RigidBody& body) const {
  return std::find(m_Bodies.balls.begin(), m_Bodies.balls.end(), &body) != m_Bodies.balls.end();
}

int CountFallenBalls(const std::vector<RigidBody*>& balls) {
  int fallen = 0;
  for (const RigidBody* ball : balls) {
    float x, y, z;
    ball->GetPosition(x, y, z);
    if (y < gears::kFallenHeight) ++fallen;
  }
  return fallen;
}
