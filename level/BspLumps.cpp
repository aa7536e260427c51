// Reading the lumps of a level file, with the conversion to y-up space and the checks that make
// every later index into another lump safe.

#include <algorithm>
#include <cstring>

#include "kernel/ByteReader.h"
#include "kernel/Kernel.h"
#include "level/BspMap.h"

// Records go from the file into memory by memcpy with no byte swapping, so the host must share the
// little-endian order of the level format.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "records are copied as stored");

namespace {

// Deeper trees than this come from no compiler; the trace recurses once per level.
constexpr int kMaxTreeDepth = 4096;

// Both values are in bytes, the offset counted from the start of the file. ReadLumps checks them
// against the file size before CopyRecords uses them.
struct LumpEntry {
  std::int32_t offset;
  std::int32_t length;
};

// The record count is the length divided by the record size, rounded down, so a partial record at
// the end is dropped: 10 bytes of 4-byte indices give 2 entries. Copying, rather than pointing
// into the file, also means that the lump's offset needs no alignment.
template <typename Record>
std::vector<Record> CopyRecords(const std::vector<std::uint8_t>& file, const LumpEntry& lump) {
  std::vector<Record> records(std::size_t(lump.length) / sizeof(Record));
  // An empty vector may return a null data(), which memcpy must not be given even for zero bytes.
  if (!records.empty())
    std::memcpy(records.data(), file.data() + lump.offset, records.size() * sizeof(Record));
  return records;
}

// Turns a z-up vector into a y-up one: (1, 2, 3) becomes (1, 3, 2). Swapping two axes mirrors
// space, so the winding of triangles is reversed too.
template <typename T>
void SwapYZ(T* xyz) {
  std::swap(xyz[1], xyz[2]);
}

}  // namespace

