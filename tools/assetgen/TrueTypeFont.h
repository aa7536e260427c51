#pragma once

#include <stb/stb_truetype.h>

#include <filesystem>
#include <string>
#include <vector>

// Grey-level coverage (0..1) that glyphs are rasterised into; row 0 is the top.
struct CoverageMask {
  CoverageMask(int w, int h) : width(w), height(h), values(std::size_t(w) * h, 0.0f) {}
  float At(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : values[std::size_t(y) * width + x];
  }
  int width;
  int height;
  std::vector<float> values;
};

// The same mask grown by radius pixels (a round brush), for outlines and shadows.
CoverageMask Dilated(const CoverageMask& mask, float radius);

// One TrueType font file from the system's free fonts (DejaVu, Debian's fonts-dejavu-core).
class TrueTypeFont {
 public:
  // Throws std::runtime_error when the file is missing or not a font.
  explicit TrueTypeFont(const std::string& fileName);

  float ScaleForPixelHeight(float pixels) const;
  float Advance(int codepoint, float scale) const;
  float TextWidth(const std::string& text, float scale) const;
  // Pixel box of the character's ink relative to the pen at the baseline (y down).
  void InkBox(int codepoint, float scale, int& x0, int& y0, int& x1, int& y1) const;

  // Adds the glyph's coverage with its pen at (x, baseline); overlapping ink keeps the maximum.
  void DrawGlyph(CoverageMask& mask, int codepoint, float x, float baseline, float scale) const;
  void DrawText(CoverageMask& mask, const std::string& text, float x, float baseline,
                float scale) const;

 private:
  std::vector<unsigned char> m_Data;
  stbtt_fontinfo m_Info{};
};
