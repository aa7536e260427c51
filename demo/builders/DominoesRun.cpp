/*
 * Plays the dominoes scene without a user: the constructor builds the chosen layout into the base
 * class's world, and ApplyInputs presses the up key for the ball once it has had time to land.
 */
#include "demo/builders/DominoesRun.h"

#include "physics/dynamics/PhysicsWorld.h"

DominoesRun::DominoesRun(int variant)
    : ScriptedRun(scene_worlds::kDominoes),
      m_Variant(variant),
      m_Bodies(BuildDominoBodies(World(), MakeDominoLayout(variant))) {}

void DominoesRun::ApplyInputs(int frame) {
  // Frame 399 still applies nothing; frame 400 is the first with the key down.
  if (frame < kBallLandingFrames) return;
  DominoBallKeys keys;
  keys.up = true;
  // The scene starts with the camera's yaw looking along +x.
  m_Control.Apply(*m_Bodies.ball, 1.0f, 0.0f, keys);
}

int DominoesRun::Size() const {
  return static_cast<int>(m_Bodies.pieces.size());
}

bool DominoesRun::LeavesByDesign(const RigidBody& body) const {
  return &body == m_Bodies.ball;
}

std::vector<std::pair<std::string, double>> DominoesRun::Figures() const {
  return {{"variant", m_Variant}, {"toppled", CountToppledPieces(m_Bodies.pieces)}};
}
