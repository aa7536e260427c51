#pragma once

// Pause and single steps of the running scene's physics. The Simulation menu sets them; every
// scene advances its world through AdvanceSceneWorld, which obeys them, so a paused scene still
// draws and its camera still moves while its bodies stand still.
class SimulationControl {
 public:
  bool IsPaused() const { return m_Paused; }
  void SetPaused(bool paused);
  // Pauses (if running) and lets exactly one step through at the next advance.
  void RequestSingleStep();
  // True once for each requested step, at the advance that takes it.
  bool TakeSingleStep();

 private:
  bool m_Paused = false;
  bool m_StepRequested = false;
};

// The program's one control (the scenes' worlds are process-wide too).
extern SimulationControl g_SimulationControl;
