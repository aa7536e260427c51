#pragma once

#include <memory>
#include <vector>

#include "kernel/DisplaySettings.h"
#include "render/Math3D.h"
#include "render/ResourceFactory.h"

namespace platform {
class Window;
}

// Defined by the renderers' lighting, camera and text code (render/Light.h, render/Material.h,
// render/Camera.h, render/Font.h); the interface only passes them through.
class Light;
struct Material;
class Camera;
class Font;
class MainWindow;

// Frustum planes in m_Frustum, in this order.
enum FrustumPlane {
  kFrustumRight,
  kFrustumLeft,
  kFrustumBottom,
  kFrustumTop,
  kFrustumFar,
  kFrustumNear,
  kFrustumPlaneCount
};

// Matrix modes of SetMatrixMode.
enum MatrixMode {
  kMatrixWorld = 0,
  kMatrixView = 1,
  kMatrixProjection = 2,
  kMatrixTexture0 = 3,
  kMatrixTexture1 = 4
};

// The engine's one drawing interface: an immediate-mode state machine in the manner of the
// fixed-function 3D APIs. Constructing a renderer makes it the process-wide renderer; destroying
// it shuts it down, destroys the main window and clears that pointer.
//
// The main window's drawing surface is a platform::Window (the device context): the OpenGL
// renderer takes its context with Window::MakeGLContextCurrent, swaps with Window::Present
// (which also draws the menu bar) and draws into the client area, the bottom m_Width x m_Height
// of the window, with the GL viewport (0, 0, m_Width, m_Height).
class GraphicsSubsystem {
 public:
  GraphicsSubsystem();
  GraphicsSubsystem(const GraphicsSubsystem&) = delete;
  GraphicsSubsystem& operator=(const GraphicsSubsystem&) = delete;
  // Renderers call Shutdown in their own destructors (the base cannot: their part is gone by
  // then); the base then destroys the main window and clears the renderer pointer.
  virtual ~GraphicsSubsystem();

