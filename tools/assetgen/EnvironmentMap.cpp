// "data/envmap.jpg": a sphere map, the picture of a mirror ball seen from far away: a blue sky
// with a sun and clouds above a green and brown landscape. Each pixel inside the circle
// reflects the direction that the ball's surface normal there mirrors the view into.

#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/ImageOutput.h"
#include "tools/assetgen/Noise.h"

namespace {

constexpr int kSize = 256;

// Colour seen in direction (x, y, z), y up, z towards the viewer.
Rgba Environment(float x, float y, float z) {
  const float azimuth = std::atan2(x, -z) / 6.2831853f + 0.5f;  // 0..1 around the horizon
  if (y >= 0) {
    const Rgba horizon{0.80f, 0.87f, 0.95f};
    const Rgba zenith{0.20f, 0.42f, 0.80f};
    Rgba sky = Mix(horizon, zenith, std::pow(y, 0.6f));
    const float cloud = SmoothStep(0.05f, 0.5f, TileableFbm(azimuth, y, 8, 3, 4, 81u));
    // Clouds thin out towards the zenith, where the azimuth of the noise converges.
    sky = Mix(sky, Rgba{0.97f, 0.97f, 0.98f},
              cloud * 0.8f * SmoothStep(0.0f, 0.25f, y) * (1.0f - SmoothStep(0.55f, 0.85f, y)));
    // The sun, high on one side.
    const float sx = 0.45f, sy = 0.70f, sz = 0.55f;
    const float toward = x * sx + y * sy + z * sz;
    const float sun = std::pow(std::max(toward, 0.0f), 200.0f) + 0.25f * std::pow(toward, 8.0f);
    return Mix(sky, Rgba{1.0f, 0.97f, 0.85f}, Clamp01(sun));
  }
  const float fields = TileableFbm(azimuth, -y, 12, 4, 4, 83u);
  Rgba ground = Mix(Rgba{0.42f, 0.58f, 0.26f}, Rgba{0.60f, 0.50f, 0.32f}, 0.5f + 0.5f * fields);
  // Haze towards the horizon, darker straight down.
  ground = Mix(ground, Rgba{0.70f, 0.76f, 0.80f}, std::pow(1.0f + y, 12.0f) * 0.7f);
  return Scaled(ground, 0.75f + 0.25f * (1.0f + y));
}

Rgba SphereMapPixel(int px, int py) {
  // Normalised coordinates on the ball's disc, y up.
  float nx = (px + 0.5f) / kSize * 2 - 1;
  float ny = 1 - (py + 0.5f) / kSize * 2;
  float length = std::sqrt(nx * nx + ny * ny);
  // Outside the disc repeat the rim, so filtering at the edge shows no seam.
  if (length > 0.999f) {
    nx *= 0.999f / length;
    ny *= 0.999f / length;
    length = 0.999f;
  }
  const float nz = std::sqrt(1 - length * length);
  // Reflection of the view direction (0, 0, -1) about the normal.
  return Environment(2 * nz * nx, 2 * nz * ny, 2 * nz * nz - 1);
}

void WriteEnvironmentMap(const std::filesystem::path& run) {
  Canvas canvas(kSize, kSize);
  canvas.Fill(SphereMapPixel);
  SaveJpeg(canvas, run / "data" / "envmap.jpg");
}

const AssetWriterRegistration registration("environment map", WriteEnvironmentMap);

}  // namespace
