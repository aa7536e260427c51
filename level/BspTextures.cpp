// The level's textures (names from the file, resolved to image files directly, through the shader
// scripts, or in any letter case) and its lightmaps.

#include <cstring>

#include "kernel/Kernel.h"
#include "level/BspMap.h"
#include "level/LetterCase.h"
#include "level/LightmapBrightening.h"
#include "level/SafeRelativePath.h"
#include "level/TemporaryFile.h"
#include "render/ImageFiles.h"
#include "render/ResourceFactory.h"
#include "render/Texture.h"

namespace {

// Distinct images a level may load; beyond them faces get the "null" texture. Real levels use a
// few hundred.
constexpr std::size_t kMaxTextureImages = 1000;
// Equals 33,554,432 bytes; passed as the limit when an image is read out of an archive.
constexpr std::uint64_t kMaxImageBytes = std::uint64_t{32} << 20;
constexpr std::uint64_t kMaxScriptBytes = std::uint64_t{4} << 20;

// Lets a name with one extension match an image stored with the other: "textures/a.TGA" becomes
// "textures/a", to which FindImage adds each extension in turn. A name that is nothing but an
// extension is left whole, as are names with other endings.
std::string WithoutImageExtension(const std::string& name) {
  for (const char* extension : {".jpg", ".tga"}) {
    if (name.size() > 4 && EndsWithIgnoringCase(name, extension)) {
      return name.substr(0, name.size() - 4);
    }
  }
  return name;
}

}  // namespace

// A .jpg wins over a .tga of the same base name, whichever source holds them.
bool BspMap::FindImage(const std::string& base, bool ignoringCase, GameFiles::Found& found) const {
  for (const char* extension : {".jpg", ".tga"}) {
    const std::string name = base + extension;
    if (ignoringCase ? m_Files.FindIgnoringCase(name, found) : m_Files.Find(name, found)) {
      return true;
    }
  }
  return false;
}

// Tries an exact file name, then the images of a shader script with that name, then the name in
// any letter case. The loosest match comes last so that it cannot hide a script.
bool BspMap::ResolveTexture(const std::string& path, GameFiles::Found& found) const {
  if (FindImage(path, false, found)) return true;
  // The first stage whose image the game has; scripts name images that are not shipped.
  if (const std::vector<std::string>* images = m_Shaders.ImagesOf(path)) {
    for (const std::string& image : *images) {
      const std::string base = WithoutImageExtension(image);
      // All four attempts are made for one image before the next is considered, so a match in
      // another letter case for the first image beats an exact match for the second.
      if (m_Files.Find(image, found) || FindImage(base, false, found) ||
          m_Files.FindIgnoringCase(image, found) || FindImage(base, true, found)) {
        return true;
      }
    }
  }
  return FindImage(path, true, found);
}

// Starts from an empty set, so shaders of an earlier level do not carry over. A script that cannot
// be read is logged and left out without ending the load.
void BspMap::LoadShaderScripts() {
  m_Shaders = ShaderScripts();
  const std::vector<GameFiles::Found> scripts = m_Files.List("scripts", ".shader");
  for (const GameFiles::Found& script : scripts) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!m_Files.Read(script, kMaxScriptBytes, bytes, error)) {
      Kernel::LogLine("Shader script %s skipped: %s", script.m_Name.c_str(), error.c_str());
      continue;
    }
    m_Shaders.Parse(std::string(bytes.begin(), bytes.end()));
  }
  if (!scripts.empty()) {
    Kernel::LogLine("Read %d shaders from %d shader scripts", int(m_Shaders.Count()),
                    int(scripts.size()));
  }
}

