// Where a level's textures come from: image files, shader scripts, any letter case, game folders
// and archives; each image loaded once.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "kernel/FatalError.h"
#include "level/BspMap.h"
#include "level/LevelFixture.h"
#include "level/LevelSource.h"
#include "level/ShaderScripts.h"
#include "level/ZipArchive.h"
#include "level/ZipFixture.h"
#include "render/ResourceFactory.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"

namespace fs = std::filesystem;

namespace {

// Records which files become textures, and their bytes at that moment (a file taken out of an
// archive exists only while it loads).
class RecordingTextures : public ResourceFactory {
 public:
  // The overrides do nothing because only a texture's address matters here: it is the key into
  // m_Contents and shows which records share an image.
  struct Loaded : Texture {
    void BindUnit(int) override {}
    void Bind() override {}
    void UnbindUnit(int) override {}
    void Unbind() override {}
  };
  // Null buffers are enough, as the tests load levels but never draw them.
  std::unique_ptr<VertexBuffer> CreateVertexBuffer(const float*, int, int, int) override {
    return nullptr;
  }
  std::unique_ptr<IndexBuffer> CreateIndexBuffer(const unsigned int*, int, int, int) override {
    return nullptr;
  }
  std::unique_ptr<Texture> LoadTexture(const char* fileName) override {
    auto texture = std::make_unique<Loaded>();
    m_Loads.push_back(fileName);
    // The key is the raw address, which stays the same when ownership passes to the caller. If a
    // texture is freed and a later one gets its address, the entry is overwritten with the newer
    // bytes.
    m_Contents[texture.get()] = ReadBytes(fileName);
    return texture;
  }
  // One entry for each call, in order, so a file loaded twice appears twice.
  std::vector<std::string> m_Loads;
  // Does not own its keys: entries stay after their textures are destroyed, so look up only
  // textures of a map that is still alive.
  std::map<const Texture*, std::vector<std::uint8_t>> m_Contents;
};

class LevelTexturesTest : public LevelFixture {
 protected:
  // g_LevelSource is global and one test points it at a game folder; left set, that folder would
  // carry over into the next test.
  void TearDown() override {
    g_LevelSource = LevelSource();
    LevelFixture::TearDown();
  }
  // The generated level with these texture names in front of its own records.
  static std::vector<std::uint8_t> LevelNaming(const std::vector<std::string>& names) {
    BspFileEditor file(GeneratedLevelBytes());
    std::vector<std::uint8_t> lump = file.Lump(kLumpTextures);
    // Grows the lump when there are more names than records, but never shrinks it: with 4 names,
    // the records from the fifth on stay as generated.
    lump.resize(std::max(lump.size(), names.size() * sizeof(BspTextureRecord)));
    for (std::size_t i = 0; i < names.size(); ++i) {
      BspTextureRecord record{};
      // Every record starts as a copy of record 0, so the added ones get plausible values outside
      // the name. Writing record 0 back in the first pass changes only its name, so later passes
      // still copy good fields. The lump must hold at least one record to begin with.
      std::memcpy(&record, &lump[0], sizeof record);
      std::memset(record.m_Name, 0, sizeof record.m_Name);
      // The length is not checked, so a name must fit in m_Name. Clearing the field first leaves
      // zeros after a shorter name.
      std::memcpy(record.m_Name, names[i].data(), names[i].size());
      std::memcpy(&lump[i * sizeof record], &record, sizeof record);
    }
    file.ReplaceLump(kLumpTextures, lump);
    return file.m_Bytes;
  }
  // Counts the lines that contain the text anywhere, so the start of a message is enough to find
  // it.
  int TimesLogged(const std::string& line) const {
    const std::vector<std::string> lines = LogLines();
    return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& logged) {
      return logged.find(line) != std::string::npos;
    }));
  }
  bool Logged(const std::string& line) const { return TimesLogged(line) > 0; }
  // Returns the message of the FatalError that loading raises, or an empty string when the level
  // loads, which then fails the caller's comparison. Other exceptions pass through.
  std::string FatalErrorOf(const std::string& path) {
    try {
      BspMap map;
      map.Load(path.c_str());
    } catch (const FatalError& error) {
      return error.what();
    }
    return "";
  }

  // Shared by all maps a test loads, so its records add up over several loads.
  RecordingTextures m_Factory;
};

