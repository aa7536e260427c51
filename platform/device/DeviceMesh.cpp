/*
 * Builds boxes, spheres and teapots as indexed triangle lists and draws them through a
 * RenderDevice. Each Create function fills a MeshBuilder, whose arrays the DeviceMesh constructor
 * copies into device buffers, so the builder can go afterwards. Vertices are six floats, position
 * then normal, and the builder, the draw call and Position all depend on that. The mesh keeps a
 * reference to its device, which must outlive it.
 */
#include "platform/device/DeviceMesh.h"

#include <cmath>
#include <cstring>

#include "platform/SolidShapesTeapot.h"

namespace platform {

namespace {

constexpr std::uint32_t kMeshLayout = kLayoutPosition | kLayoutNormal;
// Three floats of position and three of normal; must agree with kMeshLayout.
constexpr int kFloatsPerVertex = 6;

// Vertices and indices of a mesh being built.
struct MeshBuilder {
  std::vector<float> vertices;
  std::vector<std::uint32_t> indices;

  std::uint32_t Add(const float position[3], const float normal[3]) {
    vertices.insert(vertices.end(), position, position + 3);
    vertices.insert(vertices.end(), normal, normal + 3);
    // The index of the vertex just added: 6 floats give 0, 12 give 1. Equal vertices are not
    // merged.
    return static_cast<std::uint32_t>(vertices.size() / kFloatsPerVertex - 1);
  }

  // Adds the triangle wound clockwise seen from outside: with the device's left-handed
  // coordinates that is when (b - a) x (c - a) points along the outward normal.
  void AddFacingOut(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // These pointers stay valid because only the index array grows in this method.
    const float* pa = &vertices[a * kFloatsPerVertex];
    const float* pb = &vertices[b * kFloatsPerVertex];
    const float* pc = &vertices[c * kFloatsPerVertex];
    const float e1[3] = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
    const float e2[3] = {pc[0] - pa[0], pc[1] - pa[1], pc[2] - pa[2]};
    const float cross[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                            e1[0] * e2[1] - e1[1] * e2[0]};
    // The sum of the three corner normals stands for the outward direction. Only the sign of the
    // dot product counts, so nothing is normalised.
    float outward[3] = {};
    for (const float* p : {pa, pb, pc}) {
      for (int k = 0; k < 3; ++k) outward[k] += p[3 + k];
    }
    const float along = cross[0] * outward[0] + cross[1] * outward[1] + cross[2] * outward[2];
    // Swapping b and c reverses the winding, so callers may pass the corners in either order.
    indices.insert(indices.end(), {a, along >= 0 ? b : c, along >= 0 ? c : b});
  }
};

}  // namespace

DeviceMesh::DeviceMesh(RenderDevice& device, const std::vector<float>& vertices,
                       const std::vector<std::uint32_t>& indices)
    : m_Device(device),
      m_Vertices(device.CreateVertexBuffer(vertices.size() * sizeof(float))),
      m_Indices(device.CreateIndexBuffer(indices.size())),
      m_VertexCount(static_cast<int>(vertices.size() / kFloatsPerVertex)),
      m_TriangleCount(static_cast<int>(indices.size() / 3)) {
  std::memcpy(m_Vertices->Lock(), vertices.data(), vertices.size() * sizeof(float));
  m_Vertices->Unlock();
  std::memcpy(m_Indices->Lock(), indices.data(), indices.size() * sizeof(std::uint32_t));
  m_Indices->Unlock();
}

void DeviceMesh::DrawSubset(int subset) {
  if (subset != 0) return;
  // The device keeps this layout, stream and index buffer after the draw; the earlier ones are not
  // restored.
  m_Device.SetVertexLayout(kMeshLayout);
  m_Device.SetStreamSource(m_Vertices.get(), kFloatsPerVertex * sizeof(float));
  m_Device.SetIndices(m_Indices.get());
  m_Device.DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, m_VertexCount, 0, m_TriangleCount);
}

DeviceVector DeviceMesh::Position(int i) const {
  DeviceVector p;
  // Relies on the position coming first in each vertex and on DeviceVector being just three
  // floats. i is not checked against the vertex count.
  std::memcpy(&p, m_Vertices->Data() + std::size_t(i) * kFloatsPerVertex * sizeof(float), sizeof p);
  return p;
}

