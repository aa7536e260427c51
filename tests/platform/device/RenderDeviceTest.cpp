// The device carried out on a real window: clearing, winding, the depth range, the light model,
// texture orientation and draws that would read outside their buffers.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/PlatformTestWindow.h"
#include "platform/device/DeviceMatrices.h"
#include "platform/device/RenderDevice.h"

namespace platform {
namespace {

constexpr int kSize = 64;
// Red, green and blue without alpha, the form in which ReadPixel results are compared.
constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

struct Vertex {
  float x, y, z;
};

// Gives each test a 64 by 64 window without a menu and a device drawing on it, with lighting off
// and a black, cleared back buffer. Tests draw and then read single pixels back, so a black centre
// means that nothing was drawn there.
class RenderDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Window = Window::Create(RecordingWindowClass(), "Device", WindowStyle::Overlapped, 0, 0,
                              kSize, kSize, nullptr);
    ASSERT_NE(m_Window, nullptr);
    m_Driver = GraphicsDriver::Create(GraphicsDriver::kVersion);
    ASSERT_NE(m_Driver, nullptr);
    m_Device = m_Driver->CreateDevice(m_Window, VertexProcessing::Hardware, PresentParameters());
    ASSERT_NE(m_Device, nullptr);
    // With lighting off, vertices without a colour come out white, which stands out from the black
    // background.
    m_Device->SetRenderState(RenderState::Lighting, 0);
    m_Device->Clear(0xFF000000, 1.0f, 0);
  }

  void TearDown() override {
    // The device draws on the window, so it has to go first.
    m_Device.reset();
    if (m_Window != nullptr) m_Window->Destroy();
  }

  // Draws the vertices (positions only) as a triangle list.
  void DrawTriangles(const std::vector<Vertex>& vertices) {
    // Kept in a member because the device is handed only a bare pointer, so the buffer has to stay
    // alive while it is the stream source.
    m_Buffer = m_Device->CreateVertexBuffer(vertices.size() * sizeof(Vertex));
    std::memcpy(m_Buffer->Lock(), vertices.data(), vertices.size() * sizeof(Vertex));
    m_Device->SetVertexLayout(kLayoutPosition);
    m_Device->SetStreamSource(m_Buffer.get(), sizeof(Vertex));
    // The count is in triangles: six vertices make two.
    m_Device->DrawPrimitive(PrimitiveType::TriangleList, 0, int(vertices.size() / 3));
  }

  std::uint32_t Centre() const { return m_Device->ReadPixel(kSize / 2, kSize / 2); }

  Window* m_Window = nullptr;
  std::unique_ptr<GraphicsDriver> m_Driver;
  std::unique_ptr<RenderDevice> m_Device;
  std::unique_ptr<DeviceVertexBuffer> m_Buffer;
};

TEST(GraphicsDriverTest, OnlyItsOwnVersionMakesADriver) {
  EXPECT_EQ(GraphicsDriver::Create(30), nullptr);
  EXPECT_NE(GraphicsDriver::Create(GraphicsDriver::kVersion), nullptr);
}

TEST_F(RenderDeviceTest, ClearFillsTheBackBufferWithThePackedColour) {
  // Three different alpha values: the colour must arrive unchanged whatever the alpha is, so
  // 0x8000FF00 reads back as 0x00FF00.
  for (std::uint32_t argb : {0xFFFF0000u, 0x8000FF00u, 0x00102030u}) {
    m_Device->Clear(argb, 1.0f, 0);
    EXPECT_EQ(Centre(), argb & 0xFFFFFF) << std::hex << argb;
  }
}

TEST_F(RenderDeviceTest, ClockwiseTrianglesAreDrawnAndCounterClockwiseOnesCulled) {
  // Identity transforms: clip space, y up. Clockwise as seen: up the left edge, then right.
  DrawTriangles(
      {{-1, -1, 0.5f}, {-1, 1, 0.5f}, {1, 1, 0.5f}, {-1, -1, 0.5f}, {1, 1, 0.5f}, {1, -1, 0.5f}});
  EXPECT_EQ(Centre(), 0xFFFFFFu) << "unlit vertices without colour are white";
  m_Device->Clear(0xFF000000, 1.0f, 0);
  // The same square with the second and third corner of each triangle swapped, which turns
  // clockwise into counter-clockwise.
  DrawTriangles(
      {{-1, -1, 0.5f}, {1, 1, 0.5f}, {-1, 1, 0.5f}, {-1, -1, 0.5f}, {1, -1, 0.5f}, {1, 1, 0.5f}});
  EXPECT_EQ(Centre(), 0u);
  // The same vertices show up once culling is off, so it was their winding alone that hid them.
  m_Device->SetRenderState(RenderState::CullMode, static_cast<std::uint32_t>(CullMode::None));
  DrawTriangles(
      {{-1, -1, 0.5f}, {1, 1, 0.5f}, {-1, 1, 0.5f}, {-1, -1, 0.5f}, {1, -1, 0.5f}, {1, 1, 0.5f}});
  EXPECT_EQ(Centre(), 0xFFFFFFu);
}

