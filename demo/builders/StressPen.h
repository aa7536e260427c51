#pragma once

#include <array>
#include <vector>

#include "demo/builders/GroundBox.h"
#include "physics/dynamics/Vec3.h"

class PhysicsWorld;
class RigidBody;

// The stress test scene's physical constants.
namespace stress {
constexpr float kPenWidth = 175.0f;
constexpr float kPenDepth = 175.0f;
constexpr float kWallThickness = 10.0f;
constexpr float kWallHeight = 10.0f;
constexpr float kWallFrictionLimit = 10000.0f;
constexpr int kPenBoxCount = 10;
// The last pen box is the big ground around the pen; the others are floor and walls.
constexpr int kGroundBoxIndex = kPenBoxCount - 1;
// Every entry to the scene restarts the generator here, so the drops repeat.
constexpr unsigned kDropSeed = 100;
}  // namespace stress

// The pen's static boxes in build order: floor, the four inner walls, the four outer walls and
// the ground they all stand on.
std::array<GroundBox, stress::kPenBoxCount> StressPenBoxes();

// Builds the pen's boxes into world, in order.
std::vector<RigidBody*> BuildStressPen(PhysicsWorld& world);

// Restarts the scene generator with the drop seed, as every entry to the scene does.
void RestartStressDrops();

enum class DropKind { kBox = 0, kSphere = 1 };

// What is remembered of a dropped body for drawing and picking.
struct DropRecord {
  DropKind kind;
  float radius;               // sphere
  float sizeX, sizeY, sizeZ;  // box
  float red, green, blue;
};

// One random drop as drawn from the scene generator: the record, where it starts, how dense it
// is and how it is turned (a unit axis, or zero for no turn).
struct DropDraw {
  DropRecord record;
  Vec3 position;
  float density;
  Vec3 axis;
  float angle;
};

// Draws the next drop from the scene generator in the scene's fixed order of draws.
DropDraw DrawDrop();

// Adds the drawn body to world: its shape, mass from size and density, position and turn.
RigidBody* AddDroppedBody(PhysicsWorld& world, const DropDraw& drop);

// Picking a dropped body: a sphere's radius, or half the largest side of a box.
float DropPickRadius(const DropRecord& record);

// The bodies dropped so far with their records, in drop order.
struct DroppedBodies {
  std::vector<RigidBody*> bodies;
  std::vector<DropRecord> records;
  std::vector<float> pickRadii;
};

// Draws one drop and adds its body, appending to the lists.
void DropBody(PhysicsWorld& world, DroppedBodies& dropped);
