// Face objects from the face records: polygons, meshes, tessellated patches and billboards, all
// drawing from the map's one vertex array and index array.

#include "kernel/Kernel.h"
#include "level/BspMap.h"
#include "level/PatchTessellation.h"
#include "render/ResourceFactory.h"

namespace {

// Patches of real maps have tens of control points a side; this bounds what a hostile file can
// make the loader tessellate.
constexpr int kMaxPatchSide = 129;
// At 25 vertices a block this admits 83886 patch blocks over the whole map.
constexpr std::size_t kMaxTessellatedVertices = std::size_t{1} << 21;

// Keeps seven floats, 28 bytes, and drops the normal and the colour.
LevelVertex ToLevelVertex(const BspVertex& file) {
  return {{file.m_Position[0], file.m_Position[1], file.m_Position[2], file.m_TexCoord[0],
           file.m_TexCoord[1], file.m_LightmapCoord[0], file.m_LightmapCoord[1]}};
}

}  // namespace

// Copies the file's vertices and mesh vertices into m_Mesh first, so that the positions named in
// the face records hold there too, then lets patches append theirs behind. m_Faces keeps one slot
// per face record, null where no face was made, so that a record's index, as the models use it,
// also finds its face.
void BspMap::CreateFaces() {
  Kernel::LogLine("creating faces..");
  m_Mesh.m_Format = kVertexPosition | kVertexTexture0 | kVertexTexture1;
  m_Mesh.m_Primitive = kTriangleList;
  m_Mesh.Reserve(int(m_FileVertices.size()));
  for (const BspVertex& vertex : m_FileVertices) m_Mesh.AddVertex(ToLevelVertex(vertex).v);
  Kernel::LogLine("allocating a total of %d vertexes (%d bytes)", int(m_FileVertices.size()),
                  int(m_FileVertices.size() * 28));
  for (std::int32_t index : m_MeshVertices) m_Mesh.AddIndex(index);

  m_Faces.resize(m_FaceRecords.size());
  for (std::size_t i = 0; i < m_FaceRecords.size(); ++i) {
    const int type = m_FaceRecords[i].m_Type;
    if (type < kFacePolygon || type > kFaceBillboard) {
      Kernel::LogLine("Face %zu has the unknown type %d; no faces are made from it on", i, type);
      break;
    }
    auto face = std::make_unique<BspFace>();
    if (CreateFace(int(i), *face)) m_Faces[i] = std::move(face);
  }
  m_FacePointers.clear();
  for (const auto& face : m_Faces) m_FacePointers.push_back(face.get());
  // Waits until the loop is done because patches still add vertices and indices to the mesh.
  if (g_ResourceFactory && m_Mesh.m_VertexCount > 0) m_Mesh.Build();
  Kernel::LogLine("finished creating faces...");
}

