// The entity text of a level: entities, start locations and doors.

#include <cstdio>

#include "kernel/Kernel.h"
#include "level/BspMap.h"
#include "level/StartLocations.h"
#include "level/TemporaryFile.h"
#include "level/Tokenizer.h"

namespace {

// What the entity text of a level may hold: four times what the game's own level compiler
// allows, and far more than any level's start locations and doors need. Every byte of text may
// become a token of about a hundred bytes, so the text's bound is also the tokens' memory bound.
constexpr std::size_t kMaxEntityText = 1 << 20;
constexpr std::size_t kMaxEntities = 4096;
constexpr std::size_t kMaxEntityPairs = 65536;

// Writes the text into the temporary file and tokenizes it back.
TokenList TokenizeThroughFile(const std::string& text) {
  Kernel::LogLine("Creating temporary entities file ");
  TemporaryFile file("entities.temp");
  std::FILE* stream = std::fopen(file.Name(), "w+");
  if (!stream) {
    Kernel::Fatal("Cannot write the temporary file %s in the working directory", file.Name());
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  // fclose stands first in the test so that the stream is closed even after a short write, and
  // because buffered text may fail to reach the disk only at that point.
  if (std::fclose(stream) != 0 || !written) {
    Kernel::Fatal("Cannot write the temporary file %s in the working directory", file.Name());
  }
  Tokenizer tokenizer;
  tokenizer.Init(true);
  Kernel::LogLine("Parsing entities file ");
  TokenList tokens;
  tokenizer.ParseFile(file.Name(), &tokens);
  return tokens;
}

}  // namespace

// Walks the flat token list once, gathering keys and values into one entity until a closing brace
// stores it. The text { "classname" "func_door" "model" "*1" } stores one entity with the class
// name func_door and a single key, model. The size test must precede tokenizing, which is where
// the memory is spent.
void BspMap::LoadEntities(const std::string& text) {
  m_Entities.clear();
  if (text.size() > kMaxEntityText) {
    Kernel::Fatal("BSP file %.200s holds %zu bytes of entity text, more than the %zu a level may",
                  m_Path.c_str(), text.size(), kMaxEntityText);
  }
  const TokenList tokens = TokenizeThroughFile(text);
  Kernel::LogLine("Creating entity objects.... ");
  Entity entity;
  std::size_t pairs = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    if (token.m_Kind == kTokenDelimiter) {
      // Opening braces pass without effect, and an entity still open when the text ends is
      // dropped.
      if (token.m_Text == "}") {
        if (m_Entities.size() == kMaxEntities) {
          Kernel::Fatal("BSP file %.200s holds more than the %zu entities a level may",
                        m_Path.c_str(), kMaxEntities);
        }
        m_Entities.push_back(std::move(entity));
        // The moved-from entity has unspecified contents, so the next one must start from a fresh
        // object.
        entity = Entity();
      }
    } else if (token.m_Kind == kTokenString && i + 1 < tokens.size()) {
      if (++pairs > kMaxEntityPairs) {
        Kernel::Fatal("BSP file %.200s holds more than the %zu entity keys and values a level may",
                      m_Path.c_str(), kMaxEntityPairs);
      }
      // Steps over the value here so that the loop does not take it for the next key.
      const std::string& value = tokens[++i].m_Text;
      if (token.m_Text == "classname") {
        entity.m_ClassName = value;
      } else {
        entity.m_Keys.push_back(token.m_Text);
        entity.m_Values.push_back(value);
      }
    } else {
      // Includes a key left without its value at the very end of the text.
      Kernel::LogLine("Error creating entities");
    }
  }
  Kernel::LogLine("Number of entities %d", int(m_Entities.size()));
}

// Fills two parallel lists, so a start's yaw has the same index as its position. A map without a
// start location is fatal.
void BspMap::FindStartLocations() {
  Kernel::LogLine("Looking for start locations..");
  m_StartLocations.clear();
  m_StartYaws.clear();
  for (const StartLocation& start : StartLocationsOf(m_Entities)) {
    m_StartLocations.push_back(start.m_Origin);
    m_StartYaws.push_back(start.m_Yaw);
  }
  if (m_StartLocations.empty()) Kernel::Fatal("Map has no start locations !\n");
  Kernel::LogLine("found %d  start locations", int(m_StartLocations.size()));
}

// Turns door entities into Door objects that take over their model's faces. It needs the entities,
// models and face objects in place, so it runs after LoadEntities and CreateFaces.
// AddPolygonsToMesh indexes faces through a door's model without a range test of its own, so a
// door with a bad range must not enter m_Doors.
void BspMap::FindDoors() {
  Kernel::LogLine("Looking for doors...");
  m_Doors.clear();
  m_DoorPointers.clear();
  for (const Entity& entity : m_Entities) {
    Vector3 origin;
    int model = 0;
    const bool rotating = entity.m_ClassName == "func_door_rotating" &&
                          entity.GetVector("origin", origin) && entity.GetModel(model);
    const bool sliding = entity.m_ClassName == "func_door" && entity.GetModel(model);
    if (!rotating && !sliding) continue;
    if (model < 0 || std::size_t(model) >= m_Models.size()) {
      Kernel::LogLine("Door skipped: model %d is not in the map", model);
      continue;
    }
    const BspModel& record = m_Models[model];
    // The sum is taken as size_t because two large 32-bit values would overflow an int.
    if (record.m_FirstFace < 0 || record.m_FaceCount < 0 ||
        std::size_t(record.m_FirstFace) + std::size_t(record.m_FaceCount) > m_Faces.size()) {
      Kernel::LogLine("Door skipped: the faces of model %d are not in the map", model);
      continue;
    }
    auto door = std::make_unique<Door>();
    // With an origin x of 100 and model bounds of -32 to 32, the box spans 68 to 132 and its
    // centre lies at 100.
    door->m_Offset = rotating ? origin : Vector3();
    door->m_Model = model;
    door->m_BoxMin = door->m_Offset + Vector3(record.m_Mins[0], record.m_Mins[1], record.m_Mins[2]);
    door->m_BoxMax = door->m_Offset + Vector3(record.m_Maxs[0], record.m_Maxs[1], record.m_Maxs[2]);
    door->m_Centre = (door->m_BoxMin + door->m_BoxMax) * 0.5f;
    for (int i = 0; i < record.m_FaceCount; ++i) {
      BspFace* face = m_Faces[record.m_FirstFace + i].get();
      // CreateFaces leaves null slots for the faces it skipped.
      if (!face) continue;
      door->m_Faces.push_back(face);
      face->m_Hidden = true;
    }
    // The raw pointer is taken before the move empties door; it stays valid because the Door
    // itself does not move on the heap.
    m_DoorPointers.push_back(door.get());
    m_Doors.push_back(std::move(door));
  }
  Kernel::LogLine("found %d doors", int(m_Doors.size()));
}
