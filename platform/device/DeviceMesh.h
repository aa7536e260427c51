#pragma once

#include <memory>

#include "platform/device/RenderDevice.h"

namespace platform {

// A solid shape in device memory: positions and outward normals, one subset, triangles wound
// clockwise seen from outside (the device's front faces).
class DeviceMesh {
 public:
  DeviceMesh(RenderDevice& device, const std::vector<float>& vertices,
             const std::vector<std::uint32_t>& indices);

  // Sets the mesh's layout, stream and indices on the device and draws them; subset 0 is the
  // whole mesh, any other subset draws nothing.
  void DrawSubset(int subset);
  int VertexCount() const { return m_VertexCount; }
  int TriangleCount() const { return m_TriangleCount; }
  // Position of vertex i, for tests of the shapes.
  DeviceVector Position(int i) const;

 private:
  RenderDevice& m_Device;
  std::unique_ptr<DeviceVertexBuffer> m_Vertices;
  std::unique_ptr<DeviceIndexBuffer> m_Indices;
  int m_VertexCount;
  int m_TriangleCount;
};

// A box centred at the origin with these extents along x, y and z; 24 vertices with face
// normals.
std::unique_ptr<DeviceMesh> CreateBoxMesh(RenderDevice& device, float width, float height,
                                          float depth);
// A sphere centred at the origin around the z axis with smooth normals.
std::unique_ptr<DeviceMesh> CreateSphereMesh(RenderDevice& device, float radius, int slices,
                                             int stacks);
// The teapot of size 1, standing along y, spout towards +x.
std::unique_ptr<DeviceMesh> CreateTeapotMesh(RenderDevice& device);

}  // namespace platform
