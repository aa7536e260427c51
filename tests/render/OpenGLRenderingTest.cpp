// Pixel tests of real rendering through the OpenGL renderer.

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

#include "render/Camera.h"
#include "render/Font.h"
#include "render/IndexedVertexArray.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/OpenGLTestWindow.h"
#include "render/ResourceFactory.h"
#include "render/Texture.h"
#include "render/VertexArray.h"

namespace {

constexpr float kHalfPi = 1.5707963f;
constexpr float kPi = 3.1415927f;

// OpenGL writes sixteen floats in column-major order, the same order Matrix4 uses, so nothing is
// transposed.
Matrix4 ReadGLMatrix(GLenum which) {
  Matrix4 m;
  glGetFloatv(which, m.m);
  return m;
}

void ExpectSameMatrix(const Matrix4& a, const Matrix4& b) {
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(a[i], b[i]) << "element " << i;
}

// A viewpoint 15 units out along one axis, looking at the origin.
struct Viewpoint {
  const char* name;
  Vector3 outward;
  // Yaw and pitch turn the default view along -z back towards the origin. From +x the eye is at
  // (15, 0, 0), and a yaw of minus a quarter turn looks along -x.
  float yaw;
  float pitch;
};

const Viewpoint kViewpoints[] = {
    {"+z", {0, 0, 1}, 0, 0},        {"-z", {0, 0, -1}, kPi, 0},     {"+x", {1, 0, 0}, -kHalfPi, 0},
    {"-x", {-1, 0, 0}, kHalfPi, 0}, {"+y", {0, 1, 0}, 0, -kHalfPi}, {"-y", {0, -1, 0}, 0, kHalfPi},
};

class OpenGLRenderingTest : public OpenGLTestWindow {
 protected:
  // The base class must run first: it enters the directory that holds the font data, which the
  // renderer loads as it starts.
  void SetUp() override {
    OpenGLTestWindow::SetUp();
    StartRenderer();
  }

  // Camera at 15 units along the viewpoint's axis and a white light on the given side.
  void LookFrom(const Viewpoint& view, const Vector3& lightDirection) {
    m_Renderer->Clear();
    Camera camera;
    const Vector3 eye = view.outward * 15.0f;
    camera.Set(eye.x, eye.y, eye.z, view.yaw, view.pitch, 0);
    // OpenGL transforms a light's position by the modelview matrix current when it is set, so the
    // camera has to be applied before the light.
    camera.Apply();
    // The new light is constructed before the assignment destroys the old one. Callers therefore
    // reset m_Light before calling again; otherwise two lights would exist for a moment and the
    // new one would take the next slot.
    m_Light = std::make_unique<Light>(lightDirection, Color(1, 1, 1, 1), Color(0, 0, 0, 1),
                                      Color(0, 0, 0, 1));
    m_Light->Apply();
    g_DefaultMaterial.Apply();
    m_Renderer->EnableLighting();
    m_Renderer->DisableTexturing();
  }

  void TearDown() override {
    // The light goes while the renderer still exists; the base class then destroys the renderer
    // and its window.
    m_Light.reset();
    OpenGLTestWindow::TearDown();
  }

  // The centre pixel's brightness for a shape lit from the viewer's side and from behind it.
  // The OpenGL renderer places a light of direction (x, y, z) at (x, y, -z, 0) before the
  // camera's z mirror, so the light falls on faces whose engine normal points along (x, y, -z).
  template <typename DrawShape>
  void ExpectLitFromOwnSide(const Viewpoint& view, DrawShape draw) {
    // For the +z viewpoint this is (0, 0, -1), which the renderer turns into a light at (0, 0, 1,
    // 0), on the viewer's side.
    const Vector3 towardViewer(view.outward.x, view.outward.y, -view.outward.z);
    LookFrom(view, towardViewer);
    draw();
    // The pixel must be read before the next LookFrom, which clears the frame. The camera looks
    // straight at the origin, so the shape covers the centre.
    const int front = Brightness(PixelAt(kWidth / 2, kHeight / 2));
    m_Light.reset();
    LookFrom(view, -towardViewer);
    draw();
    const int back = Brightness(PixelAt(kWidth / 2, kHeight / 2));
    m_Light.reset();
    // Full white is 765, so 600 asks for an average of 200 per channel. Swapped normals would
    // exchange the two readings and fail both checks.
    EXPECT_GT(front, 600) << "seen from " << view.name;
    EXPECT_LT(back, 30) << "seen from " << view.name;
  }

