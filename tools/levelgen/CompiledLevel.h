#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/BspFormat.h"

// Every lump of the level, in engine space (y up) until the writer converts it to the file's.
struct CompiledLevel {
  std::string entities;
  std::vector<BspTextureRecord> textures;
  std::vector<BspPlane> planes;
  std::vector<BspNode> nodes;
  std::vector<BspLeaf> leafs;
  std::vector<std::int32_t> leafFaces;
  std::vector<std::int32_t> leafBrushes;
  std::vector<BspModel> models;
  std::vector<BspBrush> brushes;
  std::vector<BspBrushSide> brushSides;
  std::vector<BspVertex> vertices;
  std::vector<std::int32_t> meshVertices;
  std::vector<BspEffect> effects;
  std::vector<BspFaceRecord> faces;
  std::vector<std::uint8_t> lightmaps;
  std::vector<BspLightVolume> lightVolumes;
  std::int32_t clusterCount = 0;
  std::int32_t bytesPerCluster = 0;
  std::vector<std::uint8_t> visibility;
};
