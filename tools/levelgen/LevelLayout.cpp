#include "tools/levelgen/LevelLayout.h"

const LevelTextureInfo kLevelTextures[kLevelTextureCount] = {
    {"textures/pellix/stone_wall", 1, false},      {"textures/pellix/floor_tiles", 1, false},
    {"textures/pellix/ceiling_plaster", 1, false}, {"textures/pellix/trim_metal", 1, false},
    {"textures/pellix/bl_glass", 1, true},         {"textures/pellix/al_grate", 1, true},
    {"textures/pellix/none_clip", 1, false},       {"textures/pellix/door_wood", 1, false},
    {"textures/pellix/statue_marble", 0, false},   {"textures/pellix/flare", 0, false}};

namespace {

Box MakeBox(float x0, float y0, float z0, float x1, float y1, float z1) {
  return {{x0, y0, z0}, {x1, y1, z1}};
}

enum Zone { kHall, kHallCorridor, kLedgeRoom, kSideCorridor, kStatueRoom, kCourtyard, kZones };

}  // namespace

LevelLayout MakeLevelLayout() {
  LevelLayout level;
  level.zoneCount = kZones;
  // Rooms several hundred units across, joined by corridors 128 wide; the side corridor bends so
  // that the hall and the statue room never see each other.
  level.carves = {
      {MakeBox(256, 0, 256, 896, 256, 896), kHall},
      {MakeBox(896, 0, 512, 1152, 160, 640), kHallCorridor},
      {MakeBox(1152, 0, 256, 1664, 320, 768), kLedgeRoom},
      {MakeBox(1280, 0, 768, 1408, 160, 1280), kSideCorridor},
      {MakeBox(1408, 0, 1152, 1920, 256, 1664), kStatueRoom},
      {MakeBox(1472, 0, 832, 1920, 224, 1088), kCourtyard},
      // A niche in the hall's south wall that the sliding door closes.
      {MakeBox(512, 0, 240, 640, 128, 256), kHall},
      // Windows into the courtyard: a grating from the ledge room, glass from the statue room.
      {MakeBox(1504, 64, 768, 1600, 176, 832), kLedgeRoom},
      {MakeBox(1600, 64, 1088, 1760, 176, 1152), kStatueRoom},
  };
  level.brushes = {
      {MakeBox(1504, 64, 792, 1600, 176, 808), kGrate},
      {MakeBox(1600, 64, 1112, 1760, 176, 1128), kGlass},
      // The ledge, 48 high, reached by six steps of 8.
      {MakeBox(1472, 0, 256, 1664, 48, 768), kTrimMetal},
      {MakeBox(1632, 0, 1376, 1696, 32, 1440), kTrimMetal},
      {MakeBox(256, 0, 256, 320, 256, 320), kClip},
  };
  for (int step = 1; step <= 6; ++step) {
    level.brushes.push_back(
        {MakeBox(1280 + 32.0f * (step - 1), 0, 384, 1280 + 32.0f * step, 8.0f * step, 640),
         kTrimMetal});
  }
  level.lights = {
      {{576, 200, 576}, {1.0f, 0.85f, 0.65f}, 520}, {{1024, 130, 576}, {0.8f, 0.8f, 0.7f}, 220},
      {{1312, 280, 384}, {0.7f, 0.8f, 1.0f}, 560},  {{1344, 130, 1024}, {0.9f, 0.9f, 0.8f}, 260},
      {{1664, 210, 1408}, {1.0f, 0.8f, 0.6f}, 520}, {{1696, 190, 960}, {0.9f, 1.0f, 0.8f}, 360},
  };
  level.doors = {
      {MakeBox(520, 0, 244, 632, 120, 252), false, {0, 0, 0}},
      {MakeBox(0, 0, 0, 8, 128, 96), true, {1160, 0, 656}},
  };
  level.startLocations = {{576, 48, 576}, {1568, 96, 512}, {1536, 48, 1408}};
  level.vault = {896, 1152, 512, 640, 112, 160};
  level.statue = {1664, 1408, 32, 72, 24, 112};
  level.shelf = {704, 704, 96, 64};
  level.flare[0] = 1664;
  level.flare[1] = 230;
  level.flare[2] = 1408;
  return level;
}
