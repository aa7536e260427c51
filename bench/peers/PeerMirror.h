#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bench/peers/PeerEngine.h"

class PhysicsWorld;

// Runs a workload's world on a peer engine: the workload builds and drives its own world as
// usual, and between steps the mirror hands new bodies, changed velocities and applied forces
// to the peer, steps the peer instead of the world, and writes the peer's positions,
// orientations, velocities and sleep states back, so the workload's checks read the peer's run.
class PeerMirror {
 public:
  explicit PeerMirror(std::unique_ptr<PeerEngine> engine) : m_Engine(std::move(engine)) {}

  // Before a step: catches up with what the workload did to its world since the last step.
  // False (with a message on standard error) for a world the peers cannot mirror.
  bool Sync(PhysicsWorld& world);
  void Step(float dt) { m_Engine->Step(dt); }
  // After a step.
  void CopyBack(PhysicsWorld& world);

 private:
  struct Written {
    float linear[3];
    float angular[3];
  };

  bool AddNewBodies(PhysicsWorld& world);
  void PassVelocitiesAndForces(PhysicsWorld& world);

  std::unique_ptr<PeerEngine> m_Engine;
  bool m_Configured = false;
  std::vector<Written> m_Written;  // per body: the velocities last written back
};

// The engine named on the command line: "pellix" (the default), "bullet" or "ode". False for an
// unknown name.
bool SelectEngine(const std::string& name);
const std::string& SelectedEngine();
// A mirror for the selected peer engine, or null when the workload's own engine is selected.
std::unique_ptr<PeerMirror> CreateSelectedPeerMirror();
