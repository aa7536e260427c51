#pragma once

#include <memory>
#include <vector>

class PhysicsWorld;
class RigidBody;
class VertexArray;

// The convex scene's physical constants.
namespace convex {
constexpr int kHullCount = 20;
constexpr float kHullMass = 1.0f;
constexpr int kGridColumns = 5;
constexpr float kGridSpacing = 10.0f;
constexpr float kGridOffset = -20.0f;
constexpr float kDropHeight = 20.0f;
constexpr float kGroundSize = 100.0f;
constexpr float kGroundHeight = 10.0f;
constexpr float kGroundY = -10.0f;
}  // namespace convex

// One hull's tapered cylinder: side count, radii at either end (in the cylinder mesh builder's
// argument order) and height.
struct HullParameters {
  int sides;
  float bottomRadius;
  float topRadius;
  float height;
};

// Draws one hull's cylinder from the scene generator in the scene's order: a value that is
// thrown away, then sides, top radius, bottom radius and height.
HullParameters DrawHullParameters();

// Fills mesh with the hull's cylinder (positions and normals, not yet built into a buffer).
void MakeHullMesh(VertexArray& mesh, const HullParameters& hull);

// A body with one convex geometry around the mesh's vertices, placed at the grid cell of index
// (rows of five, ten apart, twenty up).
RigidBody* AddHullBody(PhysicsWorld& world, const VertexArray& mesh, int index);

// The immovable box the hulls fall onto.
RigidBody* AddConvexGround(PhysicsWorld& world);

// The scene's bodies: ground first, then the hulls, their meshes appended to meshes in build
// order. The hulls depend on the generator's state at the call; it is not restarted here.
struct ConvexBodies {
  RigidBody* ground = nullptr;
  std::vector<RigidBody*> hulls;
};
ConvexBodies BuildConvexBodies(PhysicsWorld& world,
                               std::vector<std::unique_ptr<VertexArray>>& meshes);
