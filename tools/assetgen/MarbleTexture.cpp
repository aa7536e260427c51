// "data/marble002.jpg": white marble with grey-green veins for the ring net's segments.

#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/ImageOutput.h"
#include "tools/assetgen/Noise.h"

namespace {

constexpr int kSize = 256;

Rgba MarblePixel(int x, int y) {
  const float u = float(x) / kSize;
  const float v = float(y) / kSize;
  const float turbulence = TileableFbm(u, v, 4, 4, 5, 61u);
  // Whole numbers of stripes across the tile keep the veins continuous at its edges.
  const float stripes = std::sin(6.2831853f * (u * 2 + v * 1 + turbulence * 1.4f));
  const float vein = std::pow(1.0f - std::abs(stripes), 12.0f);
  const float fineVein =
      std::pow(1.0f - std::abs(std::sin(6.2831853f * (u * 3 - v * 2 + turbulence * 2.2f))), 40.0f);
  const float cloud = TileableFbm(u, v, 8, 8, 4, 67u);

  Rgba marble = Scaled(Rgba{0.93f, 0.92f, 0.89f}, 1.0f + 0.06f * cloud);
  marble = Mix(marble, Rgba{0.45f, 0.50f, 0.47f}, Clamp01(vein * 0.85f));
  return Mix(marble, Rgba{0.62f, 0.64f, 0.62f}, Clamp01(fineVein * 0.6f));
}

void WriteMarble(const std::filesystem::path& run) {
  Canvas canvas(kSize, kSize);
  canvas.Fill(MarblePixel);
  SaveJpeg(canvas, run / "data" / "marble002.jpg");
}

const AssetWriterRegistration registration("marble texture", WriteMarble);

}  // namespace
