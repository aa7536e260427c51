#include "demo/HeadlessRenderer.h"

#include <cmath>

#include "render/Camera.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

class SilentTexture : public Texture {
 public:
  void BindUnit(int) override {}
  void Bind() override {}
  void UnbindUnit(int) override {}
  void Unbind() override {}
};

class SilentIndexBuffer : public IndexBuffer {};

class SilentVertexBuffer : public VertexBuffer {
 public:
  void DrawIndexedRange(const IndexBuffer&, int, int, int) override {}
  void DrawIndexed(const IndexBuffer&) override {}
  void Draw() override {}
  void DrawFan(int, int) override {}
  void DrawTriangles(int, int) override {}
  void DrawStrip(int, int) override {}
  void Begin() override {}
  void End() override {}
};

}  // namespace

// The arguments are ignored and no vertex data is kept; the caller owns a new buffer, not null,
// and can draw with it unchecked.
std::unique_ptr<VertexBuffer> HeadlessResourceFactory::CreateVertexBuffer(const float*, int, int,
                                                                          int) {
  return std::make_unique<SilentVertexBuffer>();
}

std::unique_ptr<IndexBuffer> HeadlessResourceFactory::CreateIndexBuffer(const unsigned int*, int,
                                                                        int, int) {
  return std::make_unique<SilentIndexBuffer>();
}

std::unique_ptr<Texture> HeadlessResourceFactory::LoadTexture(const char*) {
  return std::make_unique<SilentTexture>();
}

HeadlessGraphics::HeadlessGraphics() {
  m_Width = kWidth;
  m_Height = kHeight;
}

void HeadlessGraphics::SetCamera(const Camera& camera) {
  m_Eye = camera.m_Eye;
  m_Forward = camera.m_Forward;
  m_Up = camera.m_Up;
  m_Right = camera.m_Right;
}

// A pinhole view of the window: the cursor's offset from the middle, in units of the field of
// view's half height, along the camera's right and up vectors.
void HeadlessGraphics::GetPickRay(int x, int y, Vector3& origin, Vector3& direction) {
  // The field of view is a vertical angle in degrees; this is half the view's height at distance 1
  // along the forward vector.
  const float halfHeight = std::tan(m_FieldOfView * 0.5f * 3.14159265f / 180.0f);
  // Both offsets are divided by half the height, which keeps the scale equal on both axes. At 640
  // by 480, x = 320 gives u = 0 and x = 640 gives 320 / 240, about 1.33 half heights; y = 480
  // gives v of one half height upwards.
  const float u = (static_cast<float>(x) - m_Width * 0.5f) / (m_Height * 0.5f) * halfHeight;
  const float v = (static_cast<float>(y) - m_Height * 0.5f) / (m_Height * 0.5f) * halfHeight;
  Vector3 d(m_Forward.x + m_Right.x * u + m_Up.x * v, m_Forward.y + m_Right.y * u + m_Up.y * v,
            m_Forward.z + m_Right.z * u + m_Up.z * v);
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  origin = m_Eye;
  // A zero-length sum can't be normalised, so the forward vector is returned instead of dividing
  // by zero.
  direction = length > 0.0f ? Vector3(d.x / length, d.y / length, d.z / length) : m_Forward;
}
