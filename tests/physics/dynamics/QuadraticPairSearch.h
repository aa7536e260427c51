#pragma once

class PhysicsWorld;

// The world's step with the pair search written as the plain loops over every pair of bodies:
// the reference that the spatial pair search must match bit for bit.
void StepWithQuadraticPairSearch(PhysicsWorld& world, float dt);