// Returns a plain pointer that the map owns, or null. A null `found` means that no file was
// resolved, and `path` then goes straight to the loader.
Texture* BspMap::LoadSharedTexture(const std::string& key, const GameFiles::Found* found,
                                   const std::string& path) {
  const auto known = m_TexturesByFile.find(key);
  if (known != m_TexturesByFile.end()) return known->second;
  if (!g_ResourceFactory) return nullptr;
  // Counts loaded images, not requests. The lookup comes first, so images loaded before the limit
  // was reached are still shared after it.
  if (m_TextureImages.size() >= kMaxTextureImages) {
    if (!m_ImageLimitLogged) {
      Kernel::LogLine("More than %zu texture images; the rest are drawn with the null texture",
                      kMaxTextureImages);
      m_ImageLimitLogged = true;
    }
    // Remembering the null makes later requests for this key end at the lookup.
    m_TexturesByFile[key] = nullptr;
    return nullptr;
  }
  std::unique_ptr<Texture> texture;
  const std::string direct = found ? m_Files.FolderPath(*found) : path;
  if (!direct.empty()) {
    texture = g_ResourceFactory->LoadTexture(direct.c_str());
  } else {
    // Inside an archive: the loaders read files, so the image passes through a temporary one.
    // They tell the kind of image by its bytes, so the file's name owes nothing to the member's.
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (m_Files.Read(*found, kMaxImageBytes, bytes, error)) {
      TemporaryFile file("archive-texture");
      if (std::FILE* out = std::fopen(file.Name(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        // Closing flushes the buffered bytes, so it must come before the file is checked and
        // loaded.
        std::fclose(out);
      }
      file.RequireWritten();
      texture = g_ResourceFactory->LoadTexture(file.Name());
    } else {
      Kernel::LogLine("Texture %s skipped: %s", found->m_Name.c_str(), error.c_str());
    }
  }
  // Taken before the move empties `texture`. The pointer stays valid when m_TextureImages grows,
  // because only the owning pointers move.
  Texture* shared = texture.get();
  if (texture) m_TextureImages.push_back(std::move(texture));
  // A failed load is stored as null too, so the same file is not tried again for another record.
  m_TexturesByFile[key] = shared;
  return shared;
}

// Each record adds exactly one entry to m_TextureNames, m_TextureKinds and m_Textures, even when
// its name is rejected, so a texture index from the file works for all three.
void BspMap::CreateTextures() {
  Kernel::LogLine("creating m_Textures..");
  LoadShaderScripts();
  for (const BspTextureRecord& record : m_TextureRecords) {
    // A name may fill the whole field without a terminating zero, so its length is bounded.
    const std::string name(record.m_Name, strnlen(record.m_Name, kBspNameLength));
    std::string path;
    if (!ToSafeRelativePath(name, path)) {
      Kernel::LogLine("Texture name rejected, it leaves the working directory : %s", name.c_str());
      m_TextureNames.push_back(name);
      m_TextureKinds.push_back(TextureKindOf(name));
      m_Textures.push_back(nullptr);
      continue;
    }
    GameFiles::Found found;
    Texture* texture = nullptr;
    if (ResolveTexture(path, found)) {
      m_TextureNames.push_back(found.m_Name);
      // The source number keeps files of the same name in different sources apart, as in
      // "2:textures/a.jpg", while level names that resolve to one file share its texture.
      texture = LoadSharedTexture(std::to_string(found.m_Source) + ":" + found.m_Name, &found,
                                  found.m_Name);
    } else {
      Kernel::LogLine("Texture Not Found : %s", name.c_str());
      m_TextureNames.push_back(path);
      texture = LoadSharedTexture("missing:" + path, nullptr, path);
    }
    // The kind comes from the level's own name for the texture, not from the image file it
    // resolved to.
    m_TextureKinds.push_back(TextureKindOf(path));
    m_Textures.push_back(texture);
  }
}

// Brightens m_LightmapPixels in place, with or without a renderer, so it must run once per load; a
// second run would brighten the pixels again.
void BspMap::CreateLightmaps() {
  Kernel::LogLine("Creating light maps...");
  for (int i = 0; i < m_LightmapCount; ++i) {
    std::uint8_t* pixels = m_LightmapPixels.data() + std::size_t(i) * kLightmapBytes;
    for (int p = 0; p < kLightmapSize * kLightmapSize; ++p) BrightenLightmapPixel(pixels + p * 3);
    if (!g_ResourceFactory) continue;
    Image image;
    image.m_Width = image.m_Height = kLightmapSize;
    image.m_Components = 3;
    image.m_Pixels.assign(pixels, pixels + kLightmapBytes);
    // The loader takes a file name, so the pixels pass through a temporary bitmap.
    TemporaryFile file("lightmap.bmp");
    WriteBmp(image, file.Name());
    file.RequireWritten();
    m_LightmapTextures.push_back(g_ResourceFactory->LoadTexture(file.Name()));
  }
}

// Faces without a lightmap, and indices past the last one, get the null texture. Without a
// renderer that is a null pointer.
Texture* BspMap::LightmapOf(int index) const {
  if (index < 0 || std::size_t(index) >= m_LightmapTextures.size()) return m_NullTexture.get();
  return m_LightmapTextures[index].get();
}