// The whole lump directory is checked first, so the copies after it need no bounds checks of their
// own. Indices inside the records are still raw when this returns; the Validate methods must run
// before the tree is walked.
void BspMap::ReadLumps(const std::vector<std::uint8_t>& file) {
  ByteReader reader(file);
  // The directory loop ignores the results of its reads, so it depends on the full header being
  // present.
  if (file.size() < std::size_t(kBspHeaderSize)) {
    Damaged("the header needs %d bytes, the file has %zu", kBspHeaderSize, file.size());
  }
  reader.Skip(8);  // magic and version are not checked
  LumpEntry lumps[kLumpCount];
  for (int i = 0; i < kLumpCount; ++i) {
    reader.ReadS32(lumps[i].offset);
    reader.ReadS32(lumps[i].length);
    // Negative values are refused first, because the cast would turn them into huge ones. The sum
    // is taken in std::size_t, where two non-negative 32-bit values cannot overflow.
    if (lumps[i].offset < 0 || lumps[i].length < 0 ||
        std::size_t(lumps[i].offset) + std::size_t(lumps[i].length) > file.size()) {
      Damaged("lump %d (offset %d, length %d) lies outside the file of %zu bytes", i,
              lumps[i].offset, lumps[i].length, file.size());
    }
  }

  const char* text = reinterpret_cast<const char*>(file.data()) + lumps[kLumpEntities].offset;
  // The text ends at the first zero byte or at the end of the lump, whichever comes first, so the
  // lump needs no terminator.
  LoadEntities(std::string(text, strnlen(text, std::size_t(lumps[kLumpEntities].length))));

  m_TextureRecords = CopyRecords<BspTextureRecord>(file, lumps[kLumpTextures]);
  Kernel::LogLine("Number of m_Textures %d", int(m_TextureRecords.size()));
  m_Tree.m_Planes = CopyRecords<BspPlane>(file, lumps[kLumpPlanes]);
  // The plane distance stays as stored: a dot product does not change when both of its vectors
  // have the same axes swapped.
  for (BspPlane& plane : m_Tree.m_Planes) SwapYZ(plane.m_Normal);
  Kernel::LogLine("Number of planes %d", int(m_Tree.m_Planes.size()));
  m_Tree.m_Nodes = CopyRecords<BspNode>(file, lumps[kLumpNodes]);
  Kernel::LogLine("Number of nodes %d", int(m_Tree.m_Nodes.size()));
  m_Tree.m_Leafs = CopyRecords<BspLeaf>(file, lumps[kLumpLeafs]);
  for (BspLeaf& leaf : m_Tree.m_Leafs) {
    SwapYZ(leaf.m_Mins);
    SwapYZ(leaf.m_Maxs);
  }
  Kernel::LogLine("Number of leafs %d", int(m_Tree.m_Leafs.size()));
  m_Tree.m_LeafFaces = CopyRecords<std::int32_t>(file, lumps[kLumpLeafFaces]);
  Kernel::LogLine("Number of leaf faces %d", int(m_Tree.m_LeafFaces.size()));
  m_Tree.m_LeafBrushes = CopyRecords<std::int32_t>(file, lumps[kLumpLeafBrushes]);
  Kernel::LogLine("Number of leaf brushes %d", int(m_Tree.m_LeafBrushes.size()));
  m_Models = CopyRecords<BspModel>(file, lumps[kLumpModels]);
  for (BspModel& model : m_Models) {
    SwapYZ(model.m_Mins);
    SwapYZ(model.m_Maxs);
  }
  Kernel::LogLine("Number of models %d", int(m_Models.size()));
  m_Tree.m_Brushes = CopyRecords<BspBrush>(file, lumps[kLumpBrushes]);
  Kernel::LogLine("Number of brushes %d", int(m_Tree.m_Brushes.size()));
  m_Tree.m_BrushSides = CopyRecords<BspBrushSide>(file, lumps[kLumpBrushSides]);
  Kernel::LogLine("Number of brush sides %d", int(m_Tree.m_BrushSides.size()));
  m_FileVertices = CopyRecords<BspVertex>(file, lumps[kLumpVertices]);
  for (BspVertex& vertex : m_FileVertices) {
    SwapYZ(vertex.m_Position);
    vertex.m_TexCoord[1] = -vertex.m_TexCoord[1];
  }
  Kernel::LogLine("Number of vertexes %d", int(m_FileVertices.size()));
  m_MeshVertices = CopyRecords<std::int32_t>(file, lumps[kLumpMeshVertices]);
  Kernel::LogLine("Number of mesh vertexes %d", int(m_MeshVertices.size()));
  m_Effects = CopyRecords<BspEffect>(file, lumps[kLumpEffects]);
  Kernel::LogLine("Number of Shaders %d", int(m_Effects.size()));
  m_FaceRecords = CopyRecords<BspFaceRecord>(file, lumps[kLumpFaces]);
  Kernel::LogLine("Number of faces %d", int(m_FaceRecords.size()));
  // Rounded down like the record counts, so the range copied next holds whole lightmaps and stays
  // within the lump.
  m_LightmapCount = lumps[kLumpLightmaps].length / kLightmapBytes;
  m_LightmapPixels.assign(
      file.begin() + lumps[kLumpLightmaps].offset,
      file.begin() + lumps[kLumpLightmaps].offset + std::size_t(m_LightmapCount) * kLightmapBytes);
  Kernel::LogLine("Number of light maps %d", m_LightmapCount);
  m_LightVolumes = CopyRecords<BspLightVolume>(file, lumps[kLumpLightVolumes]);
  Kernel::LogLine("Number of light volumes %d", int(m_LightVolumes.size()));

  const LumpEntry& vis = lumps[kLumpVisibility];
  // Without this lump m_Visibility stays empty, and ClusterVisible then reports everything as
  // visible.
  if (vis.length > 0) {
    ByteReader visReader(file.data() + vis.offset, std::size_t(vis.length));
    std::int32_t count = 0;
    std::int32_t bytes = 0;
    // The two header values must be read before they are compared. Once neither is negative, their
    // product is below 2^62 and cannot wrap in a 64-bit std::size_t.
    if (!visReader.ReadS32(count) || !visReader.ReadS32(bytes) || count < 0 || bytes < 0 ||
        std::size_t(count) * std::size_t(bytes) > visReader.Remaining()) {
      Damaged("the visibility lump of %d bytes cannot hold %d vectors of %d bytes", vis.length,
              count, bytes);
    }
    const std::uint8_t* vectors = visReader.Take(std::size_t(count) * std::size_t(bytes));
    m_Tree.m_Visibility.assign(vectors, vectors + std::size_t(count) * std::size_t(bytes));
    m_Tree.m_ClusterCount = count;
    m_Tree.m_BytesPerCluster = bytes;
  }
  Kernel::LogLine("Number of clusters %d  each is %d bytes", m_Tree.m_ClusterCount,
                  m_Tree.m_BytesPerCluster);
}

// FindLeaf and CheckNode follow plane and child indices without testing them, so a bad one here
// ends the load instead of being repaired.
void BspMap::ValidateTree() {
  const std::vector<BspNode>& nodes = m_Tree.m_Nodes;
  if (nodes.empty() || m_Tree.m_Leafs.empty()) {
    Damaged("it has %zu nodes and %zu leaves; at least one of each is needed", nodes.size(),
            m_Tree.m_Leafs.size());
  }
  // Longest path from the root to each node. Children have higher indices than their parents, so
  // depth[i] is final by the time node i is visited.
  std::vector<int> depth(nodes.size(), 0);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const BspNode& node = nodes[i];
    if (node.m_Plane < 0 || std::size_t(node.m_Plane) >= m_Tree.m_Planes.size()) {
      Damaged("node %zu uses plane %d of %zu", i, node.m_Plane, m_Tree.m_Planes.size());
    }
    for (std::int32_t child : node.m_Children) {
      if (child < 0) {
        // A negative child names a leaf: -1 is leaf 0 and -5 is leaf 4.
        const std::int64_t leaf = -(std::int64_t(child) + 1);
        if (leaf >= std::int64_t(m_Tree.m_Leafs.size())) {
          Damaged("node %zu names leaf %lld of %zu", i, static_cast<long long>(leaf),
                  m_Tree.m_Leafs.size());
        }
        continue;
      }
      // Compilers store children after their parents; anything else could loop for ever.
      if (std::size_t(child) <= i || std::size_t(child) >= nodes.size()) {
        Damaged("node %zu names node %d as its child", i, child);
      }
      depth[child] = std::max(depth[child], depth[i] + 1);
      if (depth[child] > kMaxTreeDepth) Damaged("the tree is deeper than %d nodes", kMaxTreeDepth);
    }
  }
}

