// Damaged copies of the generated level: what cannot be used ends in a fatal error naming the
// file and the fault; a single bad record is skipped with a log line and the rest still loads.

#include <algorithm>
#include <filesystem>
#include <functional>

#include "kernel/FatalError.h"
#include "level/BspMap.h"
#include "level/LevelFixture.h"

namespace {

// Damages a private copy of the generated level's bytes, writes it as damaged.bsp and loads it. A
// load can report in two ways, by a FatalError or by lines in log.txt; LoadCopy gives the first as
// text and Logged looks for the second.
class BspDamagedFileTest : public LevelFixture {
 protected:
  // The fatal error's text, or "" when the map loaded.
  std::string LoadCopy(const BspFileEditor& file, BspMap& map) {
    // The name is fixed because the expected error texts contain it.
    WriteFile("damaged.bsp", file.m_Bytes);
    try {
      // Only FatalError is turned into text. Another exception type leaves this method and fails
      // the test, so damage must not surface as, say, a length error from a container.
      map.Load("damaged.bsp");
    } catch (const FatalError& error) {
      return error.what();
    }
    return "";
  }
  // Compares whole lines, so the expected text must match the log exactly, numbers included.
  bool Logged(const std::string& line) const {
    const auto lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // Returned by value: damage done to one copy never reaches the next.
  BspFileEditor Generated() const { return BspFileEditor(GeneratedLevelBytes()); }
};

TEST_F(BspDamagedFileTest, CutAtEveryLumpBoundaryIsFatal) {
  const BspFileEditor whole = Generated();
  // An empty file, a cut inside the header and a header one byte short.
  std::vector<std::size_t> cuts = {0, 7, std::size_t(kBspHeaderSize) - 1};
  for (int lump = 0; lump < kLumpCount; ++lump) {
    // Cuts off just the last byte of the lump: with offset 200 and length 160 the file ends at 359
    // bytes. Empty lumps have no last byte to lose and are left out.
    if (whole.Length(lump) > 0) cuts.push_back(whole.Offset(lump) + whole.Length(lump) - 1);
  }
  for (std::size_t cut : cuts) {
    SCOPED_TRACE(cut);
    // resize throws the tail away, so each cut starts again from the whole file.
    BspFileEditor file = whole;
    file.m_Bytes.resize(cut);
    BspMap map;
    const std::string error = LoadCopy(file, map);
    // The lump is not checked, as one cut can damage several of them.
    EXPECT_NE(error.find("BSP file damaged.bsp is damaged: "), std::string::npos) << error;
  }
}

// One way to make the level unusable: damage changes the copy, and fault is a piece of text the
// error must contain.
struct FatalCase {
  const char* name;
  std::function<void(BspFileEditor&)> damage;
  const char* fault;
};

TEST_F(BspDamagedFileTest, UnusableFilesEndInAFatalErrorNamingTheFault) {
  const FatalCase cases[] = {
      {"lump past the end",
       [](BspFileEditor& f) {
         // Adds 100000 records of 104 bytes, so the length is still a whole number of faces and
         // only the end of the lump is wrong.
         f.SetLump(kLumpFaces, f.Offset(kLumpFaces), f.Length(kLumpFaces) + 10400000);
       },
       "lump 13"},
      {"negative length",
       [](BspFileEditor& f) { f.SetLump(kLumpPlanes, f.Offset(kLumpPlanes), -16); }, "lump 2"},
      {"negative offset", [](BspFileEditor& f) { f.SetLump(kLumpNodes, -36, 36); }, "lump 3"},
      {"huge count", [](BspFileEditor& f) { f.SetLump(kLumpVertices, 0, 0x7FFFFFF0); }, "lump 10"},
      {"node plane out of range",
       [](BspFileEditor& f) {
         BspNode node = f.ReadRecord<BspNode>(kLumpNodes, 0);
         // Plane 1048576, far beyond those in the generated level.
         node.m_Plane = 1 << 20;
         f.WriteRecord(kLumpNodes, 0, node);
       },
       "node 0 uses plane"},
      {"node child loops back",
       [](BspFileEditor& f) {
         BspNode node = f.ReadRecord<BspNode>(kLumpNodes, 3);
         // Node 3 now points back to node 1. A walk down the tree could then go round without ever
         // reaching a leaf, so the loader has to refuse it.
         node.m_Children[0] = 1;
         f.WriteRecord(kLumpNodes, 3, node);
       },
       "node 3 names node 1"},
      {"node leaf out of range",
       [](BspFileEditor& f) {
         BspNode node = f.ReadRecord<BspNode>(kLumpNodes, 0);
         // A negative child stands for a leaf, stored as -(leaf + 1): -1000000 names leaf 999999,
         // the number the error must give.
         node.m_Children[1] = -1000000;
         f.WriteRecord(kLumpNodes, 0, node);
       },
       "names leaf 999999"},
      {"no nodes", [](BspFileEditor& f) { f.SetLump(kLumpNodes, f.Offset(kLumpNodes), 0); },
       "0 nodes"},
      {"visibility larger than its lump",
       [](BspFileEditor& f) { f.WriteS32(f.Offset(kLumpVisibility), 0x40000000); },
       "visibility lump"},
      {"negative visibility size",
       [](BspFileEditor& f) { f.WriteS32(f.Offset(kLumpVisibility) + 4, -1); }, "visibility lump"},
  };
  for (const FatalCase& c : cases) {
    SCOPED_TRACE(c.name);
    BspFileEditor file = Generated();
    c.damage(file);
    BspMap map;
    const std::string error = LoadCopy(file, map);
    // The error must begin with the file's name, while the fault may stand anywhere after it.
    EXPECT_EQ(error.rfind("BSP file damaged.bsp is damaged: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    // A failed load must not leave its temporary file behind.
    EXPECT_FALSE(std::filesystem::exists("entities.temp"));
  }
}

// One bad record in a level that still loads. The log line is a std::string because it is put
// together with face numbers found at run time, and check looks at what the map kept.
struct SkipCase {
  const char* name;
  std::function<void(BspFileEditor&)> damage;
  std::string logLine;
  std::function<void(const BspMap&)> check;
};

BspFaceRecord FaceRecord(const BspFileEditor& f, int index) {
  return f.ReadRecord<BspFaceRecord>(kLumpFaces, index);
}

// The first face of a type in the generated level.
int FirstFace(const BspFileEditor& f, int type) {
  // A face record takes 104 bytes, so a lump of 1040 bytes holds 10 faces.
  for (int i = 0; i < f.Length(kLumpFaces) / 104; ++i) {
    if (FaceRecord(f, i).m_Type == type) return i;
  }
  // ChangeFace uses the index as it comes, so the generated level must contain a face of each type
  // asked for.
  return -1;
}

// Wraps a change to one face record as a damage function: it finds the first face of the type,
// reads its record, changes it and writes it back in place.
template <typename Change>
std::function<void(BspFileEditor&)> ChangeFace(int type, Change change) {
  // Captures by value, since the returned function is called long after ChangeFace has ended.
  return [type, change](BspFileEditor& f) {
    const int index = FirstFace(f, type);
    BspFaceRecord face = FaceRecord(f, index);
    change(face);
    f.WriteRecord(kLumpFaces, index, face);
  };
}

TEST_F(BspDamagedFileTest, BadRecordsAreSkippedAndTheRestLoads) {
  // Kept undamaged. The face numbers below are taken from it, and they stay right for the damaged
  // copies, because damage changes records but never moves them.
  const BspFileEditor original = Generated();
  const int polygon = FirstFace(original, kFacePolygon);
  const int mesh = FirstFace(original, kFaceMesh);
  const int patch = FirstFace(original, kFacePatch);
  // A skipped face leaves a null entry instead of being removed, so the numbers of the other
  // faces, which leaves refer to, do not shift. Code that walks m_Faces has to allow for null.
  auto faceGone = [](int index) {
    return [index](const BspMap& map) { EXPECT_EQ(map.m_Faces[index], nullptr); };
  };
  const SkipCase cases[] = {
      {"face texture", ChangeFace(kFacePolygon, [](BspFaceRecord& r) { r.m_Texture = 5000; }),
       "Face " + std::to_string(polygon) + " skipped: its texture is not in the map",
       faceGone(polygon)},
      {"face vertices",
       ChangeFace(kFacePolygon, [](BspFaceRecord& r) { r.m_VertexCount = 1 << 30; }),
       "Face " + std::to_string(polygon) + " skipped: its vertices lie outside the vertex lump",
       faceGone(polygon)},
      {"face lightmap", ChangeFace(kFacePolygon, [](BspFaceRecord& r) { r.m_Lightmap = 77; }),
       "Face " + std::to_string(polygon) + " skipped: its lightmap is not in the map",
       faceGone(polygon)},
      {"face effect", ChangeFace(kFacePolygon, [](BspFaceRecord& r) { r.m_Effect = 9; }),
       "Face " + std::to_string(polygon) +
           " names effect 9, which is not in the map; it is drawn all the same",
       [polygon](const BspMap& map) { EXPECT_NE(map.m_Faces[polygon], nullptr); }},
      {"mesh vertex offset",
       [](BspFileEditor& f) {
         const BspFaceRecord face = FaceRecord(f, FirstFace(f, kFaceMesh));
         // Entries of this lump are 4 bytes each: with a first mesh vertex of 12 the write goes 48
         // bytes into the lump. The value 1000 lies past the face's own vertices.
         f.WriteS32(f.Offset(kLumpMeshVertices) + 4 * face.m_FirstMeshVertex, 1000);
       },
       "Face " + std::to_string(mesh) + " skipped: a mesh vertex leaves its vertices",
       faceGone(mesh)},
      {"even patch", ChangeFace(kFacePatch, [](BspFaceRecord& r) { r.m_PatchSize[0] = 4; }),
       "Face " + std::to_string(patch) +
           " skipped: a patch of 4 x 5 control points cannot be tessellated",
       faceGone(patch)},
      {"huge patch",
       ChangeFace(kFacePatch, [](BspFaceRecord& r) { r.m_PatchSize[0] = r.m_PatchSize[1] = 999; }),
       "Face " + std::to_string(patch) +
           " skipped: a patch of 999 x 999 control points cannot be tessellated",
       faceGone(patch)},
      {"unknown face type", ChangeFace(kFacePolygon, [](BspFaceRecord& r) { r.m_Type = 9; }),
       "Face " + std::to_string(polygon) + " has the unknown type 9; no faces are made from it on",
       [polygon](const BspMap& map) {
         // The unknown type ends the making of faces altogether, so this entry and the ones behind
         // it must all be null.
         for (std::size_t i = polygon; i < map.m_Faces.size(); ++i)
           EXPECT_EQ(map.m_Faces[i], nullptr);
       }},
      {"leaf face range",
       [](BspFileEditor& f) {
         BspLeaf leaf = f.ReadRecord<BspLeaf>(kLumpLeafs, 2);
         // The leaf itself has to stay, as nodes name leaves by number; only its list of faces is
         // emptied, by a count of 0.
         leaf.m_LeafFaceCount = 1 << 30;
         f.WriteRecord(kLumpLeafs, 2, leaf);
       },
       "Leaf 2 lists faces outside the leaf face lump; it keeps none",
       [](const BspMap& map) { EXPECT_EQ(map.m_Tree.m_Leafs[2].m_LeafFaceCount, 0); }},
      {"leaf face entry", [](BspFileEditor& f) { f.WriteS32(f.Offset(kLumpLeafFaces), -7); },
       "1 leaf faces name none of the map's; they are ignored",
       [](const BspMap& map) { EXPECT_EQ(map.m_Tree.m_LeafFaces[0], -1); }},
      {"leaf brush entry", [](BspFileEditor& f) { f.WriteS32(f.Offset(kLumpLeafBrushes), 99999); },
       "1 leaf brushes name none of the map's; they are ignored",
       [](const BspMap& map) { EXPECT_EQ(map.m_Tree.m_LeafBrushes[0], -1); }},
      {"leaf cluster",
       [](BspFileEditor& f) {
         BspLeaf leaf = f.ReadRecord<BspLeaf>(kLumpLeafs, 1);
         // The number is replaced by -1, the mark for a leaf without a cluster, so it is not used
         // to look up visibility data.
         leaf.m_Cluster = 4000;
         f.WriteRecord(kLumpLeafs, 1, leaf);
       },
       "Leaf 1 has cluster 4000 outside the visibility data; it has none",
       [](const BspMap& map) { EXPECT_EQ(map.m_Tree.m_Leafs[1].m_Cluster, -1); }},
      {"brush side plane",
       [](BspFileEditor& f) {
         BspBrushSide side = f.ReadRecord<BspBrushSide>(kLumpBrushSides, 0);
         // One bad side is enough to drop the whole brush. It keeps its place in the array with a
         // side count of 0, so brush numbers stay valid.
         side.m_Plane = -3;
         f.WriteRecord(kLumpBrushSides, 0, side);
       },
       "Brush 0 has sides, planes or a texture outside the map; it is ignored",
       [](const BspMap& map) { EXPECT_EQ(map.m_Tree.m_Brushes[0].m_SideCount, 0); }},
      {"door model faces",
       [](BspFileEditor& f) {
         BspModel model = f.ReadRecord<BspModel>(kLumpModels, 1);
         // Only the door that uses model 1 is lost; the other one is still made.
         model.m_FaceCount = 1 << 28;
         f.WriteRecord(kLumpModels, 1, model);
       },
       "Door skipped: the faces of model 1 are not in the map",
       [](const BspMap& map) { EXPECT_EQ(map.m_Doors.size(), 1u); }},
      {"texture names leaving the folder",
       [](BspFileEditor& f) {
         BspTextureRecord texture = f.ReadRecord<BspTextureRecord>(kLumpTextures, 0);
         // Three faults in three records: a path that climbs out, an absolute path and a name
         // without an end. The log line checks the first, the map's stored names the other two.
         std::snprintf(texture.m_Name, sizeof texture.m_Name, "../../etc/passwd");
         f.WriteRecord(kLumpTextures, 0, texture);
         std::snprintf(texture.m_Name, sizeof texture.m_Name, "/etc/passwd");
         f.WriteRecord(kLumpTextures, 1, texture);
         std::memset(texture.m_Name, 'a', sizeof texture.m_Name);  // no terminator
         f.WriteRecord(kLumpTextures, 2, texture);
       },
       "Texture name rejected, it leaves the working directory : ../../etc/passwd",
       [](const BspMap& map) {
         EXPECT_EQ(map.m_TextureNames[1], "/etc/passwd");
         // A name that fills its field is read as exactly 64 characters and does not run on into
         // the data behind it.
         EXPECT_EQ(map.m_TextureNames[2], std::string(64, 'a'));
       }},
      {"no visibility", [](BspFileEditor& f) { f.SetLump(kLumpVisibility, 0, 0); },
       "Number of clusters 0  each is 0 bytes",
       [](const BspMap& map) { EXPECT_TRUE(map.m_Tree.ClusterVisible(0, 3)); }},
  };
  for (const SkipCase& c : cases) {
    SCOPED_TRACE(c.name);
    BspFileEditor file = original;
    c.damage(file);
    BspMap map;
    // An empty text means that the map loaded in spite of the damage.
    EXPECT_EQ(LoadCopy(file, map), "");
    EXPECT_TRUE(Logged(c.logLine)) << c.logLine;
    c.check(map);
    // Each case needs a log of its own, or a line left by an earlier one could satisfy Logged.
    std::filesystem::remove("log.txt");
  }
}

TEST_F(BspDamagedFileTest, ThousandsOfTexturesAreNoOverflow) {
  BspFileEditor file = Generated();
  std::vector<std::uint8_t> textures;
  for (int i = 0; i < 1500; ++i) {
    const std::vector<std::uint8_t> one = file.Lump(kLumpTextures);
    // Repeats the first 72 bytes, one texture record, so 1500 rounds make a lump of 108000 bytes.
    textures.insert(textures.end(), one.begin(), one.begin() + 72);
  }
  // The new lump is larger than the old one, so its contents are replaced, not just its offset and
  // length.
  file.ReplaceLump(kLumpTextures, textures);
  BspMap map;
  EXPECT_EQ(LoadCopy(file, map), "");
  // One kind for each record: equal textures are not merged, and faces can go on using record
  // numbers.
  EXPECT_EQ(map.m_TextureKinds.size(), 1500u);
}

TEST_F(BspDamagedFileTest, MissingFilesAndUnwritableTemporariesAreClearErrors) {
  BspMap map;
  try {
    map.Load("maps/missing.bsp");
    // Reached only when Load returns without throwing.
    FAIL();
  } catch (const FatalError& error) {
    EXPECT_STREQ(error.what(), "BSP file not found maps/missing.bsp");
  }
  std::filesystem::create_directory("entities.temp");  // the temporary file cannot be made
  try {
    // The same map object is loaded again after the failed attempt. The level itself is intact, so
    // the only obstacle is the directory that has taken the temporary file's name.
    map.Load("maps/level.bsp");
    FAIL();
  } catch (const FatalError& error) {
    EXPECT_STREQ(error.what(),
                 "Cannot write the temporary file entities.temp in the working directory");
  }
  // Cleaning up after the failure must not remove something that the load did not create.
  EXPECT_TRUE(std::filesystem::is_directory("entities.temp"));
}

}  // namespace