TEST(ShaderScriptsTest, StageImagesAreListedInOrderWithoutBuiltInOnes) {
  ShaderScripts scripts;
  // The script mixes in what must not count: braces inside comments, an editor image outside any
  // stage, built-in $ images, a second definition of textures/a/lit, and a last shader that breaks
  // off after "map". For animMap the number is skipped and only the first frame is kept.
  scripts.Parse(
      "// a comment { not a shader }\n"
      "textures/a/lit\n{\n  qer_editorimage textures/a/editor.tga\n  surfaceparm nomarks\n"
      "  { map $lightmap\n rgbGen identity }\n  { map textures/a/lit_base.tga\n"
      "    blendFunc GL_DST_COLOR GL_ZERO }\n  { map textures/a/second.tga }\n}\n"
      "textures/a/anim { { animMap 4 textures/a/frame1.tga textures/a/frame2.tga } }\n"
      "/* textures/a/hidden { { map textures/a/no.tga } } */\n"
      "Textures/A/Clamp { { clampmap \"textures/a/clamped.jpg\" } }\n"
      "textures/a/white { { map $whiteimage } }\n"
      "textures/a/lit { { map textures/a/redefined.tga } }\n"
      "textures/a/broken { { map");
  const struct {
    const char* shader;
    std::vector<std::string> images;  // empty: none
  } cases[] = {{"textures/a/lit", {"textures/a/lit_base.tga", "textures/a/second.tga"}},
               {"TEXTURES/A/LIT", {"textures/a/lit_base.tga", "textures/a/second.tga"}},
               {"textures/a/anim", {"textures/a/frame1.tga"}},
               {"textures/a/clamp", {"textures/a/clamped.jpg"}},
               {"textures/a/hidden", {}},
               {"textures/a/white", {}},
               {"textures/a/broken", {}},
               {"textures/a/editor", {}}};
  for (const auto& c : cases) {
    // The result is null both for an unknown shader and for one that names only built-in images,
    // so a caller cannot tell the two apart.
    const std::vector<std::string>* images = scripts.ImagesOf(c.shader);
    if (c.images.empty()) {
      EXPECT_EQ(images, nullptr) << c.shader;
    } else {
      ASSERT_NE(images, nullptr) << c.shader;
      EXPECT_EQ(*images, c.images) << c.shader;
    }
  }
}

TEST_F(LevelTexturesTest, NamesResolveToImagesThroughScriptsAndInAnyCase) {
  fs::create_directory("scripts");
  std::ofstream("scripts/test.shader")
      << "textures/test/shaded\n{\n  { map $lightmap }\n"
         "  { map textures/pellix/floor_tiles.tga }\n}\n"
         "textures/test/second { { map textures/test/unshipped.tga } { map "
         "textures/pellix/trim_metal.jpg } }\n";
  // Records 0, 2 and 3 lead to one image, 2 by another letter case; 1 and 5 reach theirs through
  // the script; 4 has neither an image nor a shader.
  WriteFile("named.bsp", LevelNaming({"textures/pellix/stone_wall", "textures/test/shaded",
                                      "TEXTURES/Pellix/STONE_WALL", "textures/pellix/stone_wall",
                                      "textures/test/nothing", "textures/test/second"}));
  BspMap map;
  map.Load("named.bsp");
  // The script's .tga stands for the .jpg that exists.
  EXPECT_EQ(map.m_TextureNames[0], "textures/pellix/stone_wall.jpg");
  EXPECT_EQ(map.m_TextureNames[1], "textures/pellix/floor_tiles.jpg");
  // The resolved name takes the spelling of the file, not that of the record.
  EXPECT_EQ(map.m_TextureNames[2], "textures/pellix/stone_wall.jpg");
  // A stage whose image the game lacks gives way to the next.
  EXPECT_EQ(map.m_TextureNames[5], "textures/pellix/trim_metal.jpg");
  EXPECT_TRUE(Logged("Texture Not Found : textures/test/nothing"));
  // No image is called textures/test/shaded, but finding one through the script counts as found.
  EXPECT_FALSE(Logged("Texture Not Found : textures/test/shaded"));
  // One image, one texture, whichever records name it.
  EXPECT_EQ(map.m_Textures[0], map.m_Textures[2]);
  EXPECT_EQ(map.m_Textures[0], map.m_Textures[3]);
  EXPECT_NE(map.m_Textures[0], map.m_Textures[1]);
  std::map<std::string, int> loads;
  for (const std::string& file : m_Factory.m_Loads) {
    // No record names lightmap.bmp, so the rule of one load per image is not applied to it.
    if (file != "lightmap.bmp") ++loads[file];
  }
  for (const auto& [file, count] : loads) EXPECT_EQ(count, 1) << file;
  // Compares bytes as well as names, to show that the resolved file is the one that was loaded.
  EXPECT_EQ(m_Factory.m_Contents[map.m_Textures[1]], ReadBytes("textures/pellix/floor_tiles.jpg"));
}

