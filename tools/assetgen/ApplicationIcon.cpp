// "data/icon.bmp": the application icon (resource 102), a shaded orange ball on a rounded blue
// tile, 64 x 64 with transparent corners.

#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/ImageOutput.h"

namespace {

constexpr int kSize = 64;

Rgba IconPixel(int x, int y) {
  const float u = (x + 0.5f) / kSize * 2 - 1;
  const float v = (y + 0.5f) / kSize * 2 - 1;
  // Rounded square: distance outside a smaller square, compared with the corner radius.
  const float corner = 0.3f;
  const float qx = std::max(std::abs(u) - (1 - corner), 0.0f);
  const float qy = std::max(std::abs(v) - (1 - corner), 0.0f);
  const float tileEdge = std::hypot(qx, qy) - corner;
  const float tileAlpha = 1.0f - SmoothStep(-0.03f, 0.0f, tileEdge);
  Rgba tile = Mix(Rgba{0.25f, 0.45f, 0.80f}, Rgba{0.08f, 0.16f, 0.38f}, (v + 1) * 0.5f);
  tile.a = tileAlpha;

  // The ball, lit from the upper left.
  const float bx = u + 0.05f, by = v + 0.05f, radius = 0.62f;
  const float d = std::hypot(bx, by) / radius;
  if (d >= 1) return tile;
  const float nz = std::sqrt(1 - d * d);
  const float nx = bx / radius, ny = by / radius;
  const float diffuse = Clamp01(-0.5f * nx - 0.5f * ny + 0.7f * nz);
  const float highlight = std::pow(Clamp01(-0.4f * nx - 0.5f * ny + 0.77f * nz), 30.0f);
  Rgba ball = Scaled(Rgba{0.98f, 0.55f, 0.10f}, 0.25f + 0.85f * diffuse);
  ball = Mix(ball, Rgba{1, 1, 1}, highlight);
  ball.a = 1;
  return Mix(tile, ball, 1.0f - SmoothStep(0.96f, 1.0f, d));
}

void WriteIcon(const std::filesystem::path& run) {
  Canvas canvas(kSize, kSize);
  canvas.Fill(IconPixel);
  SaveBmpWithAlpha(canvas, run / "data" / "icon.bmp");
}

const AssetWriterRegistration registration("application icon", WriteIcon);

}  // namespace
