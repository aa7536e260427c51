// The entity text: entities, their keys, start locations and doors.

#include <filesystem>
#include <tuple>

#include "kernel/FatalError.h"
#include "level/BspMap.h"
#include "level/LevelFixture.h"
#include "level/LevelWalker.h"
#include "level/StartLocations.h"

namespace {

// Checks how entity text becomes entities, start locations and doors. Most tests pass short texts
// to LoadEntities, or fill an Entity by hand, and inspect the result; start locations take a
// further FindStartLocations call, which reads the entities loaded before it. Two tests go through
// Load with a whole level instead, so that the walker's starting view and the doors' faces can be
// checked too. Log expectations read the log.txt of the fixture's temporary directory.
class LevelEntitiesTest : public LevelFixture {
 protected:
  // Each test gets a fresh map, but the table-driven tests reuse it from case to case, so their
  // exact counts also require a new load to replace the entities of the last one.
  BspMap m_Map;
};

TEST_F(LevelEntitiesTest, BlocksBecomeEntitiesWithTheirPairs) {
  struct Case {
    const char* name;
    const char* text;
    std::size_t entities;
    std::string className;
    std::vector<std::string> keys;
  };
  // The class name is kept apart from the other pairs and its last value wins, while other
  // repeated keys are all kept in order. A pair or a lone key after the closing brace joins no
  // entity.
  const Case cases[] = {
      {"start",
       "{\n\"classname\" \"info_player_deathmatch\"\n\"origin\" \"10 20 30\"\n}\n",
       1,
       "info_player_deathmatch",
       {"origin"}},
      {"classname twice", "{ \"classname\" \"a\" \"classname\" \"b\" }", 1, "b", {}},
      {"key twice", "{ \"k\" \"1\" \"k\" \"2\" }", 1, "", {"k", "k"}},
      {"text after the last block", "{ \"classname\" \"x\" }\n\"origin\" \"1 2 3\"\n", 1, "x", {}},
      {"two blocks", "{ \"classname\" \"x\" }\n{ \"classname\" \"y\" }", 2, "x", {}},
      {"key without value", "{ \"classname\" \"x\" }\n\"dangling\"", 1, "x", {}},
      {"no text", "", 0, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_Map.LoadEntities(c.text);
    ASSERT_EQ(m_Map.m_Entities.size(), c.entities);
    EXPECT_FALSE(std::filesystem::exists("entities.temp"));
    // Empty text yields no entity, so there is no element 0 to look at.
    if (c.entities == 0) continue;
    EXPECT_EQ(m_Map.m_Entities[0].m_ClassName, c.className);
    EXPECT_EQ(m_Map.m_Entities[0].m_Keys, c.keys);
    EXPECT_EQ(m_Map.m_Entities[0].FindValue("classname"), nullptr);
  }
}

TEST_F(LevelEntitiesTest, UnexpectedTokensAreLoggedAndPassedOver) {
  m_Map.LoadEntities("{ 12 \"classname\" \"x\" }");
  ASSERT_EQ(m_Map.m_Entities.size(), 1u);
  EXPECT_EQ(m_Map.m_Entities[0].m_ClassName, "x");
  const auto lines = LogLines();
  // The stray 12 costs one log line, and the pair after it is still read.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Error creating entities"), 1);
  EXPECT_EQ(lines.back(), "Number of entities 1");
}

TEST_F(LevelEntitiesTest, FindValueReturnsTheFirstOfRepeatedKeys) {
  Entity entity;
  entity.m_Keys = {"k", "k"};
  entity.m_Values = {"first", "second"};
  ASSERT_NE(entity.FindValue("k"), nullptr);
  EXPECT_EQ(*entity.FindValue("k"), "first");
  // Keys match by exact case.
  EXPECT_EQ(entity.FindValue("K"), nullptr);
}

TEST_F(LevelEntitiesTest, VectorsNeedExactlyThreeWordsAndComeBackYUp) {
  struct Case {
    const char* value;
    bool found;
    Vector3 vector;
  };
  // The file's z is up, so its second and third numbers change places: 10 20 30 becomes (10, 30,
  // 20). A wrong word count leaves the caller's 7s alone, whereas a word that is no number counts
  // as 0: "-1.5 x 2" gives (-1.5, 2, 0).
  const Case cases[] = {
      {"10 20 30", true, {10, 30, 20}},
      {"10 20", false, {7, 7, 7}},
      {"10 20 30 40", false, {7, 7, 7}},
      {"-1.5 x 2", true, {-1.5f, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Entity entity;
    entity.m_Keys = {"origin"};
    entity.m_Values = {c.value};
    Vector3 vector(7, 7, 7);
    EXPECT_EQ(entity.GetVector("origin", vector), c.found);
    EXPECT_FLOAT_EQ(vector.x, c.vector.x);
    EXPECT_FLOAT_EQ(vector.y, c.vector.y);
    EXPECT_FLOAT_EQ(vector.z, c.vector.z);
  }
}

TEST_F(LevelEntitiesTest, ModelNumbersFollowTheirStar) {
  struct Case {
    const char* value;
    int model;
  };
  // The first character is skipped whatever it is, so "#3" gives 3, and a star with nothing after
  // it gives model 0.
  for (const Case& c : {Case{"*12", 12}, Case{"*", 0}, Case{"#3", 3}}) {
    Entity entity;
    entity.m_Keys = {"model"};
    entity.m_Values = {c.value};
    int model = -5;
    EXPECT_TRUE(entity.GetModel(model));
    EXPECT_EQ(model, c.model) << c.value;
  }
  int untouched = -5;
  EXPECT_FALSE(Entity().GetModel(untouched));
}

TEST_F(LevelEntitiesTest, StartLocationsComeFromDeathmatchStartsWithAnOrigin) {
  m_Map.LoadEntities(
      "{ \"classname\" \"info_player_deathmatch\" \"origin\" \"10 20 30\" }"
      "{ \"classname\" \"info_player_deathmatch\" \"origin\" \"10 20\" }"
      "{ \"classname\" \"info_player_start\" \"origin\" \"1 2 3\" }");
  m_Map.FindStartLocations();
  // The second block's origin has only two words, and the single-player start is passed over
  // because a deathmatch start was found.
  ASSERT_EQ(m_Map.m_StartLocations.size(), 1u);
  EXPECT_FLOAT_EQ(m_Map.m_StartLocations[0].y, 30.0f);
  EXPECT_EQ(LogLines().back(), "found 1  start locations");
}

TEST_F(LevelEntitiesTest, SingleStartsThenTeamStartsStandInForDeathmatchStarts) {
  const struct {
    const char* text;
    // Origins differ in their last number, which becomes y, so the heights tell which blocks were
    // chosen. In the last case the single-player start has a malformed origin and does not count,
    // which lets the team starts in.
    std::vector<float> heights;  // the file's z of each start found, in order
  } cases[] = {
      {"{ \"classname\" \"info_player_start\" \"origin\" \"1 2 3\" }"
       "{ \"classname\" \"info_player_deathmatch\" \"origin\" \"1 2 4\" }",
       {4}},
      {"{ \"classname\" \"team_CTF_bluespawn\" \"origin\" \"1 2 5\" }"
       "{ \"classname\" \"info_player_start\" \"origin\" \"1 2 3\" }"
       "{ \"classname\" \"info_player_start\" \"origin\" \"1 2 6\" }",
       {3, 6}},
      {"{ \"classname\" \"team_CTF_bluespawn\" \"origin\" \"1 2 5\" }"
       "{ \"classname\" \"team_CTF_redplayer\" \"origin\" \"1 2 7\" }"
       "{ \"classname\" \"info_player_start\" \"origin\" \"1 2\" }",
       {5, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    m_Map.LoadEntities(c.text);
    m_Map.FindStartLocations();
    ASSERT_EQ(m_Map.m_StartLocations.size(), c.heights.size());
    // Yaws run parallel to the locations, one for each.
    ASSERT_EQ(m_Map.m_StartYaws.size(), c.heights.size());
    for (std::size_t i = 0; i < c.heights.size(); ++i) {
      EXPECT_FLOAT_EQ(m_Map.m_StartLocations[i].y, c.heights[i]);
    }
  }
}

// The generated level with its entities replaced by one single-player start facing the file's -y.
TEST_F(LevelEntitiesTest, ALevelWithOnlyASinglePlayerStartBeginsThereFacingItsAngle) {
  BspFileEditor file(GeneratedLevelBytes());
  const std::string text =
      "{ \"classname\" \"worldspawn\" }\n"
      "{ \"classname\" \"info_player_start\" \"origin\" \"600 500 40\" \"angle\" \"270\" }\n";
  file.ReplaceLump(kLumpEntities, std::vector<std::uint8_t>(text.begin(), text.end()));
  WriteFile("only-start.bsp", file.m_Bytes);
  m_Map.Load("only-start.bsp");
  LevelWalker walker;
  walker.Attach(&m_Map);
  EXPECT_FLOAT_EQ(walker.m_Camera.m_Eye.x, 600);
  EXPECT_FLOAT_EQ(walker.m_Camera.m_Eye.y, 40);
  EXPECT_FLOAT_EQ(walker.m_Camera.m_Eye.z, 500);
  // File -y is the engine's -z.
  EXPECT_NEAR(walker.m_Camera.m_Forward.x, 0, 1e-5);
  EXPECT_NEAR(walker.m_Camera.m_Forward.z, -1, 1e-5);
  // Angles turn from +x towards the file's +y, which is the engine's +z: 90 degrees faces (0, 0,
  // 1).
  for (const auto& [degrees, x, z] : {std::tuple{0.0f, 1.0f, 0.0f}, std::tuple{90.0f, 0.0f, 1.0f},
                                      std::tuple{180.0f, -1.0f, 0.0f}}) {
    Camera camera;
    camera.Set(0, 0, 0, YawOfAngle(degrees), 0, 0);
    EXPECT_NEAR(camera.m_Forward.x, x, 1e-5) << degrees;
    EXPECT_NEAR(camera.m_Forward.z, z, 1e-5) << degrees;
  }
}

TEST_F(LevelEntitiesTest, AMapWithoutStartLocationsIsFatal) {
  m_Map.LoadEntities("{ \"classname\" \"worldspawn\" }");
  try {
    m_Map.FindStartLocations();
    // Reached only if nothing was thrown; it fails the test instead of letting it pass silently.
    FAIL() << "no fatal error";
  } catch (const FatalError& error) {
    EXPECT_STREQ(error.what(), "Map has no start locations !\n");
  }
}

TEST_F(LevelEntitiesTest, TheGeneratedLevelsDoorsTakeTheirModelsFaces) {
  m_Map.Load("maps/level.bsp");
  ASSERT_EQ(m_Map.m_Doors.size(), 2u);
  const Door& sliding = *m_Map.m_Doors[0];
  const Door& rotating = *m_Map.m_Doors[1];
  // The sliding door is drawn where its model lies in the file, while the rotating one is moved by
  // its offset.
  EXPECT_FLOAT_EQ(sliding.m_Offset.Length(), 0.0f);
  EXPECT_GT(rotating.m_Offset.Length(), 0.0f);
  for (int d = 0; d < 2; ++d) {
    const Door& door = *m_Map.m_Doors[d];
    // Model 0 is the world itself, so door 0 belongs to model 1 and door 1 to model 2.
    const BspModel& model = m_Map.m_Models[d + 1];
    ASSERT_EQ(int(door.m_Faces.size()), model.m_FaceCount);
    for (int i = 0; i < model.m_FaceCount; ++i) {
      // A door points at the map's own face objects rather than holding copies, and those faces
      // are marked hidden.
      EXPECT_EQ(door.m_Faces[i], m_Map.m_Faces[model.m_FirstFace + i].get());
      EXPECT_TRUE(door.m_Faces[i]->m_Hidden);
    }
    // The model's bounds are already in engine axes after loading, so the door's box is just those
    // bounds plus the offset, with no swap of y and z.
    EXPECT_FLOAT_EQ(door.m_BoxMin.x, door.m_Offset.x + model.m_Mins[0]);
    EXPECT_FLOAT_EQ(door.m_BoxMax.y, door.m_Offset.y + model.m_Maxs[1]);
    EXPECT_FLOAT_EQ(door.m_Centre.z, (door.m_BoxMin.z + door.m_BoxMax.z) / 2);
  }
}

}  // namespace