TEST_F(RenderDeviceTest, OnlyDepthsBetweenTheNearAndFarPlanesAreDrawn) {
  // Near 1 and far 11 map to depth 0 and 1; outside them nothing is drawn.
  m_Device->SetTransform(TransformKind::Projection,
                         PerspectiveFovLeftHanded(1.5707964f, 1.0f, 1.0f, 11.0f));
  // One depth just outside and one just inside each plane: 0.6 and 1.2 around 1, 10.8 and 11.5
  // around 11.
  const struct {
    float depth;
    bool drawn;
  } cases[] = {{0.6f, false}, {1.2f, true}, {10.8f, true}, {11.5f, false}};
  for (const auto& c : cases) {
    m_Device->Clear(0xFF000000, 1.0f, 0);
    // At 90 degrees and aspect 1 the view reaches as far to each side as the depth, so a corner at
    // x = 1.2, depth 1.2 lands on the edge, 1.2 / 1.2 = 1.
    const float s = c.depth;  // covers the view at that depth
    DrawTriangles({{-s, -s, c.depth},
                   {-s, s, c.depth},
                   {s, s, c.depth},
                   {-s, -s, c.depth},
                   {s, s, c.depth},
                   {s, -s, c.depth}});
    EXPECT_EQ(Centre() != 0, c.drawn) << "depth " << c.depth;
  }
}

TEST_F(RenderDeviceTest, DirectionalLightShinesAlongItsDirection) {
  struct LitVertex {
    float x, y, z, nx, ny, nz;
  };
  // A square facing the viewer: its normal points back along -z.
  std::vector<LitVertex> square;
  for (const auto& p : {Vertex{-1, -1, 0.5f},
                        {-1, 1, 0.5f},
                        {1, 1, 0.5f},
                        {-1, -1, 0.5f},
                        {1, 1, 0.5f},
                        {1, -1, 0.5f}}) {
    // Every corner gets the same normal, so the whole square is lit evenly and the centre pixel
    // speaks for all of it.
    square.push_back({p.x, p.y, p.z, 0, 0, -1});
  }
  auto buffer = m_Device->CreateVertexBuffer(square.size() * sizeof(LitVertex));
  std::memcpy(buffer->Lock(), square.data(), square.size() * sizeof(LitVertex));
  DeviceMaterial material;
  // White material under a white light gives pure white when the light strikes head on, so the
  // expected value is exact.
  material.diffuse = {1, 1, 1, 1};
  m_Device->SetMaterial(material);
  m_Device->SetRenderState(RenderState::Lighting, 1);
  // Brightness follows the normal against the reversed direction. Light going along +z meets the
  // normal (0, 0, -1) head on, giving 1; light going along -z comes from behind, giving -1, which
  // counts as no light.
  const struct {
    float dz;
    bool lit;
  } cases[] = {{1, true}, {-1, false}};
  for (const auto& c : cases) {
    DeviceLight light;
    light.diffuse = {1, 1, 1, 1};
    light.direction = {0, 0, c.dz};
    m_Device->SetLight(0, light);
    m_Device->EnableLight(0, true);
    m_Device->Clear(0xFF000000, 1.0f, 0);
    m_Device->SetVertexLayout(kLayoutPosition | kLayoutNormal);
    m_Device->SetStreamSource(buffer.get(), sizeof(LitVertex));
    m_Device->DrawPrimitive(PrimitiveType::TriangleList, 0, 2);
    EXPECT_EQ(Centre(), c.lit ? 0xFFFFFFu : 0u) << "direction z " << c.dz;
  }
}

// A square covering the view with texture coordinates v = 0 at the top.
class TexturedSquareTest : public RenderDeviceTest {
 protected:
  // The order of the members has to match the layout set in DrawSquare: the position, then one
  // pair of texture coordinates.
  struct TexturedVertex {
    float x, y, z, u, v;
  };

