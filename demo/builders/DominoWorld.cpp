/*
 * Builds the bodies of a dominoes scene and later judges how many pieces have fallen.
 * BuildDominoBodies adds the ground, then a box for each placement in layout order, then the ball,
 * and hands back pointers to them. CountToppledPieces reads the current rotations of those pieces,
 * so it can be asked at any point of a run.
 */
#include "demo/builders/DominoWorld.h"

#include "demo/builders/GroundBox.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

// Cosine of the tilt beyond which a piece no longer stands.
constexpr float kStandingCosine = 0.985f;

RigidBody* AddPiece(PhysicsWorld& world, const DominoPlacement& placement) {
  RigidBody* piece = world.m_Bodies.CreateBody();
  BodyShape* shape =
      piece->AddBox(domino::kMass, domino::kWidth, domino::kHeight, domino::kThickness);
  piece->SetPosition(placement.x, placement.y, placement.z);
  piece->Rotate(0.0f, 1.0f, 0.0f, -placement.angle);
  shape->SetRestitution(domino::kRestitution);
  shape->SetFrictionLimit(domino::kFrictionLimit);
  return piece;
}

}  // namespace

DominoBodies BuildDominoBodies(PhysicsWorld& world, const DominoLayout& layout) {
  DominoBodies bodies;
  // Ten high and centred at y = 0, the ground has its top face at y = 5, so a piece 3 high stands
  // on it with its centre at 6.5.
  bodies.ground =
      AddGroundBox(world, {domino::kGroundSize, domino::kGroundHeight, domino::kGroundSize, 0.0f,
                           0.0f, 0.0f, domino::kGroundFrictionLimit});
  bodies.pieces.reserve(layout.pieces.size());
  for (const DominoPlacement& placement : layout.pieces) {
    bodies.pieces.push_back(AddPiece(world, placement));
  }
  bodies.ball = world.m_Bodies.CreateBody();
  BodyShape* ballShape = bodies.ball->AddSphere(domino::kMass, domino::kBallRadius);
  ballShape->SetFrictionLimit(domino::kBallFrictionLimit);
  bodies.ball->SetPosition(layout.ballX, layout.ballY, layout.ballZ);
  return bodies;
}

int CountToppledPieces(const std::vector<RigidBody*>& pieces) {
  int toppled = 0;
  // The arc cosine of 0.985 is about 9.9 degrees; a piece turned upside down has a negative
  // element and counts too.
  for (const RigidBody* piece : pieces) {
    // Row-major rotation: element 4 is the world height of the piece's own up axis.
    if (piece->GetRotation()[4] < kStandingCosine) ++toppled;
  }
  return toppled;
}
