/*
 * Creates the destruction scene's bodies and keeps its bricks in step with a layout that can grow
 * or shrink. RebuildBricks asks for the layout at the target count, compares its length with the
 * previous one and adds or removes bodies at the end. Rebuilding and counting both rely on layout
 * and bricks matching index by index.
 */
#include "demo/builders/DestructionWorld.h"

#include "demo/builders/GroundBox.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

// Compared with squared distances: offsets of 0.9 on two axes give 1.62 and count as moved.
constexpr float kMovedDistanceSq = 1.0f;

void DestroyLastBricks(PhysicsWorld& world, BrickStructure& structure, size_t keep) {
  // Removing from the back keeps each remaining brick at its layout index; the body is destroyed
  // before its pointer is dropped.
  while (structure.bricks.size() > keep) {
    world.m_Bodies.DestroyBody(structure.bricks.back());
    structure.bricks.pop_back();
  }
}

}  // namespace

RigidBody* AddBrick(PhysicsWorld& world, const BrickPlacement& placement) {
  RigidBody* body = world.m_Bodies.CreateBody();
  BodyShape* shape =
      body->AddBox(destruction::kBrickMass, brick::kLength, brick::kHeight, brick::kWidth);
  body->SetPosition(placement.x, placement.y, placement.z);
  body->Rotate(0.0f, 1.0f, 0.0f, placement.angle);
  shape->SetRestitution(destruction::kRestitution);
  shape->SetFrictionLimit(destruction::kFrictionLimit);
  return body;
}

void RebuildBricks(PhysicsWorld& world, BrickGrowth& growth, BrickStructure& structure,
                   int variant) {
  const size_t before = structure.layout.size();
  // This must precede the layout call, which uses the target.
  if (variant != growth.LastBuiltVariant) growth.TargetBrickCount = 1;
  structure.layout = MakeBrickLayout(variant, growth.TargetBrickCount);
  growth.LastBuiltVariant = variant;
  const size_t after = structure.layout.size();

  // With 50 bricks placed and a target of 51, a layout that holds only 50 ends here, and the
  // target drops back to 50.
  if (after == before) {
    growth.TargetBrickCount = static_cast<int>(after);
    structure.BuildComplete = true;
  }
  if (after < before) {
    DestroyLastBricks(world, structure, after);
    return;
  }
  // Only the new tail gets bodies, so a rebuild does not reset bricks that have already moved.
  for (size_t i = before; i < after; ++i) {
    structure.bricks.push_back(AddBrick(world, structure.layout[i]));
  }
}

RigidBody* AddDestructionGround(PhysicsWorld& world) {
  using namespace destruction;
  return AddGroundBox(world, {kGroundSize, kGroundHeight, kGroundSize, 0.0f, -kGroundHeight / 2,
                              0.0f, kFrictionLimit, kRestitution});
}

DestructionBodies BuildDestructionWorld(PhysicsWorld& world, BrickGrowth& growth,
                                        BrickStructure& structure, int variant) {
  using namespace destruction;
  DestructionBodies bodies;
  bodies.ground = AddDestructionGround(world);
  RebuildBricks(world, growth, structure, variant);
  bodies.ball = world.m_Bodies.CreateBody();
  bodies.ball->AddSphere(kBallMass, kBallRadius);
  bodies.ball->SetPosition(0.0f, 0.0f, kBallParkingZ);
  bodies.walker = world.m_Bodies.CreateBody();
  bodies.walker->AddSphere(kWalkerMass, kWalkerRadius);
  bodies.walker->SetPosition(kWalkerStart, kWalkerStart, kWalkerStart);
  return bodies;
}

int CountMovedBricks(const BrickStructure& structure) {
  int moved = 0;
  for (size_t i = 0; i < structure.bricks.size(); ++i) {
    const BrickPlacement& start = structure.layout[i];
    Vec3 p;
    structure.bricks[i]->GetPosition(p.x, p.y, p.z);
    if (LengthSq(p - Vec3(start.x, start.y, start.z)) > kMovedDistanceSq) ++moved;
  }
  return moved;
}
