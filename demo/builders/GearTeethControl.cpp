/*
 * Turns held Insert and Delete keys into single steps of a tooth count.
 */
#include "demo/builders/GearTeethControl.h"

#include <algorithm>

#include "demo/builders/GearTrain.h"

bool GearTeethControl::Apply(int& teethCount, const GearTeethKeys& keys) {
  if (keys.insertHeld && !m_Latched) {
    ++teethCount;
    m_Latched = true;
  }
  // Both keys share one latch, so pressing the second while the first is held changes nothing.
  if (keys.deleteHeld && !m_Latched) {
    --teethCount;
    m_Latched = true;
  }
  teethCount = std::clamp(teethCount, gears::kMinTeeth, gears::kMaxTeeth);
  if (keys.bothReleased) m_Latched = false;
  return keys.insertHeld || keys.deleteHeld;
}
