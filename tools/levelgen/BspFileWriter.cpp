/*
 * Serialises a compiled level into one byte buffer. WriteBspFile converts its own copy of the
 * level to file axes, turns the tables into raw bytes, then writes the header, the offsets and
 * lengths, and the lumps. The offsets are written before the lumps, so both loops must visit them
 * in the same order and round sizes alike.
 */
#include "tools/levelgen/BspFileWriter.h"

#include <cstring>
#include <utility>

#include "kernel/ByteWriter.h"

namespace {

template <typename T>
void SwapYZ(T* xyz) {
  std::swap(xyz[1], xyz[2]);
}

// Points and normals are swapped alike, which leaves their dot products and so the plane distances
// unchanged. The entity text is skipped because MakeEntityText already writes origins in file
// order. A second call would undo the first.
void ToFileSpace(CompiledLevel& level) {
  for (BspPlane& plane : level.planes) SwapYZ(plane.m_Normal);
  for (BspNode& node : level.nodes) {
    SwapYZ(node.m_Mins);
    SwapYZ(node.m_Maxs);
  }
  for (BspLeaf& leaf : level.leafs) {
    SwapYZ(leaf.m_Mins);
    SwapYZ(leaf.m_Maxs);
  }
  for (BspModel& model : level.models) {
    SwapYZ(model.m_Mins);
    SwapYZ(model.m_Maxs);
  }
  for (BspVertex& vertex : level.vertices) {
    SwapYZ(vertex.m_Position);
    SwapYZ(vertex.m_Normal);
    vertex.m_TexCoord[1] = -vertex.m_TexCoord[1];
  }
  for (BspFaceRecord& face : level.faces) {
    SwapYZ(face.m_LightmapOrigin);
    SwapYZ(face.m_LightmapVectors[0]);
    SwapYZ(face.m_LightmapVectors[1]);
    SwapYZ(face.m_Normal);
  }
}

template <typename Record>
std::vector<std::uint8_t> Bytes(const std::vector<Record>& records) {
  std::vector<std::uint8_t> bytes(records.size() * sizeof(Record));
  // This is a raw copy, so each record type's memory layout must be exactly the file's. The test
  // avoids handing memcpy the null pointer an empty vector may return.
  if (!bytes.empty()) std::memcpy(bytes.data(), records.data(), bytes.size());
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> WriteBspFile(CompiledLevel level) {
  ToFileSpace(level);
  std::vector<std::uint8_t> entities(level.entities.begin(), level.entities.end());
  entities.push_back(0);
  std::vector<std::uint8_t> visibility;
  AppendU32(visibility, std::uint32_t(level.clusterCount));
  AppendU32(visibility, std::uint32_t(level.bytesPerCluster));
  visibility.insert(visibility.end(), level.visibility.begin(), level.visibility.end());
  // A lump's place in this array is its number in the file, so the order is fixed.
  const std::vector<std::uint8_t> lumps[kLumpCount] = {entities,
                                                       Bytes(level.textures),
                                                       Bytes(level.planes),
                                                       Bytes(level.nodes),
                                                       Bytes(level.leafs),
                                                       Bytes(level.leafFaces),
                                                       Bytes(level.leafBrushes),
                                                       Bytes(level.models),
                                                       Bytes(level.brushes),
                                                       Bytes(level.brushSides),
                                                       Bytes(level.vertices),
                                                       Bytes(level.meshVertices),
                                                       Bytes(level.effects),
                                                       Bytes(level.faces),
                                                       level.lightmaps,
                                                       Bytes(level.lightVolumes),
                                                       visibility};
  std::vector<std::uint8_t> file = {'I', 'B', 'S', 'P'};
  AppendU32(file, 46);
  // Lumps start right after the table, so this must equal the 8 bytes of magic and version plus 8
  // for each lump.
  std::size_t offset = kBspHeaderSize;
  for (const auto& lump : lumps) {
    AppendU32(file, std::uint32_t(offset));
    AppendU32(file, std::uint32_t(lump.size()));
    // The table holds the true length while the offset skips the padding: a lump of 5 bytes
    // advances it by 8.
    offset += (lump.size() + 3) / 4 * 4;
  }
  for (const auto& lump : lumps) {
    file.insert(file.end(), lump.begin(), lump.end());
    file.resize((file.size() + 3) / 4 * 4, 0);
  }
  return file;
}
