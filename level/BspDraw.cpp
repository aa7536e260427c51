// Drawing the level and handing its polygons to the physics world.

#include <algorithm>
#include <cmath>

#include "level/BspMap.h"
#include "physics/collision/MeshGeometry.h"
#include "render/Camera.h"
#include "render/GraphicsSubsystem.h"
#include "render/Texture.h"

namespace {

void DrawFaces(const std::vector<BspFace*>& faces, VertexBuffer& vertices,
               const IndexBuffer* indices) {
  for (const BspFace* face : faces) face->Draw(vertices, indices);
}

}  // namespace

// Gathers the faces and doors in view, then draws opaque faces first so that the blended groups
// have a finished background to mix with, and doors last.
void BspMap::Draw(const Camera& camera) {
  const Vector3& eye = camera.m_Eye;
  m_Tree.CollectVisibleFaces(eye, g_Graphics->m_Frustum, m_FacePointers, m_DoorPointers);
  std::vector<Door*>& doors = m_Tree.m_VisibleDoors;
  // Doors are ordered farthest first, and those at equal distance keep their collected order.
  std::stable_sort(doors.begin(), doors.end(), [&eye](const Door* a, const Door* b) {
    return (a->m_Centre - eye).Length() > (b->m_Centre - eye).Length();
  });
  // The visible lists are already refreshed here, so a missing vertex buffer only stops the
  // drawing.
  if (!m_Mesh.m_Buffer) return;
  VertexBuffer& vertices = *m_Mesh.m_Buffer;
  const IndexBuffer* indices = m_Mesh.m_IndexBuffer.get();
  vertices.Begin();
  DrawFaces(m_Tree.m_OpaqueFaces, vertices, indices);
  g_Graphics->EnableBlending();
  DrawFaces(m_Tree.m_AlphaFaces, vertices, indices);
  g_Graphics->DisableBlending();
  g_Graphics->EnableBlending();
  DrawFaces(m_Tree.m_BlendedFaces, vertices, indices);
  g_Graphics->DisableBlending();
  for (Door* door : doors) door->Draw(vertices, indices);
  vertices.End();
  // Replaces the texture and lightmap that the last face left bound on the two units.
  if (m_NullTexture) {
    m_NullTexture->Bind();
    m_NullTexture->BindUnit(1);
  }
}

// Hands only polygon faces to the physics mesh, and builds it once after the last triangle.
void BspMap::AddPolygonsToMesh(MeshGeometry& mesh) const {
  auto position = [this](int i) {
    const float* p = m_FileVertices[i].m_Position;
    return Vec3(p[0], p[1], p[2]);
  };
  auto finite = [](const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  };
  for (std::size_t f = 0; f < m_FaceRecords.size(); ++f) {
    // Records and loaded faces share one index, with a null face marking a skipped record.
    const BspFaceRecord& record = m_FaceRecords[f];
    // A face the loader skipped has no checked vertex range.
    if (record.m_Type != kFacePolygon || !m_Faces[f]) continue;
    const int first = record.m_FirstVertex;
    // Splits the polygon into a fan around its first vertex: five vertices give (0,1,2), (0,2,3)
    // and (0,3,4), and fewer than three give nothing.
    for (int j = 1; j + 1 < record.m_VertexCount; ++j) {
      const Vec3 a = position(first), b = position(first + j), c = position(first + j + 1);
      // The physics world must never see a non-finite coordinate.
      if (finite(a) && finite(b) && finite(c)) mesh.AddTriangle(a, b, c);
    }
  }
  mesh.Build();
}
