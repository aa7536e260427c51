// "data/parquet.tga": a basket-weave parquet floor. Squares of four oak strips alternate between
// running across and running down, with thin dark joints; the picture tiles seamlessly.

#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/ImageOutput.h"
#include "tools/assetgen/Noise.h"

namespace {

constexpr int kSize = 256;
constexpr int kSquare = 64;  // four squares per side
constexpr int kStrips = 4;

Rgba ParquetPixel(int x, int y) {
  const int column = x / kSquare;
  const int row = y / kSquare;
  const bool across = (column + row) % 2 == 0;
  // Position along and across the strip, in pixels inside its square.
  const int along = across ? x % kSquare : y % kSquare;
  const int side = across ? y % kSquare : x % kSquare;
  const int strip = side / (kSquare / kStrips);
  const int inStrip = side % (kSquare / kStrips);

  const float u = float(x) / kSize;
  const float v = float(y) / kSize;
  // Grain: noise stretched along the strip.
  const float grain = TileableFbm(u, v, across ? 4 : 64, across ? 64 : 4, 3, 7u) * 0.7f +
                      TileableFbm(u, v, 8, 8, 2, 11u) * 0.3f;
  const float rings = 0.5f + 0.5f * std::sin((side + grain * 14.0f) * 1.3f);

  const float tone = HashUnit(column * kStrips + strip, row, 3u);
  const Rgba light{0.78f, 0.56f, 0.33f};
  const Rgba dark{0.55f, 0.34f, 0.17f};
  Rgba wood = Mix(light, dark, 0.25f + 0.5f * tone);
  wood = Mix(wood, Scaled(wood, 0.8f), rings * 0.5f);

  // Joints between strips and squares, and a slight darkening towards a strip's long edges.
  const bool joint = inStrip == 0 || along == 0;
  if (joint) return Scaled(wood, 0.35f);
  const float edge = std::min(inStrip, kSquare / kStrips - 1 - inStrip) < 1 ? 0.85f : 1.0f;
  return Scaled(wood, edge);
}

void WriteParquet(const std::filesystem::path& run) {
  Canvas canvas(kSize, kSize);
  canvas.Fill(ParquetPixel);
  SaveTga(canvas, run / "data" / "parquet.tga", false);
}

const AssetWriterRegistration registration("parquet texture", WriteParquet);

}  // namespace