  std::unique_ptr<Light> m_Light;
};

TEST_F(OpenGLRenderingTest, MeshBoxShowsEveryFaceLitFromItsOwnSide) {
  IndexedVertexArray box;
  box.MakeBox(4, 4, 4);
  box.Build();
  // Each viewpoint faces one side of the box. A side wound the wrong way would be culled, and the
  // centre would not show the expected lit face.
  for (const Viewpoint& view : kViewpoints) ExpectLitFromOwnSide(view, [&] { box.Draw(); });
}

TEST_F(OpenGLRenderingTest, SolidShapesShowTheirOutsideLitFromTheViewer) {
  for (const Viewpoint& view : kViewpoints) {
    ExpectLitFromOwnSide(view, [&] { m_Renderer->DrawBox(4, 4, 4); });
    ExpectLitFromOwnSide(view, [&] { m_Renderer->DrawSphere(2); });
  }
  for (const Viewpoint& view : {kViewpoints[0], kViewpoints[1], kViewpoints[4]}) {
    ExpectLitFromOwnSide(view, [&] { m_Renderer->DrawTeapot(); });
  }
}

TEST_F(OpenGLRenderingTest, CounterClockwiseTriangleIsCulled) {
  // Clockwise seen from the camera at +z (the front face of a box's +z side), then reversed.
  const float clockwise[3][6] = {{-3, -3, 0, 1, 0, 0}, {3, -3, 0, 1, 0, 0}, {3, 3, 0, 1, 0, 0}};
  for (bool reversed : {false, true}) {
    VertexArray triangle;
    // Each row holds a position followed by a colour, six floats, as these two flags say.
    triangle.m_Format = kVertexPosition | kVertexColor;
    triangle.m_Primitive = kTriangleList;
    // Reversing takes the same points as 2, 1, 0, so the triangle covers the same area and only
    // its winding changes.
    for (int i = 0; i < 3; ++i) triangle.AddVertex(clockwise[reversed ? 2 - i : i]);
    triangle.Build();
    LookFrom(kViewpoints[0], {0, 0, 1});
    // This has to follow LookFrom, which turns lighting on. Without lighting the vertex colour
    // reaches the screen unchanged, so red is exactly 255.
    m_Renderer->DisableLighting();
    triangle.Draw();
    // Below the centre, one of the two points lies inside the triangle, whichever way x runs
    // on screen; the other lies outside.
    const int red = std::max(PixelAt(kWidth / 2 + 40, kHeight / 2 - 20)[0],
                             PixelAt(kWidth / 2 - 40, kHeight / 2 - 20)[0]);
    if (reversed) {
      EXPECT_EQ(red, 0) << "the counter-clockwise triangle is culled";
    } else {
      EXPECT_EQ(red, 255) << "the clockwise triangle is drawn";
    }
    m_Light.reset();
  }
}

TEST_F(OpenGLRenderingTest, OverlayUsesWindowPixelsFromTheLowerLeftAndRestoresMatrices) {
  Camera camera;
  // An off-centre, tilted camera gives matrices far from identity, so an overlay that merely reset
  // them would be caught below.
  camera.Set(3, 20, 50, 0.3f, -0.4f, 0);
  camera.Apply();
  const Matrix4 modelView = ReadGLMatrix(GL_MODELVIEW_MATRIX);
  const Matrix4 projection = ReadGLMatrix(GL_PROJECTION_MATRIX);

  m_Renderer->Clear();
  m_Renderer->BeginOverlay();
  m_Renderer->DisableLighting();
  m_Renderer->DisableTexturing();
  m_Renderer->DisableDepthTest();
  VertexArray square;
  square.m_Primitive = kTriangleFan;
  // Edges at 10 and 20 cover pixels 10 to 19 in each direction, because a pixel is filled when its
  // centre, such as 19.5, lies inside.
  const float corners[4][3] = {{10, 10, 0}, {10, 20, 0}, {20, 20, 0}, {20, 10, 0}};
  for (const auto& corner : corners) square.AddVertex(corner);
  square.Build();
  // The square checks position, not winding, so culling is off for it and switched back on
  // afterwards.
  glDisable(GL_CULL_FACE);
  square.Draw();
  glEnable(GL_CULL_FACE);
  VertexArray point;
  point.m_Primitive = kPointList;
  // Half a pixel is added to hit the centre of pixel (100, 50), so rounding cannot move the point
  // to a neighbour.
  const float at[3] = {100.5f, 50.5f, 0};
  point.AddVertex(at);
  point.Build();
  point.Draw();
  m_Renderer->EndOverlay();

  EXPECT_EQ(Brightness(PixelAt(10, 10)), 765);
  EXPECT_EQ(Brightness(PixelAt(19, 19)), 765);
  EXPECT_EQ(Brightness(PixelAt(9, 10)), 0);
  EXPECT_EQ(Brightness(PixelAt(10, 9)), 0);
  EXPECT_EQ(Brightness(PixelAt(20, 15)), 0);
  EXPECT_EQ(Brightness(PixelAt(15, 20)), 0);
  EXPECT_EQ(Brightness(PixelAt(100, 50)), 765);
  EXPECT_EQ(Brightness(PixelAt(101, 50)), 0);
  ExpectSameMatrix(ReadGLMatrix(GL_MODELVIEW_MATRIX), modelView);
  ExpectSameMatrix(ReadGLMatrix(GL_PROJECTION_MATRIX), projection);
  // Later matrix calls act on whichever matrix is selected, so leaving the overlay must select the
  // world matrix again.
  EXPECT_EQ(m_Renderer->m_MatrixMode, kMatrixWorld);
}

TEST_F(OpenGLRenderingTest, DrawTextCellsStayReadableAtAnyWindowHeight) {
  ExpectTextCellsOfReadableSizeAtAnyWindowHeight();
}

TEST_F(OpenGLRenderingTest, DrawTextReadsOnAWhiteBackground) {
  ExpectTextReadsOnAWhiteBackground();
}

TEST_F(OpenGLRenderingTest, ZeroHeightResizeUsesHeightOne) {
  // A height of zero would make the aspect ratio a division by zero and fill the projection with
  // infinities or NaNs.
  m_Renderer->Resize(kWidth, 0);
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[3], 1);
  const Matrix4 projection = ReadGLMatrix(GL_PROJECTION_MATRIX);
  for (float value : projection.m) EXPECT_TRUE(std::isfinite(value));
}

