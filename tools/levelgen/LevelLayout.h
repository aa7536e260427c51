#pragma once

#include <string>
#include <vector>

// The level as its author describes it, in engine space (y up, units as the game's): carved
// spaces (rooms, corridors, openings) in a solid mass, solid brushes placed inside them, lights,
// doors, decorations and entities. The compiler turns this into the file's lumps.

struct Box {
  float min[3];
  float max[3];
};

enum LevelTexture {
  kStoneWall,
  kFloorTiles,
  kCeilingPlaster,
  kTrimMetal,
  kGlass,
  kGrate,
  kClip,
  kDoorWood,
  kStatueMarble,
  kFlare,
  kLevelTextureCount
};

struct LevelTextureInfo {
  const char* name;  // as stored in the file, without extension
  int contents;
  bool seeThrough;  // visibility passes through brushes of this texture
};

extern const LevelTextureInfo kLevelTextures[kLevelTextureCount];

// An empty space; `zone` becomes the visibility cluster of what it carves.
struct Carve {
  Box box;
  int zone;
};

struct SolidBrush {
  Box box;
  LevelTexture texture;
};

struct PointLight {
  float position[3];
  float color[3];
  float radius;
};

struct DoorPanel {
  Box box;  // in the door's own coordinates (relative to origin for a rotating door)
  bool rotating;
  float origin[3];
};

struct LevelLayout {
  std::vector<Carve> carves;
  int zoneCount = 0;
  std::vector<SolidBrush> brushes;
  std::vector<PointLight> lights;
  std::vector<DoorPanel> doors;
  std::vector<std::vector<float>> startLocations;
  // A vaulted ceiling over a corridor: x from x0 to x1, across z from z0 to z1, springing at
  // ySpring and rising to yTop.
  struct Vault {
    float x0, x1, z0, z1, ySpring, yTop;
  } vault;
  // An octagonal column with a pointed top standing at (x, yBase, z).
  struct Statue {
    float x, z, yBase, height, radius, apex;
  } statue;
  float flare[3];
  // An L-shaped shelf hanging at height y in the hall: a square of side 2 x arm at (x, z) without
  // its quarter towards +x and -z. Its faces are polygons whose own triangles are not a fan.
  struct Shelf {
    float x, z, y, arm;
  } shelf;
};

LevelLayout MakeLevelLayout();
