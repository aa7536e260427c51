/*
 * Makes the level body and the shapes thrown at it, and decides when a throw may happen.
 * ChooseSquashShape turns a millisecond count into a shape description, and ThrowSquashShape turns
 * that into a body in the world and a mesh to draw it with. SquashThrowClock holds the throws
 * apart, while SquashShapes keeps the bodies oldest first. ThrowSquashShape does not touch that
 * list: its caller makes room before the throw and adds the new body after it.
 */
#include "demo/builders/SquashWorld.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "demo/builders/SceneRandom.h"
#include "physics/collision/ConvexGeometry.h"
#include "physics/collision/MeshGeometry.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "render/IndexedVertexArray.h"

namespace {

constexpr float kShapeRestitution = 0.3f;
constexpr float kFrictionLimit = 12000.0f;
constexpr float kLevelRestitution = 0.9f;
constexpr float kThrowDistance = 100.0f;
constexpr float kThrowForce = 700.0f;
constexpr int kSphereSlices = 10;
constexpr int kSphereStacks = 10;

}  // namespace

// Reseeding on each call makes the shape depend on the millisecond count alone, so the same count
// gives the same shape again. The order of the draws is part of that result: swapping two of them
// changes the shapes.
SquashShape ChooseSquashShape(std::uint32_t milliseconds) {
  SeedSceneRandom(milliseconds);
  SquashShape shape{};
  shape.kind = static_cast<SquashShape::Kind>(NextSceneRandom() % 3);
  if (shape.kind == SquashShape::kBox) {
    for (float& side : shape.box) side = float(NextSceneRandom() % 15 + 30);
  } else if (shape.kind == SquashShape::kHull) {
    const int s = NextSceneRandom();
    const int a = NextSceneRandom() % 25;
    const int b = NextSceneRandom() % 25;
    const int h = NextSceneRandom() % 15;
    shape.height = float(h + 20);
    shape.bottomRadius = float(b + 10);
    shape.topRadius = float(a + 10);
    // Gives 3 to 17 segments, and 3 is the fewest that enclose a volume; a draw of 32 gives 32 %
    // 15 + 3 = 5.
    shape.segments = s % 15 + 3;
  }
  return shape;
}

RigidBody* AddSquashLevel(PhysicsWorld& world, MeshGeometry& mesh,
                          const std::function<void(MeshGeometry&)>& fill) {
  RigidBody* level = world.m_Bodies.CreateBody();
  // The triangles go in before the mesh is attached to the body, so the shape is made from a
  // filled mesh.
  fill(mesh);
  BodyShape* shape = level->AddGeometry(&mesh, -1.0f);
  shape->SetRestitution(kLevelRestitution);
  shape->SetFrictionLimit(kFrictionLimit);
  return level;
}

SquashThrow ThrowSquashShape(PhysicsWorld& world, const SquashShape& shape, const Vec3& eye,
                             const Vec3& forward, const Vec3& up) {
  SquashThrow thrown{world.m_Bodies.CreateBody(), nullptr};
  RigidBody* body = thrown.body;
  BodyShape* added = nullptr;
  if (shape.kind == SquashShape::kBox) {
    added = body->AddBox(kSquashShapeMass, shape.box[0], shape.box[1], shape.box[2]);
    auto box = std::make_unique<IndexedVertexArray>();
    box->MakeBox(shape.box[0], shape.box[1], shape.box[2]);
    thrown.mesh = std::move(box);
  } else {
    thrown.mesh = std::make_unique<VertexArray>();
    thrown.mesh->m_Format = kVertexTexture0;
  }
  if (shape.kind == SquashShape::kSphere) {
    added = body->AddSphere(kSquashShapeMass, kSquashSphereRadius);
    thrown.mesh->MakeEllipsoid(kSquashSphereRadius, kSphereSlices, kSphereStacks, 1, 1, 1);
  } else if (shape.kind == SquashShape::kHull) {
    VertexArray& mesh = *thrown.mesh;
    mesh.MakeCylinder(shape.height, shape.bottomRadius, shape.topRadius, shape.segments);
    ConvexGeometry* hull = world.m_Geometries.CreateConvex();
    hull->Clear();
    // The stride is wanted in bytes while VertexSize counts floats, hence the multiplication. The
    // cylinder has to be made first, as its vertices are the hull's input.
    hull->AddTriangles(mesh.Vertex(0), int(mesh.VertexSize() * sizeof(float)), mesh.m_VertexCount);
    hull->Build();
    added = body->AddGeometry(hull, kSquashShapeMass);
  }
  added->SetRestitution(kShapeRestitution);
  added->SetFrictionLimit(kFrictionLimit);
  Vec3 start = eye;
  Vec3 ahead = forward;
  ahead *= kThrowDistance;
  start += ahead;
  Vec3 above = up;
  above *= kThrowDistance;
  start += above;
  body->SetLinearVelocity(0, 0, 0);
  // With the eye at the origin, forward (0, 0, -1) and up (0, 1, 0), the body starts at (0, 100,
  // -100) and is pushed by (0, 0, -700).
  body->AddForce(kThrowForce * forward.x, kThrowForce * forward.y, kThrowForce * forward.z);
  body->SetPosition(start.x, start.y, start.z);
  return thrown;
}

bool SquashThrowClock::Frame(bool spaceHeld, std::uint32_t nowMs) {
  if (!m_Started) {
    m_Started = true;
    m_LastThrowMs = nowMs;
  }
  // Exactly 500 ms is still too early; 501 passes. The first call has just set the last throw to
  // now, so it returns false even with Space held.
  if (!spaceHeld || std::uint32_t(nowMs - m_LastThrowMs) <= kSquashThrowIntervalMs) return false;
  m_LastThrowMs = nowMs;
  return true;
}

bool SquashShapes::MakeRoom(PhysicsWorld& world) {
  if (int(m_Bodies.size()) < kSquashMaxShapes) return false;
  // The body is destroyed while the list still holds its pointer, then the entry goes. From 21
  // bodies this leaves 20, so one Add brings the list back to its limit.
  world.m_Bodies.DestroyBody(m_Bodies.front());
  m_Bodies.pop_front();
  return true;
}

const char* FindGeneratedLevel() {
  // The error code overload reports a failed lookup as false instead of throwing, so that case
  // also falls back to the second path, which is returned without a check.
  std::error_code error;
  return std::filesystem::exists("maps/level.bsp", error) ? "maps/level.bsp" : "run/maps/level.bsp";
}
