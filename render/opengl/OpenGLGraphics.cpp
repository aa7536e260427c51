/*
 * Renders through fixed-function OpenGL, keeping the matrices in GL's own stacks rather than in
 * the class. World and view share the modelview matrix, so SetCamera comes first and object
 * transforms are multiplied onto it. Matrix calls act on the stack GL has selected, and the
 * helpers that touch projection or texture matrices leave modelview selected. Initialize makes the
 * context current before any other GL call, and Shutdown frees GL-owned shapes before letting that
 * context go.
 */
#include "render/opengl/OpenGLGraphics.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "kernel/Kernel.h"
#include "platform/SolidShapes.h"
#include "platform/Window.h"
#include "render/Camera.h"
#include "render/Font.h"
#include "render/Light.h"
#include "render/MainWindow.h"
#include "render/Material.h"
#include "render/opengl/OpenGLExtensions.h"
#include "render/opengl/OpenGLResourceFactory.h"

namespace {

const char* const kFontFile = "data/ascii.tga";

// Asks GL for the live matrix, so it needs a current context.
Matrix4 ReadMatrix(GLenum which) {
  Matrix4 m;
  glGetFloatv(which, m.m);
  return m;
}

// Switches a capability on or off.
void Set(GLenum capability, bool on) {
  if (on) {
    glEnable(capability);
  } else {
    glDisable(capability);
  }
}

// Sphere-map generation of s and t on the current unit.
void SetSphereMapGeneration(bool on) {
  // The generation mode matters only while generation is enabled, so switching off skips it.
  if (on) {
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  }
  Set(GL_TEXTURE_GEN_S, on);
  Set(GL_TEXTURE_GEN_T, on);
}

}  // namespace

OpenGLGraphics::~OpenGLGraphics() {
  Shutdown();
  m_Window.reset();
  Kernel::Log("Main Window Destroyed\n");
}

void OpenGLGraphics::CreateMainWindow(const DisplaySettings& settings) {
  MakeMainWindow(settings);
  Kernel::Log("Main Window Created\n");
}

void OpenGLGraphics::Initialize(const DisplaySettings& settings) {
  Kernel::Log("Initializing OpenGL...\n");
  if (!m_DeviceContext || !m_DeviceContext->MakeGLContextCurrent()) {
    Kernel::Fatal("Error Activating OpenGL Rendering Context\n");
  }
  // Tells Shutdown that there are GL objects to release.
  m_ContextActive = true;

  glClearColor(0, 0, 0, 0);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  // Less-or-equal lets a second pass over the same geometry draw at equal depth.
  glDepthFunc(GL_LEQUAL);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  Resize(settings.m_Width, settings.m_Height);

  // Clockwise front faces, as Direct3D has them, so both renderers draw the same vertex data
  // the same way.
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  Kernel::LogLine("Checking for available OpenGL extentions..");
  // Must run before the factory is made, since the factory is given the result.
  CheckExtensions();

  // The factory registers itself as the process-wide one; Shutdown deletes it.
  new OpenGLResourceFactory(m_MultiTexture);
  m_Font = new Font(kFontFile);

  glEnable(GL_TEXTURE_2D);
  // Agrees with the modelview mode that Resize left selected in GL.
  m_MatrixMode = kMatrixWorld;
  Kernel::LogLine("OpenGL successfully Initialized");
}

