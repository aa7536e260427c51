#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "physics/dynamics/SolverOrder.h"

class PeerMirror;
class PhysicsWorld;
class RigidBody;
class HeadlessRun;

// CPU milliseconds this process has used so far.
double ProcessCpuMs();

// How every world the bench steps is set up before each of its steps, given once on the command
// line: the step's worker threads and the solver's order.
struct StepSettings {
  int threads = 1;
  SolverOrder order = SolverOrder::Sequential;
};
void SetStepSettings(const StepSettings& settings);
const StepSettings& GetStepSettings();
// Gives the world the settings. Workloads and scene runs make their worlds in many places; the
// step timer applies them to every world it steps, a workload that steps its world itself calls
// this.
void ApplyStepSettings(PhysicsWorld& world);

// Wall-clock figures of the measured Step calls, and CPU time of the whole stepping loop. With a
// peer engine selected, the steps run on that engine (see PeerMirror). It remembers the world it
// stepped, whose state hash the result line carries.
class StepTimer {
 public:
  StepTimer();
  ~StepTimer();
  // Runs one Step and records its wall time when measured is set.
  void Step(PhysicsWorld& world, float dt, bool measured = true);
  // From now on measures the steps the headless run's scene takes in its frames (the scene
  // host's Step or Update of each frame, as one measured step).
  void Drive(HeadlessRun& run);
  double TotalMs() const;
  double CpuMs() const;
  // Process CPU time of the measured steps alone, per step: steadier than wall time on a busy
  // machine.
  double MeasuredCpuMsPerStep() const;
  const std::vector<double>& StepMs() const { return m_StepMs; }
  // The world stepped last, or null before the first step.
  const PhysicsWorld* SteppedWorld() const { return m_World; }

 private:
  template <typename Work>
  void Measure(Work work, bool measured);

  const PhysicsWorld* m_World = nullptr;
  double m_StartWall;
  double m_StartCpu;
  std::vector<double> m_StepMs;
  double m_MeasuredCpuMs = 0.0;
  std::unique_ptr<PeerMirror> m_Peer;
};

// The extra figures of a result line, in the order they are added.
using ExtraFields = std::vector<std::pair<std::string, double>>;

// Wall-clock figures of the measured Step calls, and CPU time of the whole stepping loop. With a
// peer engine selected, the steps run on that engine (see PeerMirror). It remembers the world it
// stepped, whose state hash the result line carries.
void PrintResult(const char* workload, int n, int steps, const StepTimer& timer,
                 const ExtraFields& extra);

// Bodies below this height have left the world (fallen off or through the ground).
constexpr float kEscapeHeight = -100.0f;

// Number of bodies with a non-finite position, and of bodies below y = -100.
int CountNonFinite(const PhysicsWorld& world);
int CountEscaped(const PhysicsWorld& world);
int CountAsleep(const PhysicsWorld& world);
