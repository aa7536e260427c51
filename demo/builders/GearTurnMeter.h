#pragma once

#include <vector>

class RigidBody;

// Follows how far each gear has turned about its axle (z), sample by sample; turns between two
// samples are taken as the shorter way round, so samples must come less than half a turn apart.
class GearTurnMeter {
 public:
  explicit GearTurnMeter(const std::vector<RigidBody*>& gears);
  void Sample();
  // Signed angle gear i has turned since the meter started (counter-clockwise positive).
  float Turned(int i) const { return m_Turned[i]; }
  // Sum over the gears of the angle each has travelled, whatever the direction.
  float TotalTravel() const;

 private:
  std::vector<RigidBody*> m_Gears;
  std::vector<float> m_LastAngle;
  std::vector<float> m_Turned;
  std::vector<float> m_Travel;
};