  void DrawSquare() {
    // Clip space has y upwards while v grows downwards, so the corners at y = 1 get v = 0 and
    // those at y = -1 get v = 1.
    const std::vector<TexturedVertex> square = {{-1, -1, 0.5f, 0, 1}, {-1, 1, 0.5f, 0, 0},
                                                {1, 1, 0.5f, 1, 0},   {-1, -1, 0.5f, 0, 1},
                                                {1, 1, 0.5f, 1, 0},   {1, -1, 0.5f, 1, 1}};
    m_Buffer = m_Device->CreateVertexBuffer(square.size() * sizeof(TexturedVertex));
    std::memcpy(m_Buffer->Lock(), square.data(), square.size() * sizeof(TexturedVertex));
    m_Device->SetVertexLayout(LayoutWithTextureSets(kLayoutPosition, 1));
    m_Device->SetStreamSource(m_Buffer.get(), sizeof(TexturedVertex));
    m_Device->DrawPrimitive(PrimitiveType::TriangleList, 0, 2);
  }

  // Top row red, bottom row blue.
  std::unique_ptr<DeviceTexture> RedOverBlue() {
    // Four bytes per pixel in the order red, green, blue, alpha: the first eight are the red row,
    // the last eight the blue one.
    const std::uint8_t pixels[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    return DeviceTexture::FromPixels(pixels, 2, 2);
  }

  // ReadPixel counts rows from the bottom, so the upper sample is row 56 of 64 and the lower one
  // row 8.
  std::uint32_t Top() const { return m_Device->ReadPixel(kSize / 2, kSize * 7 / 8); }
  std::uint32_t Bottom() const { return m_Device->ReadPixel(kSize / 2, kSize / 8); }
};

TEST_F(TexturedSquareTest, TheFirstRowOfATextureIsAtVZero) {
  auto texture = RedOverBlue();
  ASSERT_NE(texture, nullptr);
  // The device gets a bare pointer, so the texture has to outlive the drawing; the local variable
  // keeps it for the whole test.
  m_Device->SetTexture(0, texture.get());
  DrawSquare();
  EXPECT_EQ(Top(), kRed);
  EXPECT_EQ(Bottom(), kBlue);
}

TEST_F(TexturedSquareTest, ATextureMatrixScalingVByMinusOneMirrorsThePicture) {
  auto texture = RedOverBlue();
  m_Device->SetTexture(0, texture.get());
  // Near the top v is about 0.12 and becomes -0.12. With repeating coordinates that equals 0.88,
  // which lies in the blue row, so the picture is turned upside down.
  m_Device->SetTransform(TransformKind::Texture0, ScalingMatrix(1, -1, 1));
  m_Device->SetTextureStageState(0, StageState::TransformFlags,
                                 static_cast<std::uint32_t>(TextureTransform::Count2));
  DrawSquare();
  EXPECT_EQ(Top(), kBlue);
  EXPECT_EQ(Bottom(), kRed);
}

TEST_F(TexturedSquareTest, ADisabledStageOrAMissingTextureLeavesTheVertexColour) {
  auto texture = RedOverBlue();
  m_Device->SetTexture(0, texture.get());
  // The texture stays bound here, so only the disabled stage can be the reason for the white
  // square.
  m_Device->SetTextureStageState(0, StageState::ColorOperation,
                                 static_cast<std::uint32_t>(StageOperation::Disable));
  DrawSquare();
  EXPECT_EQ(Top(), 0xFFFFFFu);
  m_Device->SetTextureStageState(0, StageState::ColorOperation,
                                 static_cast<std::uint32_t>(StageOperation::Modulate));
  // Now the other way round: the stage is active again but has no texture, and the result has to
  // be the same white.
  m_Device->SetTexture(0, nullptr);
  DrawSquare();
  EXPECT_EQ(Bottom(), 0xFFFFFFu);
}

// An uncompressed 24-bit TGA header (bottom row first) for a picture of this size.
std::vector<std::uint8_t> TgaHeader(int width, int height) {
  // Width and height are split into two bytes each, low byte first: 60000 becomes 96 and 234,
  // since 234 * 256 + 96 = 60000.
  return {0,
          0,
          2,
          0,
          0,
          0,
          0,
          0,
          0,
          0,
          0,
          0,
          std::uint8_t(width),
          std::uint8_t(width >> 8),
          std::uint8_t(height),
          std::uint8_t(height >> 8),
          24,
          0};
}

TEST_F(RenderDeviceTest, TextureFilesAreCheckedBeforeTheirPixelsAreRead) {
  // The process number keeps test programs that run at the same time from overwriting each other's
  // file.
  const std::string path = ::testing::TempDir() + "device-texture-" + std::to_string(::getpid());
  std::vector<std::uint8_t> good = TgaHeader(3, 2);
  // Two rows of three pixels at three bytes each: 18 bytes after the header, exactly what it
  // announces.
  good.resize(good.size() + 3 * 2 * 3, 200);
  std::vector<std::uint8_t> unknownKind = good;
  // Changes only the header byte that tells the kind of picture, so size and pixel data cannot be
  // the cause of the refusal.
  unknownKind[2] = 7;
  std::vector<std::uint8_t> huge = TgaHeader(60000, 60000);
  huge.resize(huge.size() + 64, 1);  // claims 10 GB of pixels it does not have
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool loads;
  } cases[] = {
      {"small TGA", good, true},
      {"TGA of no known kind", unknownKind, false},
      {"TGA claiming 60000 x 60000", huge, false},
      {"text", {'h', 'e', 'l', 'l', 'o'}, false},
      {"empty", {}, false},
  };
  for (const auto& c : cases) {
    // The stream is a temporary that is closed at the end of this statement, so the file is
    // complete before it is loaded. Opening it also empties it, so nothing of the previous case
    // remains.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
    const std::unique_ptr<DeviceTexture> texture = LoadTextureFromFile(path.c_str());
    EXPECT_EQ(texture != nullptr, c.loads) << c.name;
    if (texture) {
      EXPECT_EQ(texture->Width(), 3);
      EXPECT_EQ(texture->Height(), 2);
    }
  }
  // Cleans up and at the same time sets up the last check, which needs a path with no file behind
  // it.
  std::remove(path.c_str());
  EXPECT_EQ(LoadTextureFromFile(path.c_str()), nullptr) << "missing file";
}

