#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "level/BspFace.h"
#include "level/BspFormat.h"
#include "level/BspTree.h"
#include "level/Door.h"
#include "level/Entity.h"
#include "level/GameFiles.h"
#include "level/ShaderScripts.h"
#include "level/TextureKind.h"
#include "level/TraceResult.h"
#include "render/IndexedVertexArray.h"

class Camera;
class MeshGeometry;
class Texture;
class ByteReader;

// A level in the IBSP (version 46) format: its textures, lightmaps, faces, tree, visibility,
// brushes and entities, converted to the engine's y-up space.
//
// Files are untrusted: every lump, count and index is checked. A file that cannot be used ends
// with a fatal error naming the file and the fault; a single bad record is skipped with a log
// line. Without a renderer (tools, tests, the benchmark) the map keeps its geometry and makes no
// textures or buffers.
class BspMap {
 public:
  BspMap();
  BspMap(const BspMap&) = delete;
  BspMap& operator=(const BspMap&) = delete;
  ~BspMap();

  // A level file, or "ARCHIVE.pk3:maps/NAME.bsp"; textures and shader scripts come from the
  // working directory, the game folder of g_LevelSource and the level's archive, in that order of
  // precedence from the lowest.
  bool Load(const char* path);

  // Parses the entity text through a temporary file and fills m_Entities.
  void LoadEntities(const std::string& text);
  void FindStartLocations();
  void FindDoors();
  // Makes the doors' brushes solid where the doors are drawn.
  void PlaceDoorBrushes();
  // Makes the solid patches' drawn triangles solid for the trace.
  void BuildPatchFacets();

  int FindLeaf(const Vector3& point) const { return m_Tree.FindLeaf(point); }
  // The caller has applied the camera and updated the frustum.
  void Draw(const Camera& camera);
  TraceResult Trace(const Vector3& start, const Vector3& end, float radius) {
    return m_Tree.Trace(start, end, radius);
  }
  // The polygons and curved patches that are drawn (the level's and its doors', where the doors
  // are drawn) as triangles of a static mesh, then builds it.
  void AddPolygonsToMesh(MeshGeometry& mesh) const;

  std::vector<BspTextureRecord> m_TextureRecords;
  std::vector<BspModel> m_Models;
  std::vector<BspVertex> m_FileVertices;
  std::vector<std::int32_t> m_MeshVertices;
  std::vector<BspEffect> m_Effects;
  std::vector<BspFaceRecord> m_FaceRecords;
  std::vector<std::uint8_t> m_LightmapPixels;  // brightened, kLightmapBytes per lightmap
  int m_LightmapCount = 0;
  std::vector<BspLightVolume> m_LightVolumes;
  BspTree m_Tree;

  std::vector<std::string> m_TextureNames;  // resolved file names
  std::vector<TextureKind> m_TextureKinds;
  std::vector<Texture*> m_Textures;  // one per texture record, shared; null for none
  std::vector<std::unique_ptr<Texture>> m_TextureImages;  // each image file loaded once
  std::vector<std::unique_ptr<Texture>> m_LightmapTextures;
  std::unique_ptr<Texture> m_NullTexture;
  IndexedVertexArray m_Mesh;
  // One per face record; null for a face that was skipped or came after an unknown type.
  std::vector<std::unique_ptr<BspFace>> m_Faces;
  std::vector<BspFace*> m_FacePointers;

  std::vector<Entity> m_Entities;
  std::vector<Vector3> m_StartLocations;
  std::vector<float> m_StartYaws;  // the camera yaw of each start location
  std::vector<std::unique_ptr<Door>> m_Doors;
  std::vector<Door*> m_DoorPointers;

 private:
  void Clear();
  void ReadLumps(const std::vector<std::uint8_t>& file);
  void ValidateTree();
  void ValidateLeafs();
  void ValidateBrushes();
  void BuildTree();
  void OpenLevelFile(const std::string& path, std::vector<std::uint8_t>& file);
  void CreateTextures();
  void LoadShaderScripts();
  bool FindImage(const std::string& base, bool ignoringCase, GameFiles::Found& found) const;
  bool ResolveTexture(const std::string& path, GameFiles::Found& found) const;
  // The texture of an image file, loaded on its first use; `key` names the file.
  Texture* LoadSharedTexture(const std::string& key, const GameFiles::Found* found,
                             const std::string& path);
  void CreateLightmaps();
  void CreateFaces();
  bool CreateFace(int index, BspFace& face);
  bool TessellatePatch(int index, const BspFaceRecord& record, BspFace& face);
  Texture* LightmapOf(int index) const;
  [[noreturn]] void Damaged(const char* format, ...) const __attribute__((format(printf, 2, 3)));

  std::string m_Path;
  GameFiles m_Files;
  ShaderScripts m_Shaders;
  std::map<std::string, Texture*> m_TexturesByFile;
  bool m_ImageLimitLogged = false;  // the line saying images were refused, once a load
  std::size_t m_TessellatedVertices = 0;
};
