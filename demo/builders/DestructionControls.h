#pragma once

#include <cstdint>

#include "physics/dynamics/Vec3.h"

class PhysicsWorld;
struct BrickGrowth;
struct BrickStructure;

// The keys the destruction scene reads, already filtered by the window being active.
struct DestructionKeys {
  bool space = false;
  bool tab = false;
  bool throwKeysReleased = false;  // Space, R and Tab all up
  bool insert = false;
  bool del = false;
  bool numpadPlus = false;
  bool numpadMinus = false;
};

// Space throws the ball and Tab switches the view, each once per press; they share one latch,
// so neither fires again until Space, R and Tab have all been let go.
class ThrowLatch {
 public:
  struct Actions {
    bool throwBall = false;
    bool toggleView = false;
  };
  Actions Apply(const DestructionKeys& keys);
  bool IsLatched() const { return m_Latched; }

 private:
  bool m_Latched = false;
};

// Insert and Delete move the brick target by one every 20 ms while held (never below one); an
// unfinished structure grows by one brick per call; any of the four brick keys re-runs the
// rebuild.
class BrickCountControl {
 public:
  static constexpr std::uint32_t kRepeatMs = 20;

  void Apply(PhysicsWorld& world, BrickGrowth& growth, BrickStructure& structure, int variant,
             const DestructionKeys& keys, std::uint32_t nowMs);

 private:
  bool m_ClockTaken = false;
  std::uint32_t m_RepeatClockMs = 0;
};

// The first-person walker's keys: arrows or W/A/S/D.
struct WalkerKeys {
  bool left = false;
  bool right = false;
  bool forward = false;
  bool back = false;
};

// The force that walks the invisible sphere: 100 along the view's right vector for left, against
// it for right, 100 along the view for forward or against it for back; with neither of those two
// it brakes with five times its velocity against its motion.
Vec3 WalkerForce(const Vec3& viewForward, const Vec3& viewRight, const Vec3& velocity,
                 const WalkerKeys& keys);
