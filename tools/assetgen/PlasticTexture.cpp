// "data/plastic.jpg": glossy orange toy plastic with faint moulding swirls, for the gears.

#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/ImageOutput.h"
#include "tools/assetgen/Noise.h"

namespace {

constexpr int kSize = 256;

Rgba PlasticPixel(int x, int y) {
  const float u = float(x) / kSize;
  const float v = float(y) / kSize;
  const float swirl = TileableFbm(u, v, 3, 3, 4, 71u);
  const float speckle = HashUnit(x, y, 73u);
  // The swirl of about -1..1 is moved to 0..1 as the blend weight, so a swirl of 0 gives an even
  // mix of the two oranges.
  Rgba plastic = Mix(Rgba{0.95f, 0.55f, 0.12f}, Rgba{0.90f, 0.42f, 0.08f}, 0.5f + 0.5f * swirl);
  // Hash values are spread evenly, so about 0.8% of the pixels, roughly 524 of 65536, become
  // bright specks.
  if (speckle > 0.992f) plastic = Scaled(plastic, 1.15f);
  return plastic;
}

void WritePlastic(const std::filesystem::path& run) {
  Canvas canvas(kSize, kSize);
  canvas.Fill(PlasticPixel);
  SaveJpeg(canvas, run / "data" / "plastic.jpg");
}

const AssetWriterRegistration registration("plastic texture", WritePlastic);

}  // namespace
