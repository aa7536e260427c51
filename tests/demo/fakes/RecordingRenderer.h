#pragma once

// A renderer without a GPU for scene tests: its resource factory records which texture files
// are loaded and bound and which meshes are drawn, with each mesh's vertices as they were when
// it was built; the renderer itself draws nothing and answers the pick ray it is given.

#include <functional>
#include <string>
#include <vector>

#include "demo/HeadlessRenderer.h"
#include "render/Material.h"
#include "render/ResourceFactory.h"

// A vertex buffer as the renderer received it.
struct RecordedMesh {
  int format = 0;
  int primitive = 0;
  int vertexCount = 0;
  std::vector<float> vertices;  // copied when built
  std::vector<unsigned int> indices;

  int VertexSize() const { return vertexCount > 0 ? int(vertices.size()) / vertexCount : 0; }
  const float* Vertex(int i) const { return vertices.data() + i * VertexSize(); }
};

class RecordingResourceFactory : public ResourceFactory {
 public:
  std::unique_ptr<VertexBuffer> CreateVertexBuffer(const float* vertices, int format,
                                                   int vertexCount, int primitive) override;
  std::unique_ptr<IndexBuffer> CreateIndexBuffer(const unsigned int* indices, int indexCount,
                                                 int primitive, int vertexCount) override;
  std::unique_ptr<Texture> LoadTexture(const char* fileName) override;

  // "load <file>", "bind <file>", "unbind <file>" and "draw <name>", in order; a mesh's name is
  // what NameMesh returns for it ("mesh" unless a test says otherwise).
  std::vector<std::string> m_Events;
  std::function<std::string(const RecordedMesh&)> NameMesh = [](const RecordedMesh&) {
    return std::string("mesh");
  };
  // Every vertex buffer built, in order.
  std::vector<RecordedMesh> m_Meshes;
};

// Draws nothing but keeps the last material set; GetPickRay answers m_PickOrigin and
// m_PickDirection wherever the cursor is.
class RecordingGraphics : public HeadlessGraphics {
 public:
  void SetMaterial(const Material& material) override { m_Material = material; }
  void GetPickRay(int, int, Vector3& origin, Vector3& direction) override {
    origin = m_PickOrigin;
    direction = m_PickDirection;
  }

  Material m_Material;
  Vector3 m_PickOrigin;
  Vector3 m_PickDirection{0.0f, 0.0f, 1.0f};
};
