// "data/ascii.tga": the overlay font, 16 x 16 cells starting with the space, the top-left cell,
// and running left to right, top to bottom. White glyphs with a dark outline on a transparent
// background, and in the cell of code 127 a plain translucent dark square, the backing the text
// overlay draws behind each string. The overlay draws each cell twice as wide as the pen moves,
// so the ink sits in the middle half of its cell.

#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/ImageOutput.h"
#include "tools/assetgen/TrueTypeFont.h"

namespace {

constexpr int kCell = 32;
constexpr int kCells = 16;
constexpr int kSize = kCell * kCells;
constexpr int kFirstCode = 32;
constexpr int kLastCode = 126;
constexpr int kBackingCode = 127;
constexpr float kBackingAlpha = 0.6f;

bool InCellOf(int code, int x, int y) {
  const int cell = code - kFirstCode;
  return x / kCell == cell % kCells && y / kCell == cell / kCells;
}

CoverageMask RenderGlyphs(const TrueTypeFont& font) {
  CoverageMask mask(kSize, kSize);
  // Monospaced advance of about half a cell; the baseline leaves room for descenders.
  const float scale = font.ScaleForPixelHeight(kCell * 0.78f);
  const float baseline = kCell * 0.74f;
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    const int cell = code - kFirstCode;
    const float cellX = float(cell % kCells * kCell);
    const float cellY = float(cell / kCells * kCell);
    const float pen = cellX + (kCell - font.Advance(code, scale)) * 0.5f;
    font.DrawGlyph(mask, code, pen, cellY + baseline, scale);
  }
  return mask;
}

void WriteFont(const std::filesystem::path& run) {
  const TrueTypeFont font("DejaVuSansMono-Bold.ttf");
  const CoverageMask ink = RenderGlyphs(font);
  const CoverageMask outline = Dilated(ink, 1.5f);
  Canvas canvas(kSize, kSize, Rgba{0, 0, 0, 0});
  canvas.Fill([&](int x, int y) {
    if (InCellOf(kBackingCode, x, y)) return Rgba{0, 0, 0, kBackingAlpha};
    const float body = ink.At(x, y);
    const float alpha = std::max(body, outline.At(x, y) * 0.85f);
    // White ink over a black rim; colour only matters where alpha is not zero.
    return Rgba{alpha > 0 ? body / alpha : 0, alpha > 0 ? body / alpha : 0,
                alpha > 0 ? body / alpha : 0, alpha};
  });
  SaveTga(canvas, run / "data" / "ascii.tga", true);
}

const AssetWriterRegistration registration("overlay font", WriteFont);

}  // namespace