// Four vertices and six indices are exactly enough for one quad, so moving any start value past an
// end makes the draw reach outside. Such a draw must leave the picture black as a whole and not
// show the part that would fit.
TEST_F(RenderDeviceTest, DrawsThatWouldReadOutsideTheirBuffersDrawNothing) {
  const std::vector<Vertex> square = {{-1, -1, 0.5f}, {-1, 1, 0.5f}, {1, 1, 0.5f}, {1, -1, 0.5f}};
  auto vertices = m_Device->CreateVertexBuffer(square.size() * sizeof(Vertex));
  std::memcpy(vertices->Lock(), square.data(), square.size() * sizeof(Vertex));
  auto indices = m_Device->CreateIndexBuffer(6);
  const std::uint32_t quad[] = {0, 1, 2, 0, 2, 3};
  std::memcpy(indices->Lock(), quad, sizeof quad);
  m_Device->SetVertexLayout(kLayoutPosition);
  m_Device->SetStreamSource(vertices.get(), sizeof(Vertex));
  m_Device->SetIndices(indices.get());
  // With base vertex 1 the index 3 means vertex 4, one past the last. From index 3 on, two
  // triangles need indices 3 to 8, but the buffer ends at 5.
  const struct {
    const char* name;
    int baseVertex, firstIndex, primitives;
    bool drawn;
  } cases[] = {
      {"whole quad", 0, 0, 2, true},
      {"base vertex past the stream", 1, 0, 2, false},
      {"more indices than the buffer has", 0, 3, 2, false},
      {"negative first index", 0, -3, 1, false},
  };
  for (const auto& c : cases) {
    // Clearing each time keeps the quad of the first, valid case from being mistaken for a result
    // of the later ones.
    m_Device->Clear(0xFF000000, 1.0f, 0);
    m_Device->DrawIndexedPrimitive(PrimitiveType::TriangleList, c.baseVertex, 4, c.firstIndex,
                                   c.primitives);
    EXPECT_EQ(Centre() != 0, c.drawn) << c.name;
  }
  m_Device->Clear(0xFF000000, 1.0f, 0);
  // The draw without indices has its own range to keep, so it is tried separately.
  m_Device->DrawPrimitive(PrimitiveType::TriangleList, 2, 1);  // vertices 2..4 of 4
  EXPECT_EQ(Centre(), 0u);
}

}  // namespace
}  // namespace platform