// Unlike ValidateTree this repairs the data: a bad range becomes empty, a bad cluster becomes -1
// and a bad list entry becomes -1, so the rest of the level stays usable.
void BspMap::ValidateLeafs() {
  const bool hasVisibility = !m_Tree.m_Visibility.empty();
  for (std::size_t i = 0; i < m_Tree.m_Leafs.size(); ++i) {
    BspLeaf& leaf = m_Tree.m_Leafs[i];
    if (!RangeFits(leaf.m_FirstLeafFace, leaf.m_LeafFaceCount, m_Tree.m_LeafFaces.size())) {
      Kernel::LogLine("Leaf %zu lists faces outside the leaf face lump; it keeps none", i);
      leaf.m_FirstLeafFace = leaf.m_LeafFaceCount = 0;
    }
    if (!RangeFits(leaf.m_FirstLeafBrush, leaf.m_LeafBrushCount, m_Tree.m_LeafBrushes.size())) {
      Kernel::LogLine("Leaf %zu lists brushes outside the leaf brush lump; it keeps none", i);
      leaf.m_FirstLeafBrush = leaf.m_LeafBrushCount = 0;
    }
    // Each cluster's vector holds one bit per cluster, so the number must fit both the count and
    // the row. With 9 bytes per row, cluster 71 fits (71 / 8 = 8) but 72 does not.
    if (hasVisibility && leaf.m_Cluster >= 0 &&
        (leaf.m_Cluster >= m_Tree.m_ClusterCount ||
         leaf.m_Cluster / 8 >= m_Tree.m_BytesPerCluster)) {
      Kernel::LogLine("Leaf %zu has cluster %d outside the visibility data; it has none", i,
                      leaf.m_Cluster);
      // ClusterVisible treats -1 in two ways: from such a leaf everything is visible, while the
      // leaf itself is not visible from a real cluster.
      leaf.m_Cluster = -1;
    }
  }
  auto dropBadEntries = [](std::vector<std::int32_t>& entries, std::size_t limit,
                           const char* what) {
    int dropped = 0;
    for (std::int32_t& entry : entries) {
      if (entry < 0 || std::size_t(entry) >= limit) {
        // The entry is overwritten, not erased, because leaves address these lists by position.
        // CheckNode, CheckFacets and CollectVisibleFaces skip negative entries.
        entry = -1;
        ++dropped;
      }
    }
    if (dropped > 0)
      Kernel::LogLine("%d leaf %s name none of the map's; they are ignored", dropped, what);
  };
  dropBadEntries(m_Tree.m_LeafFaces, m_FaceRecords.size(), "faces");
  dropBadEntries(m_Tree.m_LeafBrushes, m_Tree.m_Brushes.size(), "brushes");
}

// A side count of 0 marks a brush as ignored. The trace tests that count before it reads the
// texture index, which may still be out of range here, and before CheckConvex, which would take a
// solid without planes as containing every point.
void BspMap::ValidateBrushes() {
  for (std::size_t i = 0; i < m_Tree.m_Brushes.size(); ++i) {
    BspBrush& brush = m_Tree.m_Brushes[i];
    bool valid = RangeFits(brush.m_FirstSide, brush.m_SideCount, m_Tree.m_BrushSides.size()) &&
                 brush.m_Texture >= 0 && std::size_t(brush.m_Texture) < m_TextureRecords.size();
    // The loop runs only if the side range has passed, so the index into m_BrushSides is within
    // bounds.
    for (int s = 0; valid && s < brush.m_SideCount; ++s) {
      const std::int32_t plane = m_Tree.m_BrushSides[brush.m_FirstSide + s].m_Plane;
      valid = plane >= 0 && std::size_t(plane) < m_Tree.m_Planes.size();
    }
    if (!valid) {
      Kernel::LogLine("Brush %zu has sides, planes or a texture outside the map; it is ignored", i);
      brush.m_FirstSide = brush.m_SideCount = 0;
    }
  }
}

// Gives the tree what it needs from the map: contents flags in texture record order, so that a
// brush's m_Texture indexes them directly, and one mark bit per face record.
void BspMap::BuildTree() {
  m_Tree.m_TextureContents.clear();
  for (const BspTextureRecord& texture : m_TextureRecords) {
    m_Tree.m_TextureContents.push_back(texture.m_Contents);
  }
  m_Tree.SetFaceCount(int(m_FaceRecords.size()));
}
