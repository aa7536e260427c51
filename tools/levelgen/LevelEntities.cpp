// The entity text and the light grid. Entity coordinates are written in the file's z-up order.

#include <cmath>
#include <cstdio>

#include "tools/levelgen/LevelCompiler.h"

namespace {

// Swaps y and z as the file writer does for the binary lumps: engine (8, 24, -40) becomes "8 -40
// 24".
std::string FileOrigin(const float engine[3]) {
  char text[96];
  std::snprintf(text, sizeof text, "%g %g %g", engine[0], engine[2], engine[1]);
  return text;
}

// Text goes in unescaped, so a key or value must not contain a double quote.
std::string Block(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string block = "{\n";
  for (const auto& [key, value] : pairs) block += "\"" + key + "\" \"" + value + "\"\n";
  return block + "}\n";
}

}  // namespace

std::string MakeEntityText(const LevelLayout& layout) {
  std::string text = Block({{"classname", "worldspawn"}, {"message", "Pellix demo level"}});
  for (const std::vector<float>& start : layout.startLocations) {
    // Each start must hold at least three floats, as FileOrigin reads three through the bare
    // pointer.
    text += Block({{"classname", "info_player_deathmatch"},
                   {"origin", FileOrigin(start.data())},
                   {"angle", "90"}});
  }
  for (const PointLight& light : layout.lights) {
    char color[64], radius[32];
    std::snprintf(color, sizeof color, "%g %g %g", light.color[0], light.color[1], light.color[2]);
    std::snprintf(radius, sizeof radius, "%g", light.radius);
    text += Block({{"classname", "light"},
                   {"origin", FileOrigin(light.position)},
                   {"light", radius},
                   {"_color", color}});
  }
  for (std::size_t d = 0; d < layout.doors.size(); ++d) {
    const DoorPanel& door = layout.doors[d];
    // Model 0 is the world, so door 0 refers to "*1"; BuildFaces has to add the door models in
    // layout order for the numbers to match.
    const std::string model = "*" + std::to_string(d + 1);
    if (door.rotating) {
      text += Block({{"classname", "func_door_rotating"},
                     {"model", model},
                     {"origin", FileOrigin(door.origin)},
                     {"speed", "100"}});
    } else {
      text +=
          Block({{"classname", "func_door"}, {"model", model}, {"angle", "0"}, {"speed", "100"}});
    }
  }
  return text;
}

// Lays sample points over the world model's bounds and adds up each light's share there. The
// models must be filled already, since front() on an empty vector is undefined.
void MakeLightVolumes(CompiledLevel& level, const LevelLayout& layout) {
  // The grid runs in file axes: 64 units across, 128 up.
  const BspModel& world = level.models.front();
  const float cell[3] = {64, 128, 64};
  int counts[3];
  for (int a = 0; a < 3; ++a) {
    // There is one more sample than cells, so the last lies on or past the far side: 200 units at
    // 64 apart give 4 cells and 5 samples, reaching 256.
    counts[a] = int(std::ceil((world.m_Maxs[a] - world.m_Mins[a]) / cell[a])) + 1;
  }
  for (int z = 0; z < counts[2]; ++z) {
    for (int y = 0; y < counts[1]; ++y) {
      for (int x = 0; x < counts[0]; ++x) {
        const float p[3] = {world.m_Mins[0] + x * cell[0], world.m_Mins[1] + y * cell[1],
                            world.m_Mins[2] + z * cell[2]};
        float strength = 0;
        for (const PointLight& light : layout.lights) {
          const float d = std::sqrt((p[0] - light.position[0]) * (p[0] - light.position[0]) +
                                    (p[1] - light.position[1]) * (p[1] - light.position[1]) +
                                    (p[2] - light.position[2]) * (p[2] - light.position[2]));
          // The share falls in a straight line from 1 at the light to 0 at its radius, and the
          // clamp stops farther lights from subtracting.
          strength += std::max(0.0f, 1 - d / light.radius);
        }
        // Strength 0.75 gives 64 + 143.25, stored as 207; from strength 1 on, the minimum holds
        // the value at 255 so the byte cannot wrap.
        const auto directional = std::uint8_t(std::min(255.0f, 64 + strength * 191));
        level.lightVolumes.push_back(
            {{40, 40, 40}, {directional, directional, directional}, {0, 0}});
      }
    }
  }
}
