// The Direct3D renderer on its device: state after Initialize, the matrix stacks, the overlay,
// the built-in shapes and the packing of the clear colour.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "platform/device/DeviceMatrices.h"
#include "render/Camera.h"
#include "render/DirectXTestWindow.h"
#include "render/IndexedVertexArray.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/direct3d/DirectXVertexBuffer.h"

using platform::TransformKind;

namespace {

constexpr float kHalfPi = 1.5707963f;
constexpr float kPi = 3.1415927f;

// Exact comparison, for matrices that must come back bit for bit after being saved and restored.
void ExpectSameMatrix(const Matrix4& actual, const Matrix4& expected) {
  for (int i = 0; i < 16; ++i) EXPECT_EQ(actual[i], expected[i]) << "element " << i;
}

// Allows for rounding, for matrices compared with values worked out by hand.
void ExpectNearMatrix(const Matrix4& actual, const float (&expected)[16]) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "element " << i;
}

// A renderer that is never initialised, in the fixture's own working directory (its shutdown
// line goes to a log.txt there).
using DirectXGraphicsTest = RendererTestWindow;

TEST_F(DirectXGraphicsTest, ClearColourPacksTruncatedChannelsAsArgb) {
  DirectXGraphics renderer;
  EXPECT_EQ(renderer.m_ClearColor, 0u) << "black with alpha 0 at construction";
  const struct {
    float r, g, b, a;
    std::uint32_t packed;
  } cases[] = {
      {1, 0, 0, 1, 0xFFFF0000u},
      {0, 0, 1, 0.5f, 0x7F0000FFu},        // 127.5 truncated
      {0.2f, 0.4f, 0.6f, 1, 0xFF336699u},  // 51, 102, 153
      {2, 0, 0, 1, 0xFFFE0000u},           // 510: the low 8 bits
  };
  for (const auto& c : cases) {
    // Each channel is scaled by 255 and cut to its own byte. A red of 2 gives 510, which is 0x1FE;
    // only 0xFE is kept, and the extra bit must not spill into the alpha above it.
    renderer.SetClearColor(c.r, c.g, c.b, c.a);
    EXPECT_EQ(renderer.m_ClearColor, c.packed) << std::hex << c.packed;
  }
}

TEST_F(DirectXGraphicsTest, ResizeBeforeTheDeviceExistsDoesNothing) {
  DirectXGraphics renderer;
  // Neither the device nor the matrix stacks exist yet, so a resize has to return without touching
  // them or creating them.
  renderer.Resize(800, 600);
  EXPECT_EQ(renderer.m_Device, nullptr);
  EXPECT_EQ(renderer.m_MatrixStacks[kMatrixProjection], nullptr);
}

// Fixture with a running renderer. LookFrom sets up a whole scene, the test draws into it, and the
// pixel helpers then measure the result.
class DirectXRenderingTest : public DirectXTestWindow {
 protected:
  void SetUp() override {
    DirectXTestWindow::SetUp();
    StartRenderer();
  }

  void TearDown() override {
    // The light goes first, before the base fixture takes down what SetUp started.
    m_Light.reset();
    DirectXTestWindow::TearDown();
  }

  // Camera 15 units out along `outward` looking at the origin, one white light.
  void LookFrom(const Vector3& outward, float yaw, float pitch, const Vector3& lightDirection) {
    m_Renderer->Clear();
    Camera camera;
    const Vector3 eye = outward * 15.0f;
    camera.Set(eye.x, eye.y, eye.z, yaw, pitch, 0);
    camera.Apply();
    // Resetting first destroys the old light before the new one is constructed. Assignment alone
    // would build the new light while the old one still existed.
    m_Light.reset();
    m_Light = std::make_unique<Light>(lightDirection, Color(1, 1, 1, 1), Color(0, 0, 0, 1),
                                      Color(0, 0, 0, 1));
    m_Light->Apply();
    g_DefaultMaterial.Apply();
    m_Renderer->EnableLighting();
    m_Renderer->DisableTexturing();
  }

  int CentreBrightness() const { return Brightness(PixelAt(kWidth / 2, kHeight / 2)); }

  // Width in pixels of what was drawn across the middle row.
  int DrawnWidth() const {
    // Counts every pixel that is not black, so it gives a shape's width only over a black
    // background.
    int count = 0;
    for (int x = 0; x < kWidth; ++x) {
      if (Brightness(PixelAt(x, kHeight / 2)) > 0) ++count;
    }
    return count;
  }

  std::unique_ptr<Light> m_Light;
};

