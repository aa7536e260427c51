/*
 * Loads a level in a fixed order: clear, read the lumps, validate them, then build textures,
 * lightmaps and faces, and last find start locations and doors. Each step uses what the earlier
 * ones left in the members. Faults that make the file unusable go through Damaged, which does not
 * return.
 */
#include "level/BspMap.h"

#include <cstdarg>
#include <cstdio>

#include "kernel/ByteReader.h"
#include "kernel/Kernel.h"
#include "render/ResourceFactory.h"
#include "render/Texture.h"

BspMap::BspMap() {
  Kernel::LogLine("BSP Map Created");
}

BspMap::~BspMap() {
  Clear();
  Kernel::LogLine("BSP Map Destroyed");
}

void BspMap::Clear() {
  m_Doors.clear();
  m_DoorPointers.clear();
  m_StartLocations.clear();
  m_Entities.clear();
  m_Faces.clear();
  m_FacePointers.clear();
  m_Mesh.Clear();
  m_Textures.clear();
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
  // A fresh tree also drops the plain face and door pointers it had collected.
  m_Tree = BspTree();
  m_TessellatedVertices = 0;
}

bool BspMap::Load(const char* path) {
  Clear();
  m_Path = path;
  std::vector<std::uint8_t> file;
  if (!ReadFileBytes(path, file)) Kernel::Fatal("BSP file not found %s", path);
  Kernel::LogLine("Starting to Load BSP file %s", path);
  ReadLumps(file);
  Kernel::LogLine("BSP File loaded");
  ValidateTree();
  ValidateLeafs();
  ValidateBrushes();
  BuildTree();
  Kernel::LogLine("BSP Tree Created");
  // Comes before the faces, which keep this pointer wherever a texture or lightmap is lacking.
  if (g_ResourceFactory) m_NullTexture = g_ResourceFactory->LoadTexture("null");
  CreateTextures();
  CreateLightmaps();
  CreateFaces();
  FindStartLocations();
  FindDoors();
  return true;
}

void BspMap::Damaged(const char* format, ...) const {
  char reason[768];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(reason, sizeof reason, format, arguments);
  va_end(arguments);
  // Must not return: callers go on as if their check had passed.
  Kernel::Fatal("BSP file %.200s is damaged: %s", m_Path.c_str(), reason);
}