  // Creates the main window ("Halvern 3d Engine", the settings' client size, overlapped when
  // windowed, a frameless pop-up otherwise) and logs "Graphics Window Created\n".
  virtual void CreateMainWindow(const DisplaySettings& settings);
  virtual void Initialize(const DisplaySettings& settings) = 0;
  virtual void Shutdown() = 0;
  virtual void Resize(int width, int height) = 0;
  virtual void Present() = 0;
  // The Direct3D device for the Direct3D renderer; null otherwise.
  virtual void* GetDevice() { return nullptr; }
  virtual void Clear() = 0;
  virtual void BeginScene() = 0;
  virtual void EndScene() = 0;
  virtual void LoadViewMatrix(const Matrix4& m) = 0;
  virtual void LoadWorldMatrix(const Matrix4& m) = 0;
  virtual void LoadProjectionMatrix(const Matrix4& m) = 0;
  virtual void LoadTextureMatrix(const Matrix4& m) = 0;
  // Reads the current projection and view (OpenGL: model-view) and calls SetFrustum.
  virtual void UpdateFrustum() = 0;
  virtual void GetWorldMatrix(Matrix4& m) = 0;
  virtual void GetViewMatrix(Matrix4& m) = 0;
  // Red, green and blue lines of this length along x, y and z from the origin.
  virtual void DrawAxes(float length);
  virtual void PushMatrix() = 0;
  virtual void PopMatrix() = 0;
  virtual void Translate(float x, float y, float z) = 0;
  virtual void Rotate(float degrees, float x, float y, float z) = 0;
  virtual void Scale(float x, float y, float z) = 0;
  virtual void MultMatrix(const Matrix4& m) = 0;
  virtual void LoadMatrix(const Matrix4& m) = 0;
  virtual void LoadIdentity() = 0;
  virtual void DrawBox(float width, float height, float depth) = 0;
  virtual void DrawSphere(float radius) = 0;
  virtual void DrawTeapot() = 0;
  virtual void SetLight(int slot, const Light& light) = 0;
  virtual void DisableLight(int slot) = 0;
  virtual void SetMaterial(const Material& material) = 0;
  virtual void SetCamera(const Camera& camera) = 0;
  virtual void EnableLighting() = 0;
  virtual void DisableLighting() = 0;
  virtual void EnableAlphaTest() = 0;
  virtual void DisableAlphaTest() = 0;
  virtual void EnableDepthTest() = 0;
  virtual void DisableDepthTest() = 0;
  virtual void EnableBlending() = 0;
  virtual void DisableBlending() = 0;
  virtual void SetMatrixMode(int mode) = 0;
  virtual void BeginOverlay() = 0;
  virtual void EndOverlay() = 0;
  virtual void EnableEnvironmentMapUnit(int unit) = 0;
  virtual void EnableEnvironmentMap() = 0;
  virtual void DisableEnvironmentMapUnit(int unit) = 0;
  virtual void DisableEnvironmentMap() = 0;
  virtual void EnableTexturing() = 0;
  virtual void DisableTexturing() = 0;
  virtual void EnableWireframe() = 0;
  virtual void DisableWireframe() = 0;
  virtual void SetPerspective(float fieldOfView, float aspect, float nearPlane, float farPlane) = 0;
  virtual void SetOrtho(float left, float right, float bottom, float top, float nearPlane,
                        float farPlane) = 0;
  // The ray from the eye through window pixel (x, y), y counted from the bottom; renderers read
  // their view matrix and call ComputePickRay.
  virtual void GetPickRay(int x, int y, Vector3& origin, Vector3& direction) = 0;
  virtual void SetLineWidth(float width) = 0;
  virtual void SetClearColor(float r, float g, float b, float a) = 0;
  // Reads the frame drawn so far (before Present) as RGB rows of the window's width, bottom row
  // first, into rgb. False, and rgb left alone, when this renderer cannot read its frame back.
  virtual bool ReadFrame(std::vector<unsigned char>& rgb) {
    (void)rgb;
    return false;
  }

  // Creates the main window object and its window without logging; CreateMainWindow of each
  // renderer calls it and logs its own line.
  void MakeMainWindow(const DisplaySettings& settings);
  // Switches to full screen when the settings ask for it (falling back as ChangeToFullScreen
  // says), takes the window's drawing surface, then Initialize with the settings in use.
  void SetDisplayMode(const DisplaySettings& settings);
  // Destroys the main window if there is one and logs "Graphics Window Destroyed\n".
  void DestroyMainWindow();
  // False when all eight corners of the box lie outside one of the frustum planes.
  bool BoxInFrustum(float minX, float minY, float minZ, float maxX, float maxY, float maxZ) const;

  // Helpers for the renderers' UpdateFrustum and GetPickRay (see render/ViewFrustum.h and
  // render/PickRay.h): fill m_Frustum from the projection and view matrices; the pick ray for
  // this window size and field of view, depthSign +1 for OpenGL (mirrored z), -1 for Direct3D.
  void SetFrustum(const Matrix4& projection, const Matrix4& view);
  void ComputePickRay(int x, int y, const Matrix4& view, float depthSign, Vector3& origin,
                      Vector3& direction) const;

  platform::Window* m_DeviceContext = nullptr;
  Font* m_Font = nullptr;  // owned; created by Initialize, deleted by Shutdown
  std::unique_ptr<MainWindow> m_Window;
  bool m_MultiTexture = false;
  int m_Width = 0;
  int m_Height = 0;
  float m_FieldOfView = 60.0f;
  float m_NearPlane = 5.0f;
  float m_FarPlane = 3000.0f;
  Plane m_Frustum[kFrustumPlaneCount];
};

// The renderer while it exists.
extern GraphicsSubsystem* g_Graphics;