TEST_F(LevelTexturesTest, TheNumberOfImagesIsBounded) {
  std::vector<std::string> names;
  // All names differ, so none can share an image and 500 go past the bound.
  for (int i = 0; i < 1500; ++i) names.push_back("textures/many/t" + std::to_string(i));
  WriteFile("many.bsp", LevelNaming(names));
  const std::string limitLine =
      "More than 1000 texture images; the rest are drawn with the null texture";
  BspMap map;
  map.Load("many.bsp");
  // There is still one entry per record, so record numbers remain valid indices; only the list of
  // distinct images stops at 1000, and record 1499 gets null.
  ASSERT_EQ(map.m_Textures.size(), 1500u);
  EXPECT_EQ(map.m_TextureImages.size(), 1000u);
  EXPECT_EQ(map.m_Textures[1499], nullptr);
  // One line for the whole load, not one for each of the 500 names left over.
  EXPECT_EQ(TimesLogged(limitLine), 1);
  // Once for each load.
  map.Load("many.bsp");
  EXPECT_EQ(TimesLogged(limitLine), 2);
}

// A .pk3 holding a level, its image in another letter case, a script and an image whose name is
// too short for an extension; a game folder whose later archive replaces an image of the earlier
// one, and whose damaged archive is passed over.
TEST_F(LevelTexturesTest, LevelsAndTexturesComeFromArchives) {
  const std::vector<std::uint8_t> level = LevelNaming(
      {"textures/arch/wall", "textures/arch/shaded", "textures/arch/case", "textures/arch/short"});
  // Two images with different bytes, so that m_Contents can tell which of them was loaded under a
  // given name.
  const std::vector<std::uint8_t> wall = ReadBytes("textures/pellix/stone_wall.jpg");
  const std::vector<std::uint8_t> glass = ReadBytes("textures/pellix/bl_glass.tga");
  WriteZip("test.pk3", {{"maps/inside.bsp", level},
                        {"textures/arch/wall.jpg", wall},
                        {"textures/arch/glass.tga", glass},
                        {"textures/Arch/CASE.JPG", wall},
                        {"abc", glass},
                        {"scripts/arch.shader",
                         Bytes("textures/arch/shaded { { map textures/arch/glass.tga } }\n"
                               "textures/arch/short { { map abc } }")}});
  {
    // This map is destroyed at the end of the block, before its archive is renamed.
    BspMap map;
    map.Load("test.pk3:maps/inside.bsp");
    EXPECT_EQ(map.m_TextureNames[0], "textures/arch/wall.jpg");
    EXPECT_EQ(map.m_TextureNames[1], "textures/arch/glass.tga");
    EXPECT_EQ(map.m_TextureNames[2], "textures/Arch/CASE.JPG");
    // "abc" has three characters, fewer than ".jpg" alone, so code that cuts off an extension must
    // check the length first.
    EXPECT_EQ(map.m_TextureNames[3], "abc");
    EXPECT_EQ(m_Factory.m_Contents[map.m_Textures[0]], wall);
    EXPECT_EQ(m_Factory.m_Contents[map.m_Textures[1]], glass);
    EXPECT_EQ(m_Factory.m_Contents[map.m_Textures[3]], glass);
    EXPECT_TRUE(Logged("Read 2 shaders from 1 shader scripts"));
  }
  EXPECT_FALSE(fs::exists("archive-texture"));

  fs::create_directory("game");
  fs::rename("test.pk3", "game/pak0.pk3");
  // Holds the glass bytes under the wall's name, which makes the replacement visible in
  // m_Contents.
  WriteZip("game/pak1.pk3", {{"textures/arch/wall.jpg", glass}});
  WriteFile("game/pak2.pk3", Bytes("not an archive"));
  g_LevelSource.m_GameFolder = "game";
  BspMap map;
  // Without an archive prefix the level is looked up in the game folder, where only pak0.pk3 has
  // it.
  map.Load("maps/inside.bsp");
  EXPECT_TRUE(Logged("Archive game/pak2.pk3 skipped: it cannot be read: "));
  EXPECT_EQ(m_Factory.m_Contents[map.m_Textures[0]], glass);
  // pak1.pk3 replaces just the one member; the script and the glass image still come from
  // pak0.pk3.
  EXPECT_EQ(map.m_TextureNames[1], "textures/arch/glass.tga");
}

