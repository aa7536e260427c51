// Loading the generated level: the log lines in their order, the counts, the conversions to y-up
// space, the faces and the tessellated patch.

#include <algorithm>
#include <filesystem>

#include "kernel/FatalError.h"
#include "level/BspMap.h"
#include "level/LevelFixture.h"

namespace {

// Loads the generated level and compares the whole log with a list built mostly from the same
// file's lump table, so the lump counts follow the level when it is regenerated; the start
// location and door counts are fixed. The fixture makes a temporary directory current, so the
// relative map path and log.txt resolve there. The map must be destroyed before the log is read,
// because its destruction writes the last expected line.
class BspLoadTest : public LevelFixture {};

TEST_F(BspLoadTest, LogsEveryStepAndLumpCountInOrder) {
  const BspFileEditor file(GeneratedLevelBytes());
  {
    BspMap map;
    ASSERT_TRUE(map.Load("maps/level.bsp"));
  }
  // A record count is the lump's byte length over the size of one record: 160 bytes of planes give
  // 160 / 16 = 10.
  auto count = [&](int lump, int size) { return std::to_string(file.Length(lump) / size); };
  const std::vector<std::uint8_t> text = file.Lump(kLumpEntities);
  // Counts one closing brace per entity block, which holds as long as no quoted value contains a
  // brace.
  const auto entityBlocks = std::count(text.begin(), text.end(), '}');
  const std::int32_t clusters = file.ReadS32(file.Offset(kLumpVisibility));
  const std::int32_t bytes = file.ReadS32(file.Offset(kLumpVisibility) + 4);
  // A vertex takes 44 bytes in the file but 28 in the allocation line, so a lump of 4400 bytes
  // must log 100 vertexes and 2800 bytes.
  const std::vector<std::string> expected = {
      "BSP Map Created",
      "Starting to Load BSP file maps/level.bsp",
      "Creating temporary entities file ",
      "Parsing entities file ",
      "Creating entity objects.... ",
      "Number of entities " + std::to_string(entityBlocks),
      "Number of m_Textures " + count(kLumpTextures, 72),
      "Number of planes " + count(kLumpPlanes, 16),
      "Number of nodes " + count(kLumpNodes, 36),
      "Number of leafs " + count(kLumpLeafs, 48),
      "Number of leaf faces " + count(kLumpLeafFaces, 4),
      "Number of leaf brushes " + count(kLumpLeafBrushes, 4),
      "Number of models " + count(kLumpModels, 40),
      "Number of brushes " + count(kLumpBrushes, 12),
      "Number of brush sides " + count(kLumpBrushSides, 8),
      "Number of vertexes " + count(kLumpVertices, 44),
      "Number of mesh vertexes " + count(kLumpMeshVertices, 4),
      "Number of Shaders " + count(kLumpEffects, 72),
      "Number of faces " + count(kLumpFaces, 104),
      "Number of light maps " + count(kLumpLightmaps, kLightmapBytes),
      "Number of light volumes " + count(kLumpLightVolumes, 8),
      "Number of clusters " + std::to_string(clusters) + "  each is " + std::to_string(bytes) +
          " bytes",
      "BSP File loaded",
      "BSP Tree Created",
      "creating m_Textures..",
      "Creating light maps...",
      "creating faces..",
      "allocating a total of " + count(kLumpVertices, 44) + " vertexes (" +
          std::to_string(file.Length(kLumpVertices) / 44 * 28) + " bytes)",
      "finished creating faces...",
      "Looking for start locations..",
      "found 3  start locations",
      "Looking for doors...",
      "found 2 doors",
      "BSP Map Destroyed"};
  EXPECT_EQ(LogLines(), expected);
  EXPECT_FALSE(std::filesystem::exists("entities.temp"));
  EXPECT_FALSE(std::filesystem::exists("lightmap.bmp"));
}

}  // namespace
