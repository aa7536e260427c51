/*
 * Adds up the turning of a set of gears from their rotations alone. The constructor notes the
 * starting angles, and each Sample adds the change since the previous one to a signed sum and to
 * an unsigned one.
 */
#include "demo/builders/GearTurnMeter.h"

#include <cmath>

#include "physics/dynamics/RigidBody.h"

namespace {

constexpr float kPi = 3.14159265f;

// Angle of the gear's x axis in the xy plane: the row-major rotation's first column.
float AngleAboutZ(const RigidBody& gear) {
  const float* r = gear.GetRotation();
  return std::atan2(r[3], r[0]);
}

}  // namespace

GearTurnMeter::GearTurnMeter(const std::vector<RigidBody*>& gears)
    : m_Gears(gears), m_Turned(gears.size(), 0.0f), m_Travel(gears.size(), 0.0f) {
  for (const RigidBody* gear : m_Gears) m_LastAngle.push_back(AngleAboutZ(*gear));
}

void GearTurnMeter::Sample() {
  for (size_t i = 0; i < m_Gears.size(); ++i) {
    const float angle = AngleAboutZ(*m_Gears[i]);
    float delta = angle - m_LastAngle[i];
    // atan2 jumps at half a turn: going from 3.0 to -3.0 gives -6.0, which becomes about +0.28,
    // the real small step.
    if (delta > kPi) delta -= 2.0f * kPi;
    if (delta < -kPi) delta += 2.0f * kPi;
    m_LastAngle[i] = angle;
    m_Turned[i] += delta;
    m_Travel[i] += std::fabs(delta);
  }
}

float GearTurnMeter::TotalTravel() const {
  float total = 0.0f;
  for (float travel : m_Travel) total += travel;
  return total;
}