TEST_F(LevelTexturesTest, HostileArchivesAreRefusedWithClearErrors) {
  const std::vector<std::uint8_t> level = GeneratedLevelBytes();
  // The third name enters one folder and climbs two, so it ends above the root even though it
  // starts harmlessly.
  WriteZip("leaving.pk3", {{"../evil.bsp", level},
                           {"/absolute.bsp", level},
                           {"maps/../../up.bsp", level},
                           {"maps/fine.bsp", level}});
  ZipArchive archive;
  std::string error;
  // Bad names do not make the archive fail to open: they are set aside and the remaining member
  // stays usable.
  ASSERT_TRUE(archive.OpenFile("leaving.pk3", error)) << error;
  EXPECT_EQ(archive.Names(), std::vector<std::string>{"maps/fine.bsp"});
  EXPECT_EQ(archive.RefusedNames().size(), 3u);
  // A refused member is reported to the loader as not found; the reason is in the log.
  EXPECT_EQ(FatalErrorOf("leaving.pk3:../evil.bsp"), "BSP file not found leaving.pk3:../evil.bsp");
  EXPECT_TRUE(
      Logged("Archive leaving.pk3: member ../evil.bsp refused, its name leaves the archive"));

  // Claims of 4 GB are refused before anything is inflated or allocated.
  WriteZip("big.pk3", {{"maps/big.bsp", Bytes("small")}});
  std::vector<std::uint8_t> big = ReadBytes("big.pk3");
  // The member really holds 5 bytes. The claim of 4000000000 still fits the 32-bit size field, and
  // the limit it exceeds is 256 MiB.
  ClaimSize(big, 4000000000u);
  WriteFile("big.pk3", big);
  EXPECT_EQ(FatalErrorOf("big.pk3:maps/big.bsp"),
            "BSP file big.pk3:maps/big.bsp cannot be read: member maps/big.bsp claims 4000000000 "
            "bytes, more than the 268435456 allowed");
  // A claim smaller than the member is no way past the check either.
  ClaimSize(big, 2);
  WriteFile("big.pk3", big);
  // The 5 bytes of "small" cannot match a claim of 2, so the load must fail instead of delivering
  // a cut-off level.
  EXPECT_NE(FatalErrorOf("big.pk3:maps/big.bsp").find("does not inflate to its 2 bytes"),
            std::string::npos);

  std::vector<std::uint8_t> truncated = ReadBytes("leaving.pk3");
  // A zip archive keeps its central directory at the end, so the first half alone cannot be
  // opened.
  truncated.resize(truncated.size() / 2);
  WriteFile("truncated.pk3", truncated);
  // rfind from position 0 gives 0 only when the message starts with this text; the rest, the
  // detailed reason, is left open.
  EXPECT_EQ(FatalErrorOf("truncated.pk3:maps/fine.bsp")
                .rfind("Archive truncated.pk3 cannot be read: ", 0),
            0u);
  EXPECT_EQ(
      FatalErrorOf("missing.pk3:maps/fine.bsp").rfind("Archive missing.pk3 cannot be read: ", 0),
      0u);
}

}  // namespace