TEST_F(OpenGLRenderingTest, CameraLivesInTheWorldMatrixAndViewIsIdentity) {
  Camera camera;
  camera.Set(0, 0, 100, 0, 0, 0);
  camera.Apply();
  Matrix4 view, world, identity;
  view.m[3] = 7;  // must be overwritten
  m_Renderer->GetViewMatrix(view);
  identity.SetIdentity();
  ExpectSameMatrix(view, identity);
  m_Renderer->GetWorldMatrix(world);
  // Engine point (0, 0, 0) lies 100 units in front of the eye: eye-space z is -100.
  EXPECT_FLOAT_EQ(world[14], -100.0f);

  Vector3 origin, direction;
  // At 800 x 600 this is the exact middle of the window, so the ray starts at the eye and runs
  // straight along -z.
  m_Renderer->GetPickRay(kWidth / 2, kHeight / 2, origin, direction);
  EXPECT_NEAR(origin.z, 100.0f, 1e-3f);
  EXPECT_NEAR(direction.x, 0.0f, 1e-5f);
  EXPECT_NEAR(direction.y, 0.0f, 1e-5f);
  EXPECT_NEAR(direction.z, -1.0f, 1e-5f);
}

TEST_F(OpenGLRenderingTest, MatrixModeFourKeepsThePreviousMatrix) {
  m_Renderer->SetMatrixMode(kMatrixProjection);
  // Selecting this mode leaves OpenGL's current matrix alone, so the LoadIdentity that follows
  // still lands on the projection matrix.
  m_Renderer->SetMatrixMode(kMatrixTexture1);
  m_Renderer->LoadIdentity();
  Matrix4 identity;
  identity.SetIdentity();
  ExpectSameMatrix(ReadGLMatrix(GL_PROJECTION_MATRIX), identity);
  m_Renderer->SetMatrixMode(kMatrixWorld);
}

TEST_F(OpenGLRenderingTest, MissingTextureFileGivesAnEmptyTextureAndNoLogLine) {
  // The renderer has already logged its start, so the log is compared with this copy, not with an
  // empty string.
  const std::string before = ReadLog();
  std::unique_ptr<Texture> texture = g_ResourceFactory->LoadTexture("data/no-such-file.tga");
  ASSERT_TRUE(texture);
  texture->Bind();
  // Zero is the expected answer, meaning no texture, so the variable starts at -1 to show that the
  // query wrote it.
  GLint bound = -1;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(bound, 0);
  EXPECT_EQ(ReadLog(), before);
}

