// "data/stone04a.jpg": rough sandstone blocks laid in courses, with darker mortar and a pitted
// surface; the bricks show half of it per face, so a block edge crosses each face.

#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/ImageOutput.h"
#include "tools/assetgen/Noise.h"

namespace {

constexpr int kSize = 256;
constexpr int kCourses = 4;
constexpr int kBlocksPerCourse = 2;

Rgba StonePixel(int x, int y) {
  const float u = float(x) / kSize;
  const float v = float(y) / kSize;
  // Mortar lines, slightly wavy; every other course is shifted by half a block.
  const float wobble = TileableFbm(u, v, 8, 8, 2, 31u) * 0.012f;
  const float row = (v + wobble) * kCourses;
  const int course = static_cast<int>(std::floor(row));
  const float shift = (course % 2) * 0.5f;
  const float column = (u + wobble) * kBlocksPerCourse + shift;
  const int block = static_cast<int>(std::floor(column));
  const float edgeDistance =
      std::min(std::min(row - course, course + 1 - row) / kCourses,
               std::min(column - block, block + 1 - column) / kBlocksPerCourse);
  const float mortar = 1.0f - SmoothStep(0.006f, 0.014f, edgeDistance);

  const float tone = HashUnit(((block % kBlocksPerCourse) + kBlocksPerCourse) % kBlocksPerCourse,
                              ((course % kCourses) + kCourses) % kCourses, 33u);
  const float grain = TileableFbm(u, v, 16, 16, 5, 37u);
  const float pits = SmoothStep(0.45f, 0.75f, TileableFbm(u, v, 32, 32, 2, 41u));
  Rgba stone = Mix(Rgba{0.78f, 0.70f, 0.56f}, Rgba{0.60f, 0.54f, 0.46f}, tone);
  stone = Scaled(stone, 1.0f + 0.22f * grain - 0.25f * pits);
  // Blocks darken slightly towards their edges, as worn stone does.
  stone = Scaled(stone, 0.85f + 0.15f * SmoothStep(0.0f, 0.05f, edgeDistance));
  return Mix(stone, Rgba{0.33f, 0.31f, 0.29f}, mortar);
}

void WriteStone(const std::filesystem::path& run) {
  Canvas canvas(kSize, kSize);
  canvas.Fill(StonePixel);
  SaveJpeg(canvas, run / "data" / "stone04a.jpg");
}

const AssetWriterRegistration registration("stone texture", WriteStone);

}  // namespace
