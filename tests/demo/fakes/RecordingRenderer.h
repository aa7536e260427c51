#pragma once

// A renderer without a GPU for scene tests: its resource factory records which texture files
// are loaded and bound and which meshes are drawn, with each mesh's vertices as they were when
// it was built; the renderer itself draws nothing and answers the pick ray it is given.

#include <functional>
#include <string>
#include <vector>

#include "render/GraphicsSubsystem.h"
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
class RecordingGraphics : public GraphicsSubsystem {
 public:
  RecordingGraphics() = default;
  ~RecordingGraphics() override = default;

  void Initialize(const DisplaySettings&) override {}
  void Shutdown() override {}
  void Resize(int, int) override {}
  void Present() override {}
  void Clear() override {}
  void BeginScene() override {}
  void EndScene() override {}
  void LoadViewMatrix(const Matrix4&) override {}
  void LoadWorldMatrix(const Matrix4&) override {}
  void LoadProjectionMatrix(const Matrix4&) override {}
  void LoadTextureMatrix(const Matrix4&) override {}
  void UpdateFrustum() override {}
  void GetWorldMatrix(Matrix4&) override {}
  void GetViewMatrix(Matrix4&) override {}
  void PushMatrix() override {}
  void PopMatrix() override {}
  void Translate(float, float, float) override {}
  void Rotate(float, float, float, float) override {}
  void Scale(float, float, float) override {}
  void MultMatrix(const Matrix4&) override {}
  void LoadMatrix(const Matrix4&) override {}
  void LoadIdentity() override {}
  void DrawBox(float, float, float) override {}
  void DrawSphere(float) override {}
  void DrawTeapot() override {}
  void SetLight(int, const Light&) override {}
  void DisableLight(int) override {}
  void SetMaterial(const Material& material) override { m_Material = material; }
  void SetCamera(const Camera&) override {}
  void EnableLighting() override {}
  void DisableLighting() override {}
  void EnableAlphaTest() override {}
  void DisableAlphaTest() override {}
  void EnableDepthTest() override {}
  void DisableDepthTest() override {}
  void EnableBlending() override {}
  void DisableBlending() override {}
  void SetMatrixMode(int) override {}
  void BeginOverlay() override {}
  void EndOverlay() override {}
  void EnableEnvironmentMapUnit(int) override {}
  void EnableEnvironmentMap() override {}
  void DisableEnvironmentMapUnit(int) override {}
  void DisableEnvironmentMap() override {}
  void EnableTexturing() override {}
  void DisableTexturing() override {}
  void EnableWireframe() override {}
  void DisableWireframe() override {}
  void SetPerspective(float, float, float, float) override {}
  void SetOrtho(float, float, float, float, float, float) override {}
  void GetPickRay(int, int, Vector3& origin, Vector3& direction) override {
    origin = m_PickOrigin;
    direction = m_PickDirection;
  }
  void SetLineWidth(float) override {}
  void SetClearColor(float, float, float, float) override {}

  Material m_Material;
  Vector3 m_PickOrigin;
  Vector3 m_PickDirection{0.0f, 0.0f, 1.0f};
};