void OpenGLGraphics::CheckExtensions() {
  // The extension text is available only with a current context; a null result counts as no
  // support.
  m_MultiTexture = ListsMultiTexture(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
  // Cleared first, so pointers from an earlier context do not survive when the extension is
  // absent.
  g_MultiTexture = MultiTextureEntryPoints();
  if (!m_MultiTexture) return;
  g_MultiTexture.activeTexture =
      reinterpret_cast<SelectTextureUnitFunction>(platform::GetGLProcAddress("glActiveTextureARB"));
  g_MultiTexture.clientActiveTexture = reinterpret_cast<SelectTextureUnitFunction>(
      platform::GetGLProcAddress("glClientActiveTextureARB"));
}

void OpenGLGraphics::Shutdown() {
  delete g_ResourceFactory;
  delete m_Font;
  m_Font = nullptr;
  // Needs the context still current, so it comes before the context is cleared, and is skipped if
  // none was ever activated.
  if (m_ContextActive) platform::ReleaseSolidShapes();
  platform::ClearCurrentGLContext();
  m_ContextActive = false;
  // The unit selectors become no-ops, so nothing calls into the context that is gone.
  g_MultiTexture = MultiTextureEntryPoints();
  // Present checks this pointer and does nothing from here on.
  m_DeviceContext = nullptr;
  if (m_Window && m_Window->m_Handle) m_Window->m_Handle->LeaveFullScreen();
  Kernel::LogLine("OpenGL ShutDown");
  if (m_Window) {
    // The message needs the window handle, so it is posted before the window object is released.
    if (m_Window->m_Handle) {
      platform::PostMessage(m_Window->m_Handle, platform::MessageKind::Close, 0, 0);
    }
    m_Window.reset();
  }
}

void OpenGLGraphics::Resize(int width, int height) {
  // Avoids dividing by zero in the aspect ratio: a window of 800 by 0 is treated as 800 by 1.
  if (height == 0) height = 1;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  // gluPerspective multiplies onto the current matrix, so the old projection has to be cleared
  // first.
  glLoadIdentity();
  gluPerspective(m_FieldOfView, static_cast<double>(width) / height, m_NearPlane, m_FarPlane);
  glMatrixMode(GL_MODELVIEW);
  // Drops the camera and object transforms too, so the camera must be set again after a resize.
  glLoadIdentity();
}

void OpenGLGraphics::Present() {
  if (m_DeviceContext) m_DeviceContext->Present();
}

void OpenGLGraphics::Clear() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Leaves modelview selected, even if another mode was selected before.
void OpenGLGraphics::LoadProjectionMatrix(const Matrix4& m) {
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(m.m);
  glMatrixMode(GL_MODELVIEW);
}

void OpenGLGraphics::LoadTextureMatrix(const Matrix4& m) {
  glMatrixMode(GL_TEXTURE);
  glLoadMatrixf(m.m);
  glMatrixMode(GL_MODELVIEW);
}

// Modelview must hold just the camera's view here; call it after SetCamera and before object
// transforms.
void OpenGLGraphics::UpdateFrustum() {
  SetFrustum(ReadMatrix(GL_PROJECTION_MATRIX), ReadMatrix(GL_MODELVIEW_MATRIX));
}

void OpenGLGraphics::GetWorldMatrix(Matrix4& m) {
  m = ReadMatrix(GL_MODELVIEW_MATRIX);
}

// The view is already merged into the matrix GetWorldMatrix returns, so identity keeps the product
// of the two correct.
void OpenGLGraphics::GetViewMatrix(Matrix4& m) {
  m.SetIdentity();
}

void OpenGLGraphics::PushMatrix() {
  glPushMatrix();
}
void OpenGLGraphics::PopMatrix() {
  glPopMatrix();
}
// GL multiplies on the right, so of several transform calls the last one made is applied to the
// vertices first.
void OpenGLGraphics::Translate(float x, float y, float z) {
  glTranslatef(x, y, z);
}
void OpenGLGraphics::Rotate(float degrees, float x, float y, float z) {
  glRotatef(degrees, x, y, z);
}
void OpenGLGraphics::Scale(float x, float y, float z) {
  glScalef(x, y, z);
}
void OpenGLGraphics::MultMatrix(const Matrix4& m) {
  glMultMatrixf(m.m);
}
void OpenGLGraphics::LoadMatrix(const Matrix4& m) {
  glLoadMatrixf(m.m);
}
void OpenGLGraphics::LoadIdentity() {
  glLoadIdentity();
}

void OpenGLGraphics::DrawBox(float width, float height, float depth) {
  platform::DrawSolidBox(width, height, depth);
}

void OpenGLGraphics::DrawSphere(float radius) {
  platform::DrawSolidSphere(radius);
}

void OpenGLGraphics::DrawTeapot() {
  platform::DrawSolidTeapot(1.0f);
}

// The slot comes from the light record itself.
void OpenGLGraphics::SetLight(int, const Light& light) {
  const GLenum id = GL_LIGHT0 + light.m_Slot;
  glEnable(id);
  // Passing the address of r makes GL read four floats, so the colour's components must lie next
  // to each other in memory.
  glLightfv(id, GL_AMBIENT, &light.m_Ambient.r);
  glLightfv(id, GL_DIFFUSE, &light.m_Diffuse.r);
  glLightfv(id, GL_SPECULAR, &light.m_Specular.r);
  // A fourth component of 0 makes the light directional. GL transforms it by the modelview matrix
  // at this call, so the camera must be in place and object transforms must not.
  const GLfloat position[4] = {light.m_Direction.x, light.m_Direction.y, -light.m_Direction.z, 0};
  glLightfv(id, GL_POSITION, position);
}

void OpenGLGraphics::SetMaterial(const Material& material) {
  glMaterialfv(GL_FRONT, GL_SPECULAR, &material.m_Specular.r);
  glMaterialfv(GL_FRONT, GL_DIFFUSE, &material.m_Diffuse.r);
  glMaterialfv(GL_FRONT, GL_AMBIENT, &material.m_Ambient.r);
  glMaterialfv(GL_FRONT, GL_EMISSION, &material.m_Emissive.r);
  // GL accepts exponents from 0 to 128 and ignores the call outside that range.
  glMaterialf(GL_FRONT, GL_SHININESS, material.m_Power);
}

// Engine z grows away from the viewer, while GL looks down negative z, so the camera's z values
// are negated and the world is mirrored to match. With the eye at z -10 looking at the origin,
// GL's eye is at 10; a vertex at z 5 becomes -5 and lies 15 units ahead.
void OpenGLGraphics::SetCamera(const Camera& camera) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(camera.m_Eye.x, camera.m_Eye.y, -camera.m_Eye.z, camera.m_LookAt.x, camera.m_LookAt.y,
            -camera.m_LookAt.z, camera.m_Up.x, camera.m_Up.y, -camera.m_Up.z);
  // Issued last so that it reaches the vertices first, before the view transform.
  glScalef(1, 1, -1);
}

