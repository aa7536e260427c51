/*
 * Sets up a walled pen and drops random boxes and spheres into it. RestartStressDrops seeds the
 * shared scene generator, then each DropBody draws a complete description, makes the body from it
 * and stores what drawing and picking need. Because the numbers come from one sequence, the drops
 * repeat only if the draws keep their order and nothing else draws or reseeds in between.
 */
#include "demo/builders/StressPen.h"

#include <algorithm>
#include <cmath>

#include "demo/builders/SceneRandom.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

using namespace stress;

constexpr float kDropMargin = 5.0f;
constexpr float kLowestDrop = 60.0f;
constexpr float kHighestDrop = 170.0f;
constexpr float kSphereVolumeFactor = 4.1887902f;  // 4/3 pi
constexpr float kFullTurn = 6.2831855f;

// Each component is drawn from 0 to 1, so the axis never points to a negative side.
Vec3 DrawAxis() {
  const float x = RandomRange(0.0f, 1.0f);
  const float y = RandomRange(0.0f, 1.0f);
  const float z = RandomRange(0.0f, 1.0f);
  const float length = std::sqrt(x * x + y * y + z * z);
  // Three zero draws give no direction: the body then drops unturned.
  if (length == 0.0f) return Vec3();
  return Vec3(x / length, y / length, z / length);
}

}  // namespace

// Each row gives the sizes, the centre and the friction limit. The floor is 195 x 10 x 195 centred
// at y = -5, which puts its top at y = 0 where the walls start. The inner side walls are centred
// at x = -92.5 and 92.5, so their inner faces stand 175 apart, the pen's width.
std::array<GroundBox, kPenBoxCount> StressPenBoxes() {
  constexpr float W = kPenWidth, D = kPenDepth, T = kWallThickness, H = kWallHeight;
  constexpr float F = kWallFrictionLimit;
  return {{
      {W + 2 * T, T, D + 2 * T, 0.0f, -T / 2, 0.0f, F},
      {T, H, D + 2 * T, -(W + T) / 2, H / 2, 0.0f, F},
      {T, H, D + 2 * T, (W + T) / 2, H / 2, 0.0f, F},
      {W, H, T, 0.0f, H / 2, (D + T) / 2, F},
      {W, H, T, 0.0f, H / 2, -(D + T) / 2, F},
      {T, H, 2 * (D + 2 * T), -(W + T / 2), H / 2, 0.0f, F},
      {T, H, 2 * (D + 2 * T), W + T / 2, H / 2, 0.0f, F},
      {2 * W, H, T, 0.0f, H / 2, D + 1.5f * T, F},
      {2 * W, H, T, 0.0f, H / 2, -(D + 1.5f * T), F},
      {40 * W, T, 40 * D, 0.0f, -T, 0.0f, F},
  }};
}

std::vector<RigidBody*> BuildStressPen(PhysicsWorld& world) {
  std::vector<RigidBody*> boxes;
  // Bodies keep the order of the boxes, so kGroundBoxIndex also finds the ground in the returned
  // list.
  for (const GroundBox& box : StressPenBoxes()) boxes.push_back(AddGroundBox(world, box));
  return boxes;
}

void RestartStressDrops() {
  SeedSceneRandom(kDropSeed);
}

// The order of the draws is part of the result: z comes before y, and the sizes come last because
// their number depends on the kind. Adding, removing or swapping a draw changes the drops that
// follow.
DropDraw DrawDrop() {
  DropDraw drop{};
  DropRecord& record = drop.record;
  record.kind = NextSceneRandom() % 2 == 1 ? DropKind::kSphere : DropKind::kBox;
  // The margin keeps centres 5 inside the pen's inner faces: 5 - 87.5 = -82.5 up to 82.5.
  drop.position.x = RandomRange(kDropMargin - kPenWidth / 2, kPenWidth / 2 - kDropMargin);
  drop.position.z = RandomRange(kDropMargin - kPenDepth / 2, kPenDepth / 2 - kDropMargin);
  drop.position.y = RandomRange(kLowestDrop, kHighestDrop);
  drop.density = RandomRange(1.1f, 1.7f);
  // Two draws no longer used, kept so that every later draw takes the same value.
  RandomRange(10000.0f, 10000.0f);
  RandomRange(0.1f, 0.2f);
  record.red = RandomRange(0.1f, 1.0f);
  record.green = RandomRange(0.1f, 1.0f);
  record.blue = RandomRange(0.1f, 1.0f);
  drop.axis = DrawAxis();
  drop.angle = RandomRange(0.0f, kFullTurn);
  // A sphere asks for one more value and a box for three, so the kind also shifts where the next
  // drop begins in the sequence.
  if (record.kind == DropKind::kSphere) {
    record.radius = RandomRange(5.0f, 7.0f);
  } else {
    record.sizeX = RandomRange(8.5f, 10.0f);
    record.sizeY = RandomRange(8.5f, 10.0f);
    record.sizeZ = RandomRange(8.5f, 10.0f);
  }
  return drop;
}

// Mass is volume times density: a box of 9 x 9 x 10 at density 1.2 weighs 972, a sphere of radius
// 6 at 1.5 about 1357.
RigidBody* AddDroppedBody(PhysicsWorld& world, const DropDraw& drop) {
  const DropRecord& record = drop.record;
  RigidBody* body = world.m_Bodies.CreateBody();
  if (record.kind == DropKind::kSphere) {
    const float r = record.radius;
    body->AddSphere(r * r * r * kSphereVolumeFactor * drop.density, r);
  } else {
    body->AddBox(record.sizeX * record.sizeY * record.sizeZ * drop.density, record.sizeX,
                 record.sizeY, record.sizeZ);
  }
  body->SetPosition(drop.position.x, drop.position.y, drop.position.z);
  body->Rotate(drop.axis.x, drop.axis.y, drop.axis.z, drop.angle);
  return body;
}

float DropPickRadius(const DropRecord& record) {
  if (record.kind == DropKind::kSphere) return record.radius;
  // A box of 9 x 8.5 x 10 gets 5, so its corners lie outside the picking sphere.
  return 0.5f * std::max({record.sizeX, record.sizeY, record.sizeZ});
}

// The three lists grow together, so one index means the same body in each; whoever removes an
// entry must do so in all three.
void DropBody(PhysicsWorld& world, DroppedBodies& dropped) {
  const DropDraw drop = DrawDrop();
  dropped.bodies.push_back(AddDroppedBody(world, drop));
  dropped.records.push_back(drop.record);
  dropped.pickRadii.push_back(DropPickRadius(drop.record));
}
