// The level's textures (names from the file, resolved to image files) and its lightmaps.

#include <cstring>
#include <filesystem>

#include "kernel/Kernel.h"
#include "level/BspMap.h"
#include "level/LightmapBrightening.h"
#include "level/TemporaryFile.h"
#include "render/ImageFiles.h"
#include "render/ResourceFactory.h"
#include "render/Texture.h"

namespace {

// With an error code the query returns false where it would otherwise throw.
bool IsFile(const std::string& name) {
  std::error_code error;
  return std::filesystem::is_regular_file(name, error);
}

// Names come from the file: only relative paths that stay below the working directory become
// file names. Windows separators are read as folders.
bool ToSafeRelativePath(const std::string& name, std::string& path) {
  path = name;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  // Tested after the separators are converted, so a leading backslash counts too. The colon rules
  // out drive letters.
  if (path.empty() || path[0] == '/' || path.find(':') != std::string::npos) return false;
  std::size_t start = 0;
  // Compares whole parts between slashes: "a/../b" is refused, "a..b" passes. The last part ends
  // at path.size(), which puts start one past it and stops the loop.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (path.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

// Adds one entry per record to all three lists, even for rejected or missing files, so that a
// texture number indexes each of them.
void BspMap::CreateTextures() {
  Kernel::LogLine("creating m_Textures..");
  for (const BspTextureRecord& record : m_TextureRecords) {
    // A name that fills all 64 bytes has no terminator.
    const std::string name(record.m_Name, strnlen(record.m_Name, kBspNameLength));
    std::string path;
    if (!ToSafeRelativePath(name, path)) {
      Kernel::LogLine("Texture name rejected, it leaves the working directory : %s", name.c_str());
      m_TextureNames.push_back(name);
      m_TextureKinds.push_back(TextureKindOf(name));
      m_Textures.push_back(nullptr);
      continue;
    }
    // A .jpg wins over a .tga of the same name. With neither, the path goes on without an
    // extension.
    if (IsFile(path + ".jpg")) {
      path += ".jpg";
    } else if (IsFile(path + ".tga")) {
      path += ".tga";
    } else {
      Kernel::LogLine("Texture Not Found : %s", name.c_str());
    }
    m_TextureNames.push_back(path);
    m_TextureKinds.push_back(TextureKindOf(path));
    m_Textures.push_back(g_ResourceFactory ? g_ResourceFactory->LoadTexture(path.c_str())
                                           : nullptr);
  }
}

// Brightens m_LightmapPixels in place, so a second run on the same pixels would brighten them
// twice. This happens without a renderer as well; only the textures are left out.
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
    TemporaryFile file("lightmap.bmp");
    WriteBmp(image, file.Name());
    file.RequireWritten();
    m_LightmapTextures.push_back(g_ResourceFactory->LoadTexture(file.Name()));
  }
}

// Without a renderer the list is empty and m_NullTexture is unset, so the result is a null
// pointer.
Texture* BspMap::LightmapOf(int index) const {
  if (index < 0 || std::size_t(index) >= m_LightmapTextures.size()) return m_NullTexture.get();
  return m_LightmapTextures[index].get();
}