// Tests the record, keeping the first fault found, then fills the face; false leaves its slot in
// m_Faces null. A negative lightmap index passes and goes to LightmapOf.
bool BspMap::CreateFace(int index, BspFace& face) {
  const BspFaceRecord& record = m_FaceRecords[index];
  const char* fault = nullptr;
  if (record.m_Texture < 0 || std::size_t(record.m_Texture) >= m_TextureRecords.size()) {
    fault = "its texture is not in the map";
  } else if (record.m_Lightmap >= m_LightmapCount) {
    fault = "its lightmap is not in the map";
  } else if (!RangeFits(record.m_FirstVertex, record.m_VertexCount, m_FileVertices.size())) {
    fault = "its vertices lie outside the vertex lump";
  } else if (record.m_Type == kFaceMesh || record.m_Type == kFacePolygon) {
    if (!RangeFits(record.m_FirstMeshVertex, record.m_MeshVertexCount, m_MeshVertices.size())) {
      fault = "its mesh vertices lie outside the mesh vertex lump";
    }
    // The fault test also keeps this loop from reading a range that did not fit. Offsets count
    // from the face's own first vertex: with 4 vertices from 100 on, offsets 0 to 3 reach 100 to
    // 103.
    for (int k = 0; k < record.m_MeshVertexCount && !fault; ++k) {
      const std::int32_t offset = m_MeshVertices[record.m_FirstMeshVertex + k];
      if (offset < 0 || offset >= record.m_VertexCount) fault = "a mesh vertex leaves its vertices";
    }
  }
  if (fault) {
    Kernel::LogLine("Face %d skipped: %s", index, fault);
    return false;
  }
  // Nothing reads a face's effect; level compilers leave stale ones behind.
  if (record.m_Effect < -1 || record.m_Effect >= int(m_Effects.size())) {
    Kernel::LogLine("Face %d names effect %d, which is not in the map; it is drawn all the same",
                    index, record.m_Effect);
  }
  face.m_Type = record.m_Type;
  face.m_Texture =
      m_Textures[record.m_Texture] ? m_Textures[record.m_Texture] : m_NullTexture.get();
  face.m_Kind = m_TextureKinds[record.m_Texture];
  face.m_Lightmap = LightmapOf(record.m_Lightmap);
  face.m_FirstVertex = record.m_FirstVertex;
  face.m_VertexCount = record.m_VertexCount;
  face.m_FirstIndex = record.m_FirstMeshVertex;
  // Whole triangles only: a trailing partial one would run into the next face's indices.
  face.m_IndexCount = record.m_MeshVertexCount - record.m_MeshVertexCount % 3;
  face.m_BaseVertex = record.m_FirstVertex;
  // For a patch, the index range and base vertex set above are replaced by those of its
  // tessellation.
  if (record.m_Type == kFacePatch) return TessellatePatch(index, record, face);
  return true;
}

// Splits the control grid into blocks of 3 x 3 points that share their border rows and columns,
// and tessellates each block. A grid of 5 x 3 gives 2 x 1 blocks, charged as 50 vertices. The mesh
// and the running total stay untouched when a test fails.
bool BspMap::TessellatePatch(int index, const BspFaceRecord& record, BspFace& face) {
  const int width = record.m_PatchSize[0];
  const int height = record.m_PatchSize[1];
  const bool oddSides = width >= 3 && height >= 3 && width % 2 == 1 && height % 2 == 1;
  // The side limits are tested before the product, which thus stays within 129 * 129 = 16641 and
  // cannot overflow.
  if (!oddSides || width > kMaxPatchSide || height > kMaxPatchSide ||
      width * height > record.m_VertexCount) {
    Kernel::LogLine("Face %d skipped: a patch of %d x %d control points cannot be tessellated",
                    index, width, height);
    return false;
  }
  const std::size_t blocks = std::size_t((width - 1) / 2) * std::size_t((height - 1) / 2);
  if (m_TessellatedVertices + blocks * 25 > kMaxTessellatedVertices) {
    Kernel::LogLine("Face %d skipped: the map's patches exceed %zu tessellated vertices", index,
                    kMaxTessellatedVertices);
    return false;
  }
  m_TessellatedVertices += blocks * 25;

  std::vector<LevelVertex> vertices;
  std::vector<int> indices;
  for (int i = 0; i < width - 1; i += 2) {
    for (int j = 1; j - 1 < height - 1; j += 2) {
      LevelVertex control[9];
      for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
          // Rows lie width points apart: in a patch 5 wide, the block at i = 2, j = 1 finds its
          // middle-left point at 1 * 5 + 2 + 0 = 7.
          const int vertex = record.m_FirstVertex + (j - 1 + row) * width + i + column;
          control[row * 3 + column] = ToLevelVertex(m_FileVertices[vertex]);
        }
      }
      // Must precede the block's vertices: the current size is the index its first vertex will
      // get.
      AppendPatchBlockIndices(int(vertices.size()), indices);
      TessellatePatchBlock(control, vertices);
    }
  }
  // Both starts must be read before anything is appended. The indices count from this patch's
  // first vertex, and the base vertex shifts them when drawn.
  face.m_BaseVertex = m_Mesh.m_VertexCount;
  face.m_FirstIndex = m_Mesh.m_IndexCount;
  face.m_IndexCount = int(indices.size());
  for (const LevelVertex& vertex : vertices) m_Mesh.AddVertex(vertex.v);
  for (int i : indices) m_Mesh.AddIndex(i);
  return true;
}