std::unique_ptr<DeviceMesh> CreateBoxMesh(RenderDevice& device, float width, float height,
                                          float depth) {
  const float half[3] = {width * 0.5f, height * 0.5f, depth * 0.5f};
  MeshBuilder mesh;
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      // The face's two other axes span its four corners.
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      // Each face has its own four vertices, because a corner shared by three faces would need
      // three different normals: 6 x 4 = 24.
      float normal[3] = {};
      normal[axis] = side;
      std::uint32_t corners[4];
      const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (int c = 0; c < 4; ++c) {
        float position[3];
        position[axis] = side * half[axis];
        position[u] = signs[c][0] * half[u];
        position[v] = signs[c][1] * half[v];
        corners[c] = mesh.Add(position, normal);
      }
      // Two triangles along the diagonal from corner 0 to 2. The corners run the same way on both
      // sides of an axis, so AddFacingOut keeps the order on the +z face, where the cross product
      // points along +z, and reverses it on the -z face.
      mesh.AddFacingOut(corners[0], corners[1], corners[2]);
      mesh.AddFacingOut(corners[0], corners[2], corners[3]);
    }
  }
  return std::make_unique<DeviceMesh>(device, mesh.vertices, mesh.indices);
}

std::unique_ptr<DeviceMesh> CreateSphereMesh(RenderDevice& device, float radius, int slices,
                                             int stacks) {
  // Fewer slices or stacks enclose no volume; the caller gets null.
  if (slices < 3 || stacks < 2) return nullptr;
  const float pi = 3.14159265f;
  MeshBuilder mesh;
  // Rings from the +z pole to the -z pole, one vertex per slice and ring (seams share nothing
  // but positions, which is enough for a smooth solid).
  for (int ring = 0; ring <= stacks; ++ring) {
    const float phi = pi * ring / stacks;
    // Runs one past the last slice, so each ring closes with a second vertex at the angle of slice
    // 0. With 8 slices a ring has 9 vertices.
    for (int slice = 0; slice <= slices; ++slice) {
      const float theta = 2 * pi * slice / slices;
      const float normal[3] = {std::sin(phi) * std::cos(theta), std::sin(phi) * std::sin(theta),
                               std::cos(phi)};
      const float position[3] = {radius * normal[0], radius * normal[1], radius * normal[2]};
      mesh.Add(position, normal);
    }
  }
  const auto at = [slices](int ring, int slice) {
    // Follows the order of the loops above: with 8 slices, ring 2, slice 3 is 2 * 9 + 3 = 21.
    return static_cast<std::uint32_t>(ring * (slices + 1) + slice);
  };
  for (int ring = 0; ring < stacks; ++ring) {
    for (int slice = 0; slice < slices; ++slice) {
      // Each cell is two triangles except at the poles, where a whole ring is one point and one of
      // the two would have no area. That leaves 2 * slices * (stacks - 1) triangles: 48 for 8
      // slices and 4 stacks.
      if (ring > 0) mesh.AddFacingOut(at(ring, slice), at(ring, slice + 1), at(ring + 1, slice));
      if (ring < stacks - 1) {
        mesh.AddFacingOut(at(ring, slice + 1), at(ring + 1, slice + 1), at(ring + 1, slice));
      }
    }
  }
  return std::make_unique<DeviceMesh>(device, mesh.vertices, mesh.indices);
}

std::unique_ptr<DeviceMesh> CreateTeapotMesh(RenderDevice& device) {
  MeshBuilder mesh;
  // The patch tessellation is right-handed; mirroring z gives the same teapot as seen through
  // the engine's left-handed camera, and the mirror turns every winding around.
  for (const TeapotTriangle& triangle : TessellateTeapot(1.0f, 8)) {
    std::uint32_t corners[3];
    for (int c = 0; c < 3; ++c) {
      const TeapotVertex& vertex = triangle[c];
      const float position[3] = {vertex.position[0], vertex.position[1], -vertex.position[2]};
      const float normal[3] = {vertex.normal[0], vertex.normal[1], -vertex.normal[2]};
      // Each triangle gets three vertices of its own; none are shared with its neighbours.
      corners[c] = mesh.Add(position, normal);
    }
    // Swapping the last two corners makes up for the mirroring. AddFacingOut is not used, so the
    // result depends on the tessellation winding its triangles consistently.
    mesh.indices.insert(mesh.indices.end(), {corners[0], corners[2], corners[1]});
  }
  return std::make_unique<DeviceMesh>(device, mesh.vertices, mesh.indices);
}

}  // namespace platform
