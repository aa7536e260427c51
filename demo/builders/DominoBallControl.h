#pragma once

class RigidBody;

// The keys the dominoes scene reads for its ball, already filtered by the window being active:
// "held" keys count only in an active window, and so does a release of Space.
struct DominoBallKeys {
  bool up = false;
  bool down = false;
  bool left = false;
  bool right = false;
  bool jumpHeld = false;
  bool jumpReleased = false;
  bool stop = false;
};

// Steers, lifts and stops the dominoes ball. The arrow pushes are horizontal and follow the
// camera's heading; the jump fires once per press of Space.
class DominoBallControl {
 public:
  static constexpr float kPush = 70.0f * 0.0537f;
  static constexpr float kJumpForce = 100.0f;

  // forwardX, forwardZ: the camera's forward vector without its vertical part.
  void Apply(RigidBody& ball, float forwardX, float forwardZ, const DominoBallKeys& keys);
  bool IsJumpLatched() const { return m_JumpLatched; }

 private:
  bool m_JumpLatched = false;
};
