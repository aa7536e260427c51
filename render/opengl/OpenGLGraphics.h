#pragma once

#include "render/GraphicsSubsystem.h"

// The OpenGL renderer (fixed-function OpenGL with GLU) on the main window's own context. The
// engine's left-handed world becomes OpenGL's right-handed eye space by mirroring z in the camera
// transform; front faces are the ones wound clockwise on screen, as in Direct3D.
class OpenGLGraphics : public GraphicsSubsystem {
 public:
  OpenGLGraphics() = default;
  // Shutdown, destroys the main window if one is left and logs "Main Window Destroyed\n".
  ~OpenGLGraphics() override;

  // As the base, but logs "Main Window Created\n".
  void CreateMainWindow(const DisplaySettings& settings) override;
  void Initialize(const DisplaySettings& settings) override;
  void Shutdown() override;
  void Resize(int width, int height) override;
  void Present() override;
  void Clear() override;
  void BeginScene() override {}
  void EndScene() override {}
  // The view is part of the model-view matrix that SetCamera sets.
  void LoadViewMatrix(const Matrix4&) override {}
  void LoadWorldMatrix(const Matrix4&) override {}
  void LoadProjectionMatrix(const Matrix4& m) override;
  void LoadTextureMatrix(const Matrix4& m) override;
  void UpdateFrustum() override;
  void GetWorldMatrix(Matrix4& m) override;
  // Always the identity: the camera lives in the model-view matrix.
  void GetViewMatrix(Matrix4& m) override;
  void PushMatrix() override;
  void PopMatrix() override;
  void Translate(float x, float y, float z) override;
  void Rotate(float degrees, float x, float y, float z) override;
  void Scale(float x, float y, float z) override;
  void MultMatrix(const Matrix4& m) override;
  void LoadMatrix(const Matrix4& m) override;
  void LoadIdentity() override;
  void DrawBox(float width, float height, float depth) override;
  void DrawSphere(float radius) override;
  void DrawTeapot() override;
  void SetLight(int, const Light& light) override;
  // The OpenGL light stays on: a slot given back stays lit until it is set again.
  void DisableLight(int) override {}
  void SetMaterial(const Material& material) override;
  void SetCamera(const Camera& camera) override;
  void EnableLighting() override;
  void DisableLighting() override;
  void EnableAlphaTest() override;
  void DisableAlphaTest() override;
  void EnableDepthTest() override;
  void DisableDepthTest() override;
  void EnableBlending() override;
  void DisableBlending() override;
  // 0 and 1 select the model-view matrix, 2 the projection, 3 the texture matrix; any other mode
  // is stored but leaves the selected matrix as it was.
  void SetMatrixMode(int mode) override;
  void BeginOverlay() override;
  void EndOverlay() override;
  void EnableEnvironmentMapUnit(int unit) override;
  void EnableEnvironmentMap() override;
  void DisableEnvironmentMapUnit(int unit) override;
  void DisableEnvironmentMap() override;
  void EnableTexturing() override;
  void DisableTexturing() override;
  void EnableWireframe() override;
  void DisableWireframe() override;
  void SetPerspective(float fieldOfView, float aspect, float nearPlane, float farPlane) override;
  void SetOrtho(float left, float right, float bottom, float top, float nearPlane,
                float farPlane) override;
  void GetPickRay(int x, int y, Vector3& origin, Vector3& direction) override;
  void SetLineWidth(float width) override;
  void SetClearColor(float r, float g, float b, float a) override;
  bool ReadFrame(std::vector<unsigned char>& rgb) override;

  int m_MatrixMode = kMatrixWorld;

 private:
  // Looks for "GL_ARB_multitexture" and its two entry points.
  void CheckExtensions();

  bool m_ContextActive = false;
};
