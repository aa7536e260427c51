/*
 * Keeps a step request as one flag: repeated requests before an advance give one step, and
 * resuming drops it.
 */
#include "demo/SimulationControl.h"

void SimulationControl::SetPaused(bool paused) {
  m_Paused = paused;
  if (!paused) m_StepRequested = false;
}

void SimulationControl::RequestSingleStep() {
  m_Paused = true;
  m_StepRequested = true;
}

bool SimulationControl::TakeSingleStep() {
  const bool take = m_StepRequested;
  m_StepRequested = false;
  return take;
}
