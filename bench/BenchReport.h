#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

class PeerMirror;
class PhysicsWorld;
class RigidBody;
class ScriptedRun;

// CPU milliseconds this process has used so far.
double ProcessCpuMs();

// Wall-clock figures of the measured Step calls, and CPU time of the whole stepping loop. With a
// peer engine selected, the steps run on that engine (see PeerMirror). It remembers the world it
// stepped, whose state hash the result line carries.
class StepTimer {
 public:
  StepTimer();
  ~StepTimer();
  // Runs one Step and records its wall time when measured is set.
  void Step(PhysicsWorld& world, float dt, bool measured = true);
  // One frame of physics of a scripted run, measured.
  void Advance(ScriptedRun& run);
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
