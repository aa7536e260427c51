#pragma once

// A renderer for the headless runs: it draws nothing, its resource factory makes buffers and
// textures that do nothing (no texture file is read), and its pick ray is a pinhole view through
// the last camera. While it lives it is the process's renderer and factory, so the scenes' own code
// builds its meshes and draws as it does in the program.

#include "render/GraphicsSubsystem.h"
#include "render/ResourceFactory.h"

class HeadlessResourceFactory : public ResourceFactory {
 public:
  std::unique_ptr<VertexBuffer> CreateVertexBuffer(const float* vertices, int format,
                                                   int vertexCount, int primitive) override;
  std::unique_ptr<IndexBuffer> CreateIndexBuffer(const unsigned int* indices, int indexCount,
                                                 int primitive, int vertexCount) override;
  std::unique_ptr<Texture> LoadTexture(const char* fileName) override;
};

class HeadlessGraphics : public GraphicsSubsystem {
 public:
  // The window size the overlay and the pick ray assume: the setup dialog's smallest.
  HeadlessGraphics();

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
  void SetMaterial(const Material&) override {}
  void SetCamera(const Camera& camera) override;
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
  void GetPickRay(int x, int y, Vector3& origin, Vector3& direction) override;
  void SetLineWidth(float) override {}
  void SetClearColor(float, float, float, float) override {}

 private:
  Vector3 m_Eye;
  Vector3 m_Forward{0.0f, 0.0f, 1.0f};
  Vector3 m_Up{0.0f, 1.0f, 0.0f};
  Vector3 m_Right{1.0f, 0.0f, 0.0f};
};
