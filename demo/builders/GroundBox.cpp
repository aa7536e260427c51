/*
 * Adds a scene's ground as a single box body.
 */
#include "demo/builders/GroundBox.h"

#include "physics/dynamics/PhysicsWorld.h"

RigidBody* AddGroundBox(PhysicsWorld& world, const GroundBox& ground) {
  RigidBody* body = world.m_Bodies.CreateBody();
  // The mass of -1 marks the body as immovable; a positive one would let the ground fall.
  BodyShape* shape = body->AddBox(-1.0f, ground.sizeX, ground.sizeY, ground.sizeZ);
  body->SetPosition(ground.x, ground.y, ground.z);
  shape->SetFrictionLimit(ground.frictionLimit);
  shape->SetRestitution(ground.restitution);
  return body;
}
