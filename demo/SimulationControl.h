#pragma once

// Pause and single steps of the running scene's physics, and the threads its steps use. The
// Simulation menu sets them; the scene host advances every scene's world and obeys them, so a
// paused scene still draws and its camera still moves while its bodies stand still.
class SimulationControl {
 public:
  bool IsPaused() const { return m_Paused; }
  void SetPaused(bool paused);
  // Pauses (if running) and lets exactly one step through at the next advance.
  void RequestSingleStep();
  // True once for each requested step, at the advance that takes it.
  bool TakeSingleStep();
  // True while a requested step waits for its advance.
  bool IsSingleStepPending() const { return m_StepRequested; }

  // The worker threads of every scene's world (1 unless chosen); the results are the same on any
  // count.
  int GetWorkerThreads() const { return m_WorkerThreads; }
  void SetWorkerThreads(int threads) { m_WorkerThreads = threads < 1 ? 1 : threads; }

 private:
  int m_WorkerThreads = 1;
  bool m_Paused = false;
  bool m_StepRequested = false;
};
