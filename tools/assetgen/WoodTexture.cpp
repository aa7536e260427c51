// "data/wood003.tga": weathered plank wood whose grain runs along the picture's height, the long
// axis of the bridge planks.

#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/ImageOutput.h"
#include "tools/assetgen/Noise.h"

namespace {

constexpr int kSize = 256;

Rgba WoodPixel(int x, int y) {
  const float u = float(x) / kSize;
  const float v = float(y) / kSize;
  // Growth rings cut lengthwise: distorted stripes across u, stretched along v.
  const float warp = TileableFbm(u, v, 3, 2, 4, 21u);
  const float rings = 0.5f + 0.5f * std::sin(6.2831853f * (u * 9 + warp * 1.6f));
  const float fibres = TileableFbm(u, v, 96, 4, 2, 23u);
  const float blotches = TileableFbm(u, v, 4, 4, 3, 29u);

  const Rgba early{0.74f, 0.55f, 0.36f};
  const Rgba late{0.47f, 0.31f, 0.18f};
  Rgba wood = Mix(early, late, SmoothStep(0.35f, 0.95f, rings));
  wood = Scaled(wood, 1.0f + 0.12f * fibres + 0.10f * blotches);
  return wood;
}

void WriteWood(const std::filesystem::path& run) {
  Canvas canvas(kSize, kSize);
  canvas.Fill(WoodPixel);
  SaveTga(canvas, run / "data" / "wood003.tga", false);
}

const AssetWriterRegistration registration("wood texture", WriteWood);

}  // namespace
