/*
 * Runs the loading of a level from start to end and releases what an earlier load left. Load finds
 * the file's bytes on disk or in an archive, has them copied into records, checks and repairs
 * those records, and only then builds textures, faces, patch solids and doors from them. The file
 * sources set up while opening the level stay in m_Files, because the texture search uses them
 * later. Failures to open, read or accept the file go to Kernel::Fatal rather than back to the
 * caller.
 */
#include "level/BspMap.h"

#include <cstdarg>
#include <cstdio>

#include "kernel/ByteReader.h"
#include "kernel/Kernel.h"
#include "level/LevelSource.h"
#include "render/ResourceFactory.h"
#include "render/Texture.h"

namespace {

// The largest levels of real games have a few tens of megabytes.
constexpr std::uint64_t kMaxLevelFileBytes = std::uint64_t{256} << 20;

}  // namespace

BspMap::BspMap() {
  Kernel::LogLine("BSP Map Created");
}

BspMap::~BspMap() {
  Clear();
  Kernel::LogLine("BSP Map Destroyed");
}

// Plain pointers in m_Textures and m_TexturesByFile go before m_TextureImages, which owns the
// textures they point to. m_Path, m_Files and m_Shaders are not reset here; the load replaces
// them.
void BspMap::Clear() {
  m_Doors.clear();
  m_DoorPointers.clear();
  m_StartLocations.clear();
  m_StartYaws.clear();
  m_Entities.clear();
  m_Faces.clear();
  m_FacePointers.clear();
  m_Mesh.Clear();
  m_Textures.clear();
  m_TexturesByFile.clear();
  m_ImageLimitLogged = false;
  m_TextureImages.clear();
  m_LightmapTextures.clear();
  m_NullTexture.reset();
  m_TextureNames.clear();
  m_TextureKinds.clear();
  m_TextureRecords.clear();
  m_Models.clear();
  m_FileVertices.clear();
  m_MeshVertices.clear();
  m_Effects.clear();
  m_FaceRecords.clear();
  m_LightmapPixels.clear();
  m_LightmapCount = 0;
  m_LightVolumes.clear();
  m_Tree = BspTree();
  m_TessellatedVertices = 0;
}

// The order matters: the checks need all lumps in place, and BuildPatchFacets reads the faces and
// mesh indices, so it follows CreateFaces. The result is true whenever the call returns.
bool BspMap::Load(const char* path) {
  Clear();
  m_Path = path;
  std::vector<std::uint8_t> file;
  OpenLevelFile(path, file);
  Kernel::LogLine("Starting to Load BSP file %s", path);
  ReadLumps(file);
  Kernel::LogLine("BSP File loaded");
  ValidateTree();
  ValidateLeafs();
  ValidateBrushes();
  BuildTree();
  Kernel::LogLine("BSP Tree Created");
  if (g_ResourceFactory) m_NullTexture = g_ResourceFactory->LoadTexture("null");
  CreateTextures();
  CreateLightmaps();
  CreateFaces();
  BuildPatchFacets();
  FindStartLocations();
  FindDoors();
  PlaceDoorBrushes();
  return true;
}

// A plain path is tried on disk first and then searched for in m_Files; for an archive path the
// archive joins the sources and the member name is searched for.
void BspMap::OpenLevelFile(const std::string& path, std::vector<std::uint8_t>& file) {
  m_Files = GameFiles();
  m_Files.AddFolder("");
  if (!g_LevelSource.m_GameFolder.empty()) m_Files.AddGameFolder(g_LevelSource.m_GameFolder);
  std::string archive, member;
  const bool inArchive = SplitArchivePath(path, archive, member);
  if (inArchive) m_Files.AddArchive(archive);
  if (!inArchive && ReadFileBytes(path, file)) return;
  // A plain name not in the working directory may be in the game's archives.
  GameFiles::Found found;
  if (!m_Files.Find(inArchive ? member : path, found)) {
    Kernel::Fatal("BSP file not found %s", path.c_str());
  }
  std::string error;
  if (!m_Files.Read(found, kMaxLevelFileBytes, file, error)) {
    Kernel::Fatal("BSP file %.300s cannot be read: %.300s", path.c_str(), error.c_str());
  }
}

// Needs m_Path, which Load sets before reading anything. A reason longer than 767 characters is
// cut off by vsnprintf.
void BspMap::Damaged(const char* format, ...) const {
  char reason[768];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(reason, sizeof reason, format, arguments);
  va_end(arguments);
  Kernel::Fatal("BSP file %.200s is damaged: %s", m_Path.c_str(), reason);
}
