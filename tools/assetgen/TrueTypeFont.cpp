/*
 * Turns DejaVu glyphs into grey coverage masks through stb_truetype. The constructor loads the
 * whole font file, and the other methods measure or draw from it at a scale that
 * ScaleForPixelHeight supplies. TextWidth and DrawText step the pen by the same advance and
 * kerning, so measured and drawn text agree. Dilated works on a finished mask and needs no font.
 */
#include "tools/assetgen/TrueTypeFont.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {
const char* const kFontFolder = "/usr/share/fonts/truetype/dejavu/";
}  // namespace

// Takes for each pixel the strongest weighted coverage within reach. With radius 1.5, reach is 2
// and neighbours at distance 1, 1.41 and 2 weigh 1, 0.59 and 0. The result goes to a second mask
// because growing in place would feed on pixels already grown.
CoverageMask Dilated(const CoverageMask& mask, float radius) {
  CoverageMask grown(mask.width, mask.height);
  const int reach = static_cast<int>(std::ceil(radius));
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      float best = 0;
      for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
          // Brush weight falls off over the last pixel of its radius, for smooth edges.
          const float weight =
              std::clamp(radius + 0.5f - std::hypot(float(dx), float(dy)), 0.f, 1.f);
          best = std::max(best, mask.At(x + dx, y + dy) * weight);
        }
      }
      grown.values[std::size_t(y) * mask.width + x] = best;
    }
  }
  return grown;
}

TrueTypeFont::TrueTypeFont(const std::string& fileName) {
  const std::string path = kFontFolder + fileName;
  std::ifstream file(path, std::ios::binary);
  m_Data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  // stb_truetype keeps a pointer into m_Data, so the bytes must stay in place as long as m_Info is
  // used. A file that cannot be opened reads as empty and ends here too.
  if (m_Data.empty() || !stbtt_InitFont(&m_Info, m_Data.data(), 0)) {
    throw std::runtime_error("cannot read the font " + path + " (package fonts-dejavu-core)");
  }
}

float TrueTypeFont::ScaleForPixelHeight(float pixels) const {
  return stbtt_ScaleForPixelHeight(&m_Info, pixels);
}

float TrueTypeFont::Advance(int codepoint, float scale) const {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&m_Info, codepoint, &advance, &bearing);
  return advance * scale;
}

float TrueTypeFont::TextWidth(const std::string& text, float scale) const {
  float width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    width += Advance(text[i], scale);
    if (i + 1 < text.size()) {
      width += scale * stbtt_GetCodepointKernAdvance(&m_Info, text[i], text[i + 1]);
    }
  }
  return width;
}

void TrueTypeFont::InkBox(int codepoint, float scale, int& x0, int& y0, int& x1, int& y1) const {
  stbtt_GetCodepointBitmapBox(&m_Info, codepoint, scale, scale, &x0, &y0, &x1, &y1);
}

void TrueTypeFont::DrawGlyph(CoverageMask& mask, int codepoint, float x, float baseline,
                             float scale) const {
  // Unlike a cast, floor keeps the fraction passed on in 0..1 for negative pens: x = -0.25 gives
  // pen -1 and shift 0.75.
  const int penX = static_cast<int>(std::floor(x));
  const int penY = static_cast<int>(std::floor(baseline));
  int width = 0, height = 0, offsetX = 0, offsetY = 0;
  unsigned char* bitmap =
      stbtt_GetCodepointBitmapSubpixel(&m_Info, scale, scale, x - penX, baseline - penY, codepoint,
                                       &width, &height, &offsetX, &offsetY);
  // A glyph without ink, such as a space, has zero size, so the loops do not run.
  for (int gy = 0; gy < height; ++gy) {
    for (int gx = 0; gx < width; ++gx) {
      const int mx = penX + offsetX + gx;
      const int my = penY + offsetY + gy;
      if (mx < 0 || my < 0 || mx >= mask.width || my >= mask.height) continue;
      float& value = mask.values[std::size_t(my) * mask.width + mx];
      value = std::max(value, bitmap[gy * width + gx] / 255.0f);
    }
  }
  stbtt_FreeBitmap(bitmap, nullptr);
}

void TrueTypeFont::DrawText(CoverageMask& mask, const std::string& text, float x, float baseline,
                            float scale) const {
  for (std::size_t i = 0; i < text.size(); ++i) {
    DrawGlyph(mask, text[i], x, baseline, scale);
    x += Advance(text[i], scale);
    if (i + 1 < text.size())
      x += scale * stbtt_GetCodepointKernAdvance(&m_Info, text[i], text[i + 1]);
  }
}
