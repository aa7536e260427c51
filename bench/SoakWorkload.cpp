// soak [SCENE] [--steps S]: every scene's headless run (demo/HeadlessRun.h), or the named
// one's alone, for a long time, the scene's own inputs going on as its run gives them: one result
// line per scene with whether the state stayed finite, how many bodies left the world (and how
// many of those the scene lets go by design), how far the farthest kept body got, and the
// resident memory after the scene was built and after the last step.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include "bench/BenchReport.h"
#include "bench/Workload.h"
#include "demo/HeadlessRun.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

constexpr int kDefaultSoakSteps = 100000;

// Resident memory of this process in kilobytes, or -1 where /proc cannot tell.
long ResidentKilobytes() {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> status(std::fopen("/proc/self/status", "r"),
                                                         &std::fclose);
  if (!status) return -1;
  char line[256];
  long kilobytes = -1;
  while (std::fgets(line, sizeof line, status.get())) {
    if (std::sscanf(line, "VmRSS: %ld kB", &kilobytes) == 1) break;
  }
  return kilobytes;
}

// Bodies with any non-finite position, orientation or velocity.
int CountNonFiniteState(const PhysicsWorld& world) {
  const auto& bodies = world.m_Bodies.GetBodies();
  return static_cast<int>(std::count_if(bodies.begin(), bodies.end(), [](const RigidBody* b) {
    const Quat& q = b->m_Orientation;
    return !IsFinite(b->m_Position) || !IsFinite(b->m_LinearVelocity) ||
           !IsFinite(b->m_AngularVelocity) || !std::isfinite(q.w + q.x + q.y + q.z);
  }));
}

// Where the run's bodies got to. Bodies the scene lets leave and brings back itself are
// counted apart: their distance says nothing about the physics.
struct BodyReach {
  int escaped = 0;
  int awayByDesign = 0;
  float farthest = 0.0f;
};

BodyReach MeasureReach(const HeadlessRun& run) {
  BodyReach reach;
  for (const RigidBody* body : run.World().m_Bodies.GetBodies()) {
    const Vec3& p = body->m_Position;
    const bool away = p.y < kEscapeHeight;
    if (run.LeavesByDesign(*body)) {
      reach.awayByDesign += away;
      continue;
    }
    reach.escaped += away;
    reach.farthest = std::max(reach.farthest, std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
  }
  return reach;
}

void SoakScene(const SceneRow& scene, int steps) {
  const auto run = std::make_unique<HeadlessRun>(scene, 0, 0);
  const long startKilobytes = ResidentKilobytes();
  // The timer keeps every step's time: 8 bytes a step of the memory growth are its own.
  StepTimer timer;
  timer.Drive(*run);
  for (int frame = 0; frame < steps; ++frame) run->RunFrame();
  const BodyReach reach = MeasureReach(*run);
  PrintResult(scene.name, run->Size(), steps, timer,
              {{"non_finite", CountNonFiniteState(run->World())},
               {"escaped", reach.escaped},
               {"away_by_design", reach.awayByDesign},
               {"farthest", reach.farthest},
               {"rss_start_kb", static_cast<double>(startKilobytes)},
               {"rss_end_kb", static_cast<double>(ResidentKilobytes())}});
  std::fflush(stdout);
}

// A scene that cannot be built (its data files missing) is reported, and the others still run.
// Naming one scene soaks only that one, so that long runs can go one at a time.
int Soak(const BenchOptions& options) {
  const int steps = options.StepsOr(kDefaultSoakSteps);
  int status = 0;
  bool soakedAny = false;
  for (const SceneRow* scene : ScriptedScenes()) {
    if (!options.scene.empty() && options.scene != scene->name) continue;
    soakedAny = true;
    try {
      SoakScene(*scene, steps);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "pellix-bench soak: %s: %s\n", scene->name, error.what());
      status = 1;
    }
  }
  if (!soakedAny) {
    std::fprintf(stderr, "pellix-bench soak: no scene named %s\n", options.scene.c_str());
    return 2;
  }
  return status;
}

const WorkloadRegistration kSoak(
    "soak",
    "[SCENE] [--steps S]  every scene's headless run (or SCENE's) for S "
    "steps (100000): finite state, bodies escaped, resident memory",
    Soak);

}  // namespace
