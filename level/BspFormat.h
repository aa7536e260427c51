#pragma once

// The level file layout (IBSP version 46): the lump table and the records as they are stored.
// Little-endian, all integers signed 32-bit, all floats 32-bit IEEE. Loaders and the level
// generator share this header.

#include <cstddef>
#include <cstdint>

enum BspLump {
  kLumpEntities,
  kLumpTextures,
  kLumpPlanes,
  kLumpNodes,
  kLumpLeafs,
  kLumpLeafFaces,
  kLumpLeafBrushes,
  kLumpModels,
  kLumpBrushes,
  kLumpBrushSides,
  kLumpVertices,
  kLumpMeshVertices,
  kLumpEffects,
  kLumpFaces,
  kLumpLightmaps,
  kLumpLightVolumes,
  kLumpVisibility,
  kLumpCount
};

constexpr int kBspHeaderSize = 8 + kLumpCount * 8;
constexpr int kBspNameLength = 64;
constexpr int kLightmapSize = 128;
constexpr int kLightmapBytes = kLightmapSize * kLightmapSize * 3;

// Bytes per record of each lump; 1 for the entity text, 0 for the visibility lump (its own
// layout).
constexpr int kBspRecordSize[kLumpCount] = {
    1, 72, 16, 36, 48, 4, 4, 40, 12, 8, 44, 4, 72, 104, kLightmapBytes, 8, 0};

enum BspFaceType { kFacePolygon = 1, kFacePatch = 2, kFaceMesh = 3, kFaceBillboard = 4 };

// Bit 0 of a texture's contents: the brushes that wear it stop traces.
constexpr std::int32_t kContentsSolid = 1;

struct BspTextureRecord {
  char m_Name[kBspNameLength];
  std::int32_t m_Flags;
  std::int32_t m_Contents;
};

struct BspPlane {
  float m_Normal[3];
  float m_Distance;
};

// A negative child k is leaf -(k + 1).
struct BspNode {
  std::int32_t m_Plane;
  std::int32_t m_Children[2];
  std::int32_t m_Mins[3];
  std::int32_t m_Maxs[3];
};

struct BspLeaf {
  std::int32_t m_Cluster;
  std::int32_t m_Area;
  std::int32_t m_Mins[3];
  std::int32_t m_Maxs[3];
  std::int32_t m_FirstLeafFace;
  std::int32_t m_LeafFaceCount;
  std::int32_t m_FirstLeafBrush;
  std::int32_t m_LeafBrushCount;
};

struct BspModel {
  float m_Mins[3];
  float m_Maxs[3];
  std::int32_t m_FirstFace;
  std::int32_t m_FaceCount;
  std::int32_t m_FirstBrush;
  std::int32_t m_BrushCount;
};

struct BspBrush {
  std::int32_t m_FirstSide;
  std::int32_t m_SideCount;
  std::int32_t m_Texture;
};

struct BspBrushSide {
  std::int32_t m_Plane;
  std::int32_t m_Texture;
};

struct BspVertex {
  float m_Position[3];
  float m_TexCoord[2];
  float m_LightmapCoord[2];
  float m_Normal[3];
  std::uint8_t m_Color[4];
};

struct BspEffect {
  char m_Name[kBspNameLength];
  std::int32_t m_Brush;
  std::int32_t m_Unknown;
};

struct BspFaceRecord {
  std::int32_t m_Texture;
  std::int32_t m_Effect;
  std::int32_t m_Type;
  std::int32_t m_FirstVertex;
  std::int32_t m_VertexCount;
  std::int32_t m_FirstMeshVertex;
  std::int32_t m_MeshVertexCount;
  std::int32_t m_Lightmap;
  std::int32_t m_LightmapStart[2];
  std::int32_t m_LightmapSize[2];
  float m_LightmapOrigin[3];
  float m_LightmapVectors[2][3];
  float m_Normal[3];
  std::int32_t m_PatchSize[2];
};

struct BspLightVolume {
  std::uint8_t m_Ambient[3];
  std::uint8_t m_Directional[3];
  std::uint8_t m_Direction[2];
};

static_assert(sizeof(BspTextureRecord) == 72 && sizeof(BspPlane) == 16 && sizeof(BspNode) == 36 &&
                  sizeof(BspLeaf) == 48 && sizeof(BspModel) == 40 && sizeof(BspBrush) == 12 &&
                  sizeof(BspBrushSide) == 8 && sizeof(BspVertex) == 44 && sizeof(BspEffect) == 72 &&
                  sizeof(BspFaceRecord) == 104 && sizeof(BspLightVolume) == 8,
              "records must match the file layout");

// Whether records first .. first + count - 1 lie in a lump of `size` records (both non-negative).
inline bool RangeFits(std::int32_t first, std::int32_t count, std::size_t size) {
  return first >= 0 && count >= 0 && std::size_t(first) + std::size_t(count) <= size;
}
