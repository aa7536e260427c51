// "data/ggfol.jpg": grass and low foliage for the grounds; large soft patches keep the repeat
// from showing when the ground tiles it sixty times.

#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/ImageOutput.h"
#include "tools/assetgen/Noise.h"

namespace {

constexpr int kSize = 256;

Rgba GrassPixel(int x, int y) {
  const float u = float(x) / kSize;
  const float v = float(y) / kSize;
  const float patches = TileableFbm(u, v, 3, 3, 3, 51u);
  const float blades = TileableFbm(u, v, 96, 24, 2, 53u);
  const float clumps = TileableFbm(u, v, 24, 24, 3, 57u);
  const float dry = SmoothStep(0.25f, 0.7f, TileableFbm(u, v, 6, 6, 3, 59u));

  Rgba grass = Mix(Rgba{0.30f, 0.52f, 0.18f}, Rgba{0.20f, 0.40f, 0.12f}, 0.5f + 0.5f * patches);
  grass = Mix(grass, Rgba{0.52f, 0.55f, 0.25f}, dry * 0.6f);
  const float light = 1.0f + 0.30f * blades + 0.18f * clumps;
  return Scaled(grass, light);
}

void WriteGrass(const std::filesystem::path& run) {
  Canvas canvas(kSize, kSize);
  canvas.Fill(GrassPixel);
  SaveJpeg(canvas, run / "data" / "ggfol.jpg");
}

const AssetWriterRegistration registration("grass texture", WriteGrass);

}  // namespace