TEST_F(DirectXRenderingTest, InitializeLogsItsStepsAndShutdownIsSafeTwice) {
  m_Renderer->Shutdown();
  m_Renderer->Shutdown();
  const std::string log = ReadLog();
  const char* const lines[] = {"Initializing DirectXGraphics SubSystem",
                               "Main direct3D interface is Valid",
                               "hardware vertex processing",
                               "Vertex shader version : 0.0",
                               "Pixel  shader version : 0.0",
                               "Main direct3D device is Valid",
                               "DirectXGraphics SubSystem successfully initialized",
                               "DirectXGraphics SubSystem successfully ShutDown",
                               "DirectXGraphics SubSystem successfully ShutDown"};
  std::size_t at = 0;
  for (const char* line : lines) {
    // Each search starts one character past the start of the previous match. That enforces the
    // order and makes the repeated shutdown line match twice in the log, once for each Shutdown
    // call, instead of finding the same line again.
    at = log.find(std::string(line) + "\n", at);
    ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line << "\n" << log;
    ++at;
  }
  EXPECT_EQ(m_Renderer->m_Device, nullptr);
  EXPECT_EQ(m_Renderer->m_Font, nullptr);
  EXPECT_EQ(g_ResourceFactory, nullptr);
}

TEST_F(DirectXRenderingTest, AfterInitializeTextureMatricesMirrorVAndProjectionIsPerspective) {
  // Element 5 is -1, so v changes sign and u is kept: (0.25, 0.25) becomes (0.25, -0.25).
  const float mirror[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // 60 degrees, aspect 800 / 600, near 5, far 3000: y scale 1 / tan 30 degrees.
  const float yScale = 1.7320508f, depthScale = 3000.0f / 2995.0f;
  // The x scale is the y scale times 600 / 800, about 1.299. Depth maps as (z - 5) * 3000 / 2995,
  // which gives 0 at the near plane and 1 at the far one.
  const float perspective[16] = {
      yScale * 0.75f, 0, 0, 0, 0, yScale, 0, 0, 0, 0, depthScale, 1, 0, 0, -5 * depthScale, 0};
  ExpectNearMatrix(Transform(TransformKind::Texture0), mirror);
  ExpectNearMatrix(Transform(TransformKind::Texture1), mirror);
  ExpectNearMatrix(Transform(TransformKind::World), identity);
  ExpectNearMatrix(Transform(TransformKind::View), identity);
  ExpectNearMatrix(Transform(TransformKind::Projection), perspective);
  EXPECT_EQ(m_Renderer->m_CurrentTransform, TransformKind::World);
  EXPECT_EQ(m_Renderer->m_CurrentStack, m_Renderer->m_MatrixStacks[kMatrixWorld].get());
}

TEST_F(DirectXRenderingTest, PushTranslatePopRestoresTheWorldTransformExactly) {
  m_Renderer->Rotate(33, 1, 2, 3);
  m_Renderer->Translate(0.1f, 0.2f, 0.3f);
  const Matrix4 before = Transform(TransformKind::World);
  m_Renderer->PushMatrix();
  m_Renderer->Translate(7, -3, 2.5f);
  // Element 12 is the x translation. Checking that it moved shows that the translation reached the
  // device, so the comparison after the pop means something.
  EXPECT_NE(Transform(TransformKind::World)[12], before[12]);
  m_Renderer->PopMatrix();
  // Equality is exact because the pop must bring back the stored matrix. Undoing the translation
  // by arithmetic could leave rounding errors.
  ExpectSameMatrix(Transform(TransformKind::World), before);
}

TEST_F(DirectXRenderingTest, MatrixModesFeedTheirOwnTransformAndIgnoreUnknownModes) {
  m_Renderer->SetMatrixMode(kMatrixView);
  m_Renderer->Translate(1, 2, 3);
  m_Renderer->SetMatrixMode(7);  // changes nothing: the view is still selected
  m_Renderer->Translate(1, 0, 0);
  // Both translations land in the view, 1 + 1 = 2, while the world matrix keeps its x translation
  // of 0.
  EXPECT_EQ(Transform(TransformKind::View)[12], 2);
  EXPECT_EQ(Transform(TransformKind::World)[12], 0);
}

TEST_F(DirectXRenderingTest, OverlayUsesWindowPixelsFromTheLowerLeftAndRestoresEverything) {
  Camera camera;
  // The camera and the translation below move the matrices away from their defaults, so an overlay
  // that merely reset them would fail the comparisons at the end.
  camera.Set(3, 20, 50, 0.3f, -0.4f, 0);
  camera.Apply();
  m_Renderer->Translate(4, 5, 6);
  const Matrix4 world = Transform(TransformKind::World);
  const Matrix4 view = Transform(TransformKind::View);
  const Matrix4 projection = Transform(TransformKind::Projection);

  m_Renderer->Clear();
  m_Renderer->BeginOverlay();
  EXPECT_EQ(m_Renderer->m_CurrentTransform, TransformKind::View);
  m_Renderer->DisableLighting();
  m_Renderer->DisableTexturing();
  m_Renderer->DisableDepthTest();
  VertexArray square;
  square.m_Primitive = kTriangleFan;
  const float corners[4][3] = {{10, 10, 0}, {10, 20, 0}, {20, 20, 0}, {20, 10, 0}};
  for (const auto& corner : corners) square.AddVertex(corner);
  square.Build();
  square.Draw();
  m_Renderer->EndOverlay();

  // 765 is 3 * 255, full white. The square from 10 to 20 covers pixels 10 to 19: its left and
  // bottom edges are drawn, its right and top edges are not. The four black neighbours would
  // reveal a shift of a single pixel or a flipped y axis.
  EXPECT_EQ(Brightness(PixelAt(10, 10)), 765);
  EXPECT_EQ(Brightness(PixelAt(19, 19)), 765);
  EXPECT_EQ(Brightness(PixelAt(9, 10)), 0);
  EXPECT_EQ(Brightness(PixelAt(10, 9)), 0);
  EXPECT_EQ(Brightness(PixelAt(20, 15)), 0);
  EXPECT_EQ(Brightness(PixelAt(15, 20)), 0);
  ExpectSameMatrix(Transform(TransformKind::World), world);
  ExpectSameMatrix(Transform(TransformKind::View), view);
  ExpectSameMatrix(Transform(TransformKind::Projection), projection);
  // World was selected before the overlay, so later matrix calls must act on it again.
  EXPECT_EQ(m_Renderer->m_CurrentTransform, TransformKind::World);
  EXPECT_EQ(m_Renderer->m_CurrentStack, m_Renderer->m_MatrixStacks[kMatrixWorld].get());
}

TEST_F(DirectXRenderingTest, TwoSpheresOfDifferentRadiiLeaveOnlyTheSecondMesh) {
  m_Renderer->DisableLighting();
  m_Renderer->DisableTexturing();
  Camera camera;
  camera.Set(0, 0, 30, 0, 0, 0);
  int widths[2] = {};
  const float radii[2] = {2, 6};
  // The radius changes between the draws, so a sphere mesh kept from the first call and reused
  // unchanged would give two equal widths.
  for (int i = 0; i < 2; ++i) {
    m_Renderer->Clear();
    camera.Apply();
    m_Renderer->DrawSphere(radii[i]);
    widths[i] = DrawnWidth();
  }
  // Guards the division below against a sphere that drew nothing.
  ASSERT_GT(widths[0], 0);
  // Seen from 30 units, the outline grows slightly faster than the radius: 6 / sqrt(864) against 2
  // / sqrt(896) is a ratio of about 3.06, well inside the tolerance.
  EXPECT_NEAR(widths[1] / float(widths[0]), 3.0f, 0.25f);
  ASSERT_NE(m_Renderer->m_SphereMesh, nullptr);
  float largest = 0;
  for (int i = 0; i < m_Renderer->m_SphereMesh->VertexCount(); ++i) {
    const platform::DeviceVector p = m_Renderer->m_SphereMesh->Position(i);
    largest = std::max(largest, std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
  }
  // The farthest vertex lies at the second radius, so the mesh still held belongs to the last
  // call.
  EXPECT_NEAR(largest, 6.0f, 1e-4f);
}

// A viewpoint 15 units out along one axis, looking at the origin.
struct Viewpoint {
  const char* name;
  Vector3 outward;
  float yaw;
  float pitch;
};

// The order matters: a shape tested from fewer viewpoints takes them from the front of this list,
// so the teapot is seen from +z and -z only. Each yaw and pitch turns the camera back towards the
// origin.
const Viewpoint kViewpoints[] = {
    {"+z", {0, 0, 1}, 0, 0},        {"-z", {0, 0, -1}, kPi, 0},     {"+x", {1, 0, 0}, -kHalfPi, 0},
    {"-x", {-1, 0, 0}, kHalfPi, 0}, {"+y", {0, 1, 0}, 0, -kHalfPi}, {"-y", {0, -1, 0}, 0, kHalfPi},
};

TEST_F(DirectXRenderingTest, ShapesShowTheirOutsideLitByALightShiningFromTheViewer) {
  IndexedVertexArray box;
  box.MakeBox(4, 4, 4);
  box.Build();
  const struct {
    const char* name;
    std::function<void()> draw;
    int viewpoints;
  } shapes[] = {
      {"mesh box", [&] { box.Draw(); }, 6},
      {"box", [&] { m_Renderer->DrawBox(4, 4, 4); }, 6},
      {"sphere", [&] { m_Renderer->DrawSphere(2); }, 6},
      {"teapot", [&] { m_Renderer->DrawTeapot(); }, 2},
  };
  for (const auto& shape : shapes) {
    for (int v = 0; v < shape.viewpoints; ++v) {
      const Viewpoint& view = kViewpoints[v];
      // The light shines along its direction: towards the shape from the viewer's side, then
      // from behind it.
      LookFrom(view.outward, view.yaw, view.pitch, -view.outward);
      shape.draw();
      const int front = CentreBrightness();
      LookFrom(view.outward, view.yaw, view.pitch, view.outward);
      shape.draw();
      const int back = CentreBrightness();
      // The limits are out of 765. Normals pointing inwards would swap the bright and dark
      // results, and drawing the inside of the far wall instead of the near face would also leave
      // the front dark.
      EXPECT_GT(front, 600) << shape.name << " seen from " << view.name;
      EXPECT_LT(back, 30) << shape.name << " seen from " << view.name;
    }
  }
}

TEST_F(DirectXRenderingTest, ColouredVerticesAreStoredWithOnePackedColour) {
  const float vertex[8] = {1, 2, 3, 1.0f, 0.5f, 0.0f, 0.25f, 0.75f};  // position, colour, uv
  const int format = kVertexPosition | kVertexColor | kVertexTexture0;
  DirectXVertexBuffer buffer(Device(), vertex, format, 1, kPointList);
  // Three position floats, one packed colour and two texture floats make 12 + 4 + 8 = 24 bytes,
  // against 32 for the eight floats passed in.
  EXPECT_EQ(buffer.Stride(), 24);
  ASSERT_EQ(buffer.Buffer().Size(), 24u);
  float stored[6];
  std::memcpy(stored, buffer.Buffer().Data(), sizeof stored);
  std::uint32_t color;
  // The fourth slot holds the colour's bits, not a float, so they are copied out unconverted.
  std::memcpy(&color, &stored[3], sizeof color);
  EXPECT_EQ(stored[0], 1);
  EXPECT_EQ(stored[2], 3);
  // The source has no alpha, so it is stored as 0xFF. Green 0.5 becomes 127.5, truncated to 0x7F.
  EXPECT_EQ(color, 0xFFFF7F00u);
  EXPECT_EQ(stored[4], 0.25f);
  EXPECT_EQ(stored[5], 0.75f);
}

TEST_F(DirectXRenderingTest, DrawTextCellsStayReadableAtAnyWindowHeight) {
  ExpectTextCellsOfReadableSizeAtAnyWindowHeight();
}

TEST_F(DirectXRenderingTest, DrawTextReadsOnAWhiteBackground) {
  ExpectTextReadsOnAWhiteBackground();
}

// Screenshots go through the renderer: the frame read back is the window's size, bottom row first.
TEST_F(DirectXRenderingTest, ReadFrameGivesTheDrawnFrameBottomRowFirst) {
  m_Renderer->SetClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  m_Renderer->Clear();
  m_Renderer->BeginOverlay();
  m_Renderer->DisableLighting();
  m_Renderer->DisableTexturing();
  m_Renderer->DisableDepthTest();
  DrawBand(0, 10, 1, 0, 0);  // red over the bottom ten rows
  m_Renderer->EndOverlay();

  // Starts with three stray bytes, so the size check shows that ReadFrame replaces the contents
  // and does not append to them.
  std::vector<unsigned char> rgb = {1, 2, 3};
  ASSERT_TRUE(m_Renderer->ReadFrame(rgb));
  ASSERT_EQ(rgb.size(), static_cast<size_t>(kWidth) * kHeight * 3);
  const auto pixel = [&rgb](int x, int y) {
    // Rows are packed without padding, three bytes a pixel, with y counted from the bottom. At a
    // width of 800, pixel (400, 2) starts at byte (2 * 800 + 400) * 3 = 6000.
    return &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
  };
  EXPECT_EQ(pixel(400, 2)[0], 255) << "bottom row first: the band is at the start";
  EXPECT_EQ(pixel(400, 2)[2], 0);
  EXPECT_EQ(pixel(400, kHeight - 3)[2], 255) << "the top rows are the clear colour";
  EXPECT_EQ(pixel(400, kHeight - 3)[0], 0);
}

TEST_F(DirectXGraphicsTest, ReadFrameWithoutADeviceReadsNothing) {
  DirectXGraphics renderer;
  std::vector<unsigned char> rgb = {1, 2, 3};
  EXPECT_FALSE(renderer.ReadFrame(rgb));
  // A failed read leaves the caller's buffer at its old size.
  EXPECT_EQ(rgb.size(), 3u);
}

}  // namespace
