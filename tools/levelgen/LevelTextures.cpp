/*
 * Paints the level's texture images by formula and saves them under the run directory. Each
 * painter turns a position in the tile, u and v from 0 up to but not including 1, into a colour. A
 * table pairs each level texture with its painter and its choice of alpha; WriteLevelTextures
 * walks it, fills one canvas per entry and takes the file name from kLevelTextures, so a new
 * texture needs an entry in both tables.
 */
#include "tools/levelgen/LevelTextures.h"

#include <cmath>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/ImageOutput.h"
#include "tools/assetgen/Noise.h"
#include "tools/levelgen/LevelLayout.h"

namespace {

constexpr int kSize = 128;

// Distance to the nearest line of a grid of `cells` cells per tile, in tile units.
float GridLineDistance(float u, float cells) {
  const float f = u * cells - std::floor(u * cells);
  return std::min(f, 1 - f) / cells;
}

Rgba Stone(float u, float v) {
  const float row = v * 4;
  // Odd rows move by shift / 2 = 0.25 of a tile, half of a stone 0.5 wide. Four rows, an even
  // count, keep the pattern matching where the tile repeats.
  const float shift = (int(std::floor(row)) % 2) * 0.5f;
  const float edge = std::min(GridLineDistance(v, 4), GridLineDistance(u + shift / 2, 2));
  const float grain = TileableFbm(u, v, 8, 8, 4, 101u);
  const Rgba stone = Scaled(Rgba{0.62f, 0.58f, 0.52f}, 1 + 0.25f * grain);
  return Mix(Rgba{0.30f, 0.28f, 0.26f}, stone, SmoothStep(0.004f, 0.012f, edge));
}

Rgba FloorTiles(float u, float v) {
  const bool dark = (int(u * 2) + int(v * 2)) % 2 == 1;
  const float edge = std::min(GridLineDistance(u, 2), GridLineDistance(v, 2));
  const Rgba tile = dark ? Rgba{0.42f, 0.30f, 0.22f} : Rgba{0.80f, 0.74f, 0.62f};
  const Rgba worn = Scaled(tile, 1 + 0.12f * TileableFbm(u, v, 8, 8, 3, 103u));
  return Mix(Rgba{0.2f, 0.2f, 0.2f}, worn, SmoothStep(0.003f, 0.008f, edge));
}

Rgba Plaster(float u, float v) {
  return Scaled(Rgba{0.86f, 0.85f, 0.80f}, 1 + 0.08f * TileableFbm(u, v, 16, 16, 4, 107u));
}

Rgba Metal(float u, float v) {
  const float brushed = TileableFbm(u, v, 32, 2, 3, 109u);
  // Distance from the middle of a cell in a 4 x 4 grid, measured in cells: within 0.08 is full
  // rivet, beyond 0.12 plain metal.
  const float rivet =
      std::hypot(u * 4 - std::floor(u * 4) - 0.5f, v * 4 - std::floor(v * 4) - 0.5f);
  const Rgba metal = Scaled(Rgba{0.55f, 0.57f, 0.60f}, 1 + 0.15f * brushed);
  return Mix(Rgba{0.80f, 0.80f, 0.82f}, metal, SmoothStep(0.08f, 0.12f, rivet));
}

Rgba Glass(float u, float v) {
  const float streak = 0.5f + 0.5f * TileableFbm(u + v, v, 4, 4, 2, 113u);
  return {0.55f + 0.2f * streak, 0.75f + 0.15f * streak, 0.85f, 0.35f};
}

Rgba Grate(float u, float v) {
  // Lines are 16 pixels apart and 0.02 of a tile is 2.56 pixels, so a bar takes 5 pixels of each
  // 16.
  const bool bar = GridLineDistance(u, 8) < 0.02f || GridLineDistance(v, 8) < 0.02f;
  if (!bar) return {0, 0, 0, 0};
  return Scaled(Rgba{0.35f, 0.33f, 0.30f}, 1 + 0.2f * TileableFbm(u, v, 8, 8, 2, 127u));
}

Rgba Clip(float u, float v) {
  // A whole tile in u or v adds 8 to the stripe number, an even amount, so the stripes meet across
  // tile edges.
  const bool stripe = int(std::floor((u + v) * 8)) % 2 == 0;
  return stripe ? Rgba{1.0f, 0.5f, 0.0f, 0.5f} : Rgba{0.1f, 0.1f, 0.1f, 0.5f};
}

Rgba Wood(float u, float v) {
  const float grain = TileableFbm(u, v, 2, 16, 4, 131u);
  const float plank = GridLineDistance(u, 4);
  const Rgba wood = Scaled(Rgba{0.55f, 0.36f, 0.20f}, 1 + 0.3f * grain);
  return Mix(Rgba{0.2f, 0.12f, 0.06f}, wood, SmoothStep(0.004f, 0.01f, plank));
}

Rgba Marble(float u, float v) {
  const float vein =
      std::fabs(std::sin((u + 2 * TileableFbm(u, v, 4, 4, 4, 137u)) * 6.2831853f * 2));
  return Mix(Rgba{0.45f, 0.45f, 0.50f}, Rgba{0.93f, 0.92f, 0.90f}, SmoothStep(0.05f, 0.3f, vein));
}

Rgba Flare(float u, float v) {
  // d is 0 in the centre, 1 at the middle of each edge and about 1.41 in the corners, hence the
  // clamp on alpha.
  const float d = std::hypot(u - 0.5f, v - 0.5f) * 2;
  return {1.0f, 0.9f, 0.6f, Clamp01(1 - d)};
}

struct TextureImage {
  LevelTexture texture;
  Rgba (*paint)(float, float);
  bool withAlpha;
};

const TextureImage kImages[] = {{kStoneWall, Stone, false},
                                {kFloorTiles, FloorTiles, false},
                                {kCeilingPlaster, Plaster, false},
                                {kTrimMetal, Metal, false},
                                {kGlass, Glass, true},
                                {kGrate, Grate, true},
                                {kClip, Clip, true},
                                {kDoorWood, Wood, false},
                                {kStatueMarble, Marble, false},
                                {kFlare, Flare, true}};

}  // namespace

void WriteLevelTextures(const std::filesystem::path& runDirectory) {
  for (const TextureImage& image : kImages) {
    Canvas canvas(kSize, kSize);
    // Dividing by the size stops at 127/128, so the last column does not repeat the first when
    // tiled.
    canvas.Fill([&](int x, int y) { return image.paint(float(x) / kSize, float(y) / kSize); });
    const std::filesystem::path base = runDirectory / kLevelTextures[image.texture].name;
    if (image.withAlpha) {
      SaveTga(canvas, base.string() + ".tga", true);
    } else {
      SaveJpeg(canvas, base.string() + ".jpg");
    }
  }
}