void OpenGLGraphics::EnableLighting() {
  glEnable(GL_LIGHTING);
}
void OpenGLGraphics::DisableLighting() {
  glDisable(GL_LIGHTING);
}
void OpenGLGraphics::EnableAlphaTest() {
  glEnable(GL_ALPHA_TEST);
}
void OpenGLGraphics::DisableAlphaTest() {
  glDisable(GL_ALPHA_TEST);
}
void OpenGLGraphics::EnableDepthTest() {
  glEnable(GL_DEPTH_TEST);
}
void OpenGLGraphics::DisableDepthTest() {
  glDisable(GL_DEPTH_TEST);
}
void OpenGLGraphics::EnableBlending() {
  glEnable(GL_BLEND);
}
void OpenGLGraphics::DisableBlending() {
  glDisable(GL_BLEND);
}
void OpenGLGraphics::EnableTexturing() {
  glEnable(GL_TEXTURE_2D);
}
void OpenGLGraphics::DisableTexturing() {
  glDisable(GL_TEXTURE_2D);
}
void OpenGLGraphics::EnableWireframe() {
  glPolygonMode(GL_FRONT, GL_LINE);
}
void OpenGLGraphics::DisableWireframe() {
  glPolygonMode(GL_FRONT, GL_FILL);
}

// World and view select the same GL stack. A mode without a case is recorded but leaves GL's
// selection unchanged.
void OpenGLGraphics::SetMatrixMode(int mode) {
  m_MatrixMode = mode;
  switch (mode) {
    case kMatrixWorld:
    case kMatrixView:
      glMatrixMode(GL_MODELVIEW);
      break;
    case kMatrixProjection:
      glMatrixMode(GL_PROJECTION);
      break;
    case kMatrixTexture0:
      glMatrixMode(GL_TEXTURE);
      break;
    default:
      break;
  }
}

