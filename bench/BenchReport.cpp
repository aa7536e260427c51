/*
 * Times the steps of a physics world, or of a selected peer engine, and prints the figures as one
 * line of JSON. StepTimer puts the shared step settings on the world, runs the work through
 * Measure, which keeps the wall time of each measured step and sums their CPU time, and remembers
 * the world so that PrintResult can hash its last state. The settings are read afresh at each
 * step, so they should be set before stepping begins.
 */
#include "bench/BenchReport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <numeric>

#include "bench/peers/PeerMirror.h"
#include "demo/HeadlessRun.h"
#include "demo/builders/WorldHash.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

double WallMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Takes a copy, so sorting leaves the caller's step order alone. An even count averages the two
// middle values: 1, 2, 4, 10 gives mid = 2 and 0.5 * (2 + 4) = 3.
double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : 0.5 * (values[mid - 1] + values[mid]);
}

template <typename Predicate>
int CountBodies(const PhysicsWorld& world, Predicate predicate) {
  const auto& bodies = world.m_Bodies.GetBodies();
  return static_cast<int>(std::count_if(bodies.begin(), bodies.end(), predicate));
}

}  // namespace

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

StepTimer::StepTimer()
    : m_StartWall(WallMs()), m_StartCpu(ProcessCpuMs()), m_Peer(CreateSelectedPeerMirror()) {}

StepTimer::~StepTimer() = default;

// The work runs whether or not it is measured; the flag only decides if its times are kept.
template <typename Work>
void StepTimer::Measure(Work work, bool measured) {
  const double start = WallMs();
  const double startCpu = ProcessCpuMs();
  work();
  if (measured) {
    m_StepMs.push_back(WallMs() - start);
    m_MeasuredCpuMs += ProcessCpuMs() - startCpu;
  }
}

namespace {

StepSettings g_StepSettings;

}  // namespace

void ApplyStepSettings(PhysicsWorld& world) {
  world.SetWorkerThreads(g_StepSettings.threads);
  world.SetSolverOrder(g_StepSettings.order);
}

void SetStepSettings(const StepSettings& settings) {
  g_StepSettings = settings;
}

const StepSettings& GetStepSettings() {
  return g_StepSettings;
}

void StepTimer::Step(PhysicsWorld& world, float dt, bool measured) {
  m_World = &world;
  ApplyStepSettings(world);
  if (m_Peer == nullptr) {
    Measure([&world, dt] { world.Step(dt); }, measured);
    return;
  }
  // Sync and CopyBack stay outside Measure, so moving state to and from the peer is left out of
  // the step times, though TotalMs and CpuMs still include it. A failed Sync ends the process with
  // code 3 before any result line.
  if (!m_Peer->Sync(world)) std::exit(3);
  Measure([this, dt] { m_Peer->Step(dt); }, measured);
  m_Peer->CopyBack(world);
}

// The stepper captures this timer by pointer, so the timer must outlive the frames the run takes.
void StepTimer::Drive(HeadlessRun& run) {
  run.Host().SetStepper([this](PhysicsWorld& world, const SceneWorldSettings& settings, float dt,
                               std::uint32_t clockMs) {
    // A peer engine knows only fixed steps: it takes the frame as one step of the frame's time.
    if (m_Peer != nullptr) {
      Step(world, kSceneTimeStep);
      return;
    }
    m_World = &world;
    ApplyStepSettings(world);
    Measure([&] { TakeFrameSteps(world, settings, dt, clockMs); }, true);
  });
}

double StepTimer::TotalMs() const {
  return WallMs() - m_StartWall;
}

double StepTimer::CpuMs() const {
  return ProcessCpuMs() - m_StartCpu;
}

double StepTimer::MeasuredCpuMsPerStep() const {
  return m_StepMs.empty() ? 0.0 : m_MeasuredCpuMs / static_cast<double>(m_StepMs.size());
}

void PrintResult(const char* workload, int n, int steps, const StepTimer& timer,
                 const ExtraFields& extra) {
  const std::vector<double>& ms = timer.StepMs();
  const double mean = ms.empty() ? 0.0 : std::accumulate(ms.begin(), ms.end(), 0.0) / ms.size();
  const double minimum = ms.empty() ? 0.0 : *std::min_element(ms.begin(), ms.end());
  const PhysicsWorld* world = timer.SteppedWorld();
  // Without a stepped world the hash field is printed empty.
  const std::string hash = world ? FormatWorldHash(HashWorldState(*world)) : "";
  std::printf(
      "{\"engine\":\"%s\",\"workload\":\"%s\",\"n\":%d,\"steps\":%d,\"ms_mean\":%.4f,"
      "\"ms_median\":%.4f,\"ms_total\":%.3f,\"hash\":\"%s\",\"extra\":{\"ms_min\":%.4f,"
      "\"cpu_ms\":%.3f,\"cpu_ms_mean\":%.4f",
      SelectedEngine().c_str(), workload, n, steps, mean, Median(ms), timer.TotalMs(), hash.c_str(),
      minimum, timer.CpuMs(), timer.MeasuredCpuMsPerStep());
  // The format above leaves "extra" and the outer object open, so further fields can follow; the
  // last print closes both.
  for (const auto& field : extra) std::printf(",\"%s\":%.6g", field.first.c_str(), field.second);
  std::printf("}}\n");
}

int CountNonFinite(const PhysicsWorld& world) {
  return CountBodies(world, [](const RigidBody* b) { return !IsFinite(b->m_Position); });
}

int CountEscaped(const PhysicsWorld& world) {
  // A NaN height compares false here, so such a body shows up in CountNonFinite instead.
  return CountBodies(world, [](const RigidBody* b) { return b->m_Position.y < kEscapeHeight; });
}

int CountAsleep(const PhysicsWorld& world) {
  return CountBodies(world, [](const RigidBody* b) { return !b->IsImmovable() && b->IsAsleep(); });
}