TEST_F(OpenGLRenderingTest, UnitBindingLeavesUnitZeroSelected) {
  ASSERT_TRUE(m_Renderer->m_MultiTexture);
  std::unique_ptr<Texture> texture = g_ResourceFactory->LoadTexture("data/ascii.tga");
  texture->BindUnit(1);
  // Each variable starts with a value its check would reject, so a query that writes nothing
  // cannot pass.
  GLint active = 0, boundOnZero = -1, boundOnOne = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundOnZero);
  EXPECT_EQ(active, GL_TEXTURE0);
  EXPECT_EQ(boundOnZero, 0);
  // The binding query answers for the active unit only, so unit one is selected for it and unit
  // zero restored at once.
  glActiveTexture(GL_TEXTURE1);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundOnOne);
  glActiveTexture(GL_TEXTURE0);
  EXPECT_NE(boundOnOne, 0);
  texture->UnbindUnit(1);
  glActiveTexture(GL_TEXTURE1);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundOnOne);
  glActiveTexture(GL_TEXTURE0);
  EXPECT_EQ(boundOnOne, 0);
}

// Screenshots go through the renderer: the frame read back is the window's size, bottom row first.
TEST_F(OpenGLRenderingTest, ReadFrameGivesTheDrawnFrameBottomRowFirst) {
  m_Renderer->SetClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  m_Renderer->Clear();
  m_Renderer->BeginOverlay();
  m_Renderer->DisableLighting();
  m_Renderer->DisableTexturing();
  m_Renderer->DisableDepthTest();
  // A red band over the bottom ten rows.
  const float corners[4][3] = {{0, 0, 0}, {0, 10, 0}, {kWidth, 10, 0}, {kWidth, 0, 0}};
  VertexArray band;
  band.m_Format = kVertexPosition;
  band.m_Primitive = kTriangleFan;
  for (const auto& corner : corners) band.AddVertex(corner);
  band.Build();
  // The vertices carry no colour, so the band takes OpenGL's current one.
  glColor3f(1.0f, 0.0f, 0.0f);
  band.Draw();
  m_Renderer->EndOverlay();

  // The three stray bytes must be replaced, not kept in front of the frame, or the size check
  // below fails.
  std::vector<unsigned char> rgb = {1, 2, 3};
  ASSERT_TRUE(m_Renderer->ReadFrame(rgb));
  ASSERT_EQ(rgb.size(), static_cast<size_t>(kWidth) * kHeight * 3);
  // Rows are packed without padding, 800 * 3 = 2400 bytes each. Pixel (400, 2) starts at byte (2 *
  // 800 + 400) * 3 = 6000.
  const auto pixel = [&rgb](int x, int y) {
    return &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
  };
  EXPECT_GT(pixel(400, 2)[0], 200) << "bottom row first: the band is at the start";
  EXPECT_LT(pixel(400, 2)[2], 50);
  EXPECT_GT(pixel(400, kHeight - 3)[2], 200) << "the top rows are the clear colour";
  EXPECT_LT(pixel(400, kHeight - 3)[0], 50);
}

// Unlike the fixture above, this one does not start the renderer in SetUp, so the test controls
// both ends of its life.
class OpenGLLifecycleTest : public OpenGLTestWindow {};

TEST_F(OpenGLLifecycleTest, LogsStartAndShutdownLinesInOrder) {
  StartRenderer();
  EXPECT_TRUE(m_Renderer->m_MultiTexture) << "Mesa offers GL_ARB_multitexture";
  // The shutdown lines are written as the renderer is destroyed, so it has to stop before the log
  // is read. TearDown stopping it again does nothing.
  StopRenderer();
  EXPECT_EQ(ReadLog(),
            "Main Window Created\n"
            "Initializing OpenGL...\n"
            "Checking for available OpenGL extentions..\n"
            "Texture loaded    : data/ascii.tga\n"
            "OpenGL successfully Initialized\n"
            "OpenGL ShutDown\n"
            "Main Window Destroyed\n"
            "Graphics Window Destroyed\n");
  EXPECT_EQ(g_Graphics, nullptr);
  EXPECT_EQ(g_ResourceFactory, nullptr);
}

}  // namespace
