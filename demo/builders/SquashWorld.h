#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "physics/dynamics/Vec3.h"

class MeshGeometry;
class PhysicsWorld;
class RigidBody;
class VertexArray;

// The Squash scene's physics: the level as one immovable triangle mesh and the shapes the user
// throws at it.

constexpr float kSquashShapeMass = 0.01f;
constexpr float kSquashSphereRadius = 15.0f;
constexpr int kSquashMaxShapes = 21;
constexpr std::uint32_t kSquashThrowIntervalMs = 500;

// What one throw makes, drawn from the scenes' generator reseeded with the throw's millisecond
// count: a sphere, a box of sides 30 to 44, or the convex hull of a capped cylinder (the
// drawn mesh's parameters: height, bottom and top radius, segments).
struct SquashShape {
  enum Kind { kHull = 0, kBox = 1, kSphere = 2 } kind;
  float box[3];
  float height, bottomRadius, topRadius;
  int segments;
};
SquashShape ChooseSquashShape(std::uint32_t milliseconds);

// The level body: an immovable mesh that `fill` fills with the level's triangles (and builds),
// restitution 0.9, friction limit 12000. The mesh stays at local position zero, where the level
// is drawn. The mesh is the caller's and must outlive the world.
RigidBody* AddSquashLevel(PhysicsWorld& world, MeshGeometry& mesh,
                          const std::function<void(MeshGeometry&)>& fill);

// A new body of the shape, 100 in front of the eye and 100 above that along up, at rest, pushed
// by 700 x forward, and its mesh (not yet built into a buffer): the hull is made around the
// vertices of its cylinder mesh.
struct SquashThrow {
  RigidBody* body;
  std::unique_ptr<VertexArray> mesh;
};
SquashThrow ThrowSquashShape(PhysicsWorld& world, const SquashShape& shape, const Vec3& eye,
                             const Vec3& forward, const Vec3& up);

// When Space throws: not before 500 ms have passed since the first frame the scene handled,
// never twice within 500 ms (unsigned millisecond differences, so the clock may wrap).
class SquashThrowClock {
 public:
  // True when a throw happens on this frame; it then counts as the last throw.
  bool Frame(bool spaceHeld, std::uint32_t nowMs);

 private:
  bool m_Started = false;
  std::uint32_t m_LastThrowMs = 0;
};

// The thrown bodies, oldest first; at most 21 live at once.
class SquashShapes {
 public:
  // Destroys the oldest body when 21 exist (true then), before a new throw is added.
  bool MakeRoom(PhysicsWorld& world);
  void Add(RigidBody* body) { m_Bodies.push_back(body); }
  const std::deque<RigidBody*>& Bodies() const { return m_Bodies; }
  void Clear() { m_Bodies.clear(); }

 private:
  std::deque<RigidBody*> m_Bodies;
};

// "maps/level.bsp" when the working directory is a run directory, else the build directory's
// "run/maps/level.bsp".
const char* FindGeneratedLevel();
