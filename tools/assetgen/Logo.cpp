// "data/logo.tga": the program's logo for the top right corner, with alpha: "PELLIX" in warm
// gradient letters with a dark outline and a soft shadow, "PHYSICS DEMOS" beneath it.

#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/ImageOutput.h"
#include "tools/assetgen/TrueTypeFont.h"

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 128;

// Paints colour over the canvas where coverage is set (alpha "over" compositing).
template <typename ColorAt>
void Composite(Canvas& canvas, const CoverageMask& coverage, const ColorAt& colorAt) {
  canvas.Fill([&](int x, int y) {
    // Reading the canvas while Fill overwrites it works because each pixel depends only on its own
    // old value.
    const Rgba below = canvas.At(x, y);
    const Rgba above = colorAt(x, y);
    const float a = coverage.At(x, y) * above.a;
    // Colours are stored without alpha multiplied in, hence the division by outA below. White at
    // coverage 0.5 over black at alpha 0.45 gives outA 0.5 + 0.45 * 0.5 = 0.725 and a grey of 0.5
    // / 0.725, about 0.69.
    const float outA = a + below.a * (1 - a);
    // Nothing on either layer: returning early avoids dividing by zero.
    if (outA <= 0) return Rgba{0, 0, 0, 0};
    auto blend = [&](float top, float bottom) {
      return (top * a + bottom * below.a * (1 - a)) / outA;
    };
    return Rgba{blend(above.r, below.r), blend(above.g, below.g), blend(above.b, below.b), outA};
  });
}

CoverageMask Shifted(const CoverageMask& mask, int dx, int dy) {
  CoverageMask out(mask.width, mask.height);
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      // Relies on At accepting positions outside the mask: with a shift of 4, the first pixel
      // reads (-4, -4).
      out.values[std::size_t(y) * mask.width + x] = mask.At(x - dx, y - dy);
    }
  }
  return out;
}

void WriteLogo(const std::filesystem::path& run) {
  const TrueTypeFont bold("DejaVuSans-Bold.ttf");
  CoverageMask title(kWidth, kHeight);
  const float titleScale = bold.ScaleForPixelHeight(72);
  bold.DrawText(title, "PELLIX", (kWidth - bold.TextWidth("PELLIX", titleScale)) * 0.5f, 70,
                titleScale);
  CoverageMask subtitle(kWidth, kHeight);
  const float subtitleScale = bold.ScaleForPixelHeight(24);
  const std::string line = "PHYSICS DEMOS";
  bold.DrawText(subtitle, line, (kWidth - bold.TextWidth(line, subtitleScale)) * 0.5f, 104,
                subtitleScale);

  CoverageMask everything(kWidth, kHeight);
  for (std::size_t i = 0; i < everything.values.size(); ++i) {
    // The maximum joins both texts without exceeding full coverage, so they share one outline and
    // one shadow.
    everything.values[i] = std::max(title.values[i], subtitle.values[i]);
  }
  const CoverageMask outline = Dilated(everything, 2.5f);

  Canvas canvas(kWidth, kHeight, Rgba{0, 0, 0, 0});
  // Layers go on from back to front: shadow, outline, then the letters. Another order would cover
  // the letters.
  Composite(canvas, Dilated(Shifted(everything, 4, 4), 3.0f), [](int, int) {
    return Rgba{0, 0, 0, 0.45f};
  });
  Composite(canvas, outline, [](int, int) { return Rgba{0.10f, 0.07f, 0.05f, 1}; });
  Composite(canvas, title, [](int, int y) {
    // Rows up to 14 are yellow and rows from 72 orange; row 43 is the even mix.
    return Mix(Rgba{1.0f, 0.88f, 0.30f}, Rgba{0.93f, 0.35f, 0.05f}, SmoothStep(14, 72, float(y)));
  });
  Composite(canvas, subtitle, [](int, int) { return Rgba{0.92f, 0.95f, 1.0f}; });
  SaveTga(canvas, run / "data" / "logo.tga", true);
}

const AssetWriterRegistration registration("logo", WriteLogo);

}  // namespace