void OpenGLGraphics::BeginOverlay() {
  const int w = g_Kernel ? g_Kernel->m_Display.m_Width : m_Width;
  const int h = g_Kernel ? g_Kernel->m_Display.m_Height : m_Height;
  // Both stacks are saved before being replaced, so the scene's projection and camera return in
  // EndOverlay. The identity is needed because SetOrtho multiplies.
  SetMatrixMode(kMatrixProjection);
  PushMatrix();
  LoadIdentity();
  // SetOrtho shifts the centred box onto the window: projection (0, w, 0, h, -10, 10).
  SetOrtho(-w / 2.0f, w / 2.0f, -h / 2.0f, h / 2.0f, -10, 10);
  SetMatrixMode(kMatrixWorld);
  PushMatrix();
  LoadIdentity();
  // White keeps an earlier colour from tinting modulated textures.
  glColor3f(1, 1, 1);
}

// Pops one matrix from each stack, so every call must pair with one BeginOverlay. Ends with
// modelview selected.
void OpenGLGraphics::EndOverlay() {
  SetMatrixMode(kMatrixProjection);
  PopMatrix();
  SetMatrixMode(kMatrixWorld);
  PopMatrix();
}

void OpenGLGraphics::EnableEnvironmentMapUnit(int unit) {
  if (!m_MultiTexture) return;
  SelectTextureUnit(unit);
  glEnable(GL_TEXTURE_2D);
  SetSphereMapGeneration(true);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  // Calls that do not name a unit act on the active one, so unit 0 is made active again.
  SelectTextureUnit(0);
}

// Acts on whichever unit is active, normally unit 0.
void OpenGLGraphics::EnableEnvironmentMap() {
  SetSphereMapGeneration(true);
}

void OpenGLGraphics::DisableEnvironmentMapUnit(int unit) {
  if (!m_MultiTexture) return;
  SelectTextureUnit(unit);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_TEXTURE_2D);
  SelectTextureUnit(0);
}

void OpenGLGraphics::DisableEnvironmentMap() {
  SetSphereMapGeneration(false);
}

// Multiplies onto the current projection; load the identity first to get this projection alone.
void OpenGLGraphics::SetPerspective(float fieldOfView, float aspect, float nearPlane,
                                    float farPlane) {
  glMatrixMode(GL_PROJECTION);
  gluPerspective(fieldOfView, aspect, nearPlane, farPlane);
  glMatrixMode(GL_MODELVIEW);
}

void OpenGLGraphics::SetOrtho(float left, float right, float bottom, float top, float nearPlane,
                              float farPlane) {
  // Moves a box centred on zero so that it starts at the origin: with a size of 800 by 600, -400
  // to 400 becomes 0 to 800 and -300 to 300 becomes 0 to 600.
  const float halfWidth = m_Width / 2.0f, halfHeight = m_Height / 2.0f;
  glMatrixMode(GL_PROJECTION);
  glOrtho(left + halfWidth, right + halfWidth, bottom + halfHeight, top + halfHeight, nearPlane,
          farPlane);
  glMatrixMode(GL_MODELVIEW);
}

// Reads modelview as it stands, so call it while that holds the camera's view without object
// transforms.
void OpenGLGraphics::GetPickRay(int x, int y, Vector3& origin, Vector3& direction) {
  ComputePickRay(x, y, ReadMatrix(GL_MODELVIEW_MATRIX), 1.0f, origin, direction);
}

void OpenGLGraphics::SetLineWidth(float width) {
  glLineWidth(width);
}

void OpenGLGraphics::SetClearColor(float r, float g, float b, float a) {
  glClearColor(r, g, b, a);
}

bool OpenGLGraphics::ReadFrame(std::vector<unsigned char>& rgb) {
  if (m_Width <= 0 || m_Height <= 0) return false;
  // Widening before multiplying keeps the byte count from overflowing int.
  rgb.resize(static_cast<size_t>(m_Width) * m_Height * 3);
  // GL's default alignment of 4 pads rows: 5 pixels take 15 bytes but would advance 16, running
  // past the tightly sized buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Reads the frame being drawn, so call it before Present. Rows arrive bottom first.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, m_Width, m_Height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  return true;
}
