// Drawing the level and handing its drawn polygons to the physics world.

#include <algorithm>
#include <cmath>

#include "kernel/Kernel.h"
#include "level/BspMap.h"
#include "physics/collision/MeshGeometry.h"
#include "render/Camera.h"
#include "render/GraphicsSubsystem.h"
#include "render/Texture.h"

namespace {

// Far more than the polygons of any level; a file whose faces share one huge vertex range would
// otherwise give the physics world millions of triangles.
constexpr std::size_t kMaxPhysicsTriangles = 1 << 18;

bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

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

void BspMap::AddPolygonsToMesh(MeshGeometry& mesh) const {
  // Faces of the models after the first (platforms, movers, doors) are drawn only when a door
  // draws them, and then at the door's offset.
  std::vector<bool> collides(m_FaceRecords.size(), true);
  std::vector<Vector3> offsets(m_FaceRecords.size());
  for (std::size_t m = 1; m < m_Models.size(); ++m) {
    const BspModel& model = m_Models[m];
    if (!RangeFits(model.m_FirstFace, model.m_FaceCount, collides.size())) continue;
    for (int i = 0; i < model.m_FaceCount; ++i) collides[model.m_FirstFace + i] = false;
  }
  for (const auto& door : m_Doors) {
    const BspModel& model = m_Models[door->m_Model];
    for (int i = 0; i < model.m_FaceCount; ++i) {
      collides[model.m_FirstFace + i] = true;
      offsets[model.m_FirstFace + i] = door->m_Offset;
    }
  }
  std::size_t triangles = 0;
  for (std::size_t f = 0; f < m_FaceRecords.size(); ++f) {
    const BspFace* face = m_Faces[f].get();
    // A face the loader skipped has no checked vertex range.
    const bool solid = face && (face->m_Type == kFacePolygon || face->m_Type == kFacePatch);
    if (!solid || !collides[f]) continue;
    const Vector3& offset = offsets[f];
    const bool fan = face->m_IndexCount == 0;
    // Positions of the map's vertex array, where patches have their tessellated vertices too.
    auto position = [&](int i) {
      const float* p = m_Mesh.Vertex((fan ? face->m_FirstVertex : face->m_BaseVertex) + i);
      return Vec3(p[0] + offset.x, p[1] + offset.y, p[2] + offset.z);
    };
    auto add = [&](int a, int b, int c) {
      if (++triangles > kMaxPhysicsTriangles) {
        Kernel::Fatal("BSP file %.200s gives more than the %zu physics triangles a level may",
                      m_Path.c_str(), kMaxPhysicsTriangles);
      }
      const Vec3 first = position(a), second = position(b), third = position(c);
      // The physics world must never see a non-finite coordinate.
      if (Finite(first) && Finite(second) && Finite(third)) mesh.AddTriangle(first, second, third);
    };
    if (fan) {
      for (int j = 1; j + 1 < face->m_VertexCount; ++j) add(0, j, j + 1);
      continue;
    }
    const unsigned int* corners = m_Mesh.m_Indices.get() + face->m_FirstIndex;
    for (int k = 0; k + 2 < face->m_IndexCount; k += 3) {
      add(int(corners[k]), int(corners[k + 1]), int(corners[k + 2]));
    }
  }
  mesh.Build();
}
