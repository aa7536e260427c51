#pragma once

#include <memory>
#include <string>

// One body as a peer engine is asked to make it: a single box (full sizes) or sphere; mass -1
// makes it immovable. Orientation is w, x, y, z.
struct PeerBodyDescription {
  enum class Kind { kBox, kSphere } kind = Kind::kBox;
  float size[3] = {};  // box: full side lengths; sphere: radius in size[0]
  float mass = 0.0f;
  float position[3] = {};
  float orientation[4] = {1.0f, 0.0f, 0.0f, 0.0f};
  float linearVelocity[3] = {};
  float angularVelocity[3] = {};
  float restitution = 0.0f;
};

// What the bench reads back from a peer after each step.
struct PeerBodyState {
  float position[3];
  float orientation[4];  // w, x, y, z
  float linearVelocity[3];
  float angularVelocity[3];
  bool asleep;
};

struct PeerWorldSettings {
  float gravity[3];
  int iterations;
  bool sleeping;
};

// Another rigid-body engine running the same workload: bodies are added in the workload's order
// and addressed by that order.
class PeerEngine {
 public:
  // Friction coefficient of every contact: the peers model friction after Coulomb, so the
  // workloads' force limits have no counterpart there; this is their usual default.
  static constexpr float kFriction = 0.5f;

  virtual ~PeerEngine() = default;
  virtual void Configure(const PeerWorldSettings& settings) = 0;
  virtual void AddBody(const PeerBodyDescription& description) = 0;
  virtual void SetVelocities(int body, const float linear[3], const float angular[3]) = 0;
  // Acts during the next step only.
  virtual void ApplyForce(int body, const float force[3], const float torque[3]) = 0;
  virtual void Step(float dt) = 0;
  virtual PeerBodyState GetState(int body) const = 0;
};

std::unique_ptr<PeerEngine> CreateBulletEngine();
std::unique_ptr<PeerEngine> CreateOdeEngine();
