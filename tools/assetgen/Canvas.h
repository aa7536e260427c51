#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

// An RGBA picture in floats (0..1) that the generators paint into. Row 0 is the top of the
// picture, as one draws; the file writers put rows in the order each format wants.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

inline Rgba Mix(const Rgba& p, const Rgba& q, float t) {
  return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
          p.a + (q.a - p.a) * t};
}

inline Rgba Scaled(const Rgba& p, float k) {
  return {p.r * k, p.g * k, p.b * k, p.a};
}

inline float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

inline float SmoothStep(float edge0, float edge1, float x) {
  const float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

class Canvas {
 public:
  Canvas(int width, int height, Rgba fill = {}) : m_Width(width), m_Height(height) {
    m_Pixels.assign(std::size_t(width) * height, fill);
  }
  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  Rgba& At(int x, int y) { return m_Pixels[std::size_t(y) * m_Width + x]; }
  const Rgba& At(int x, int y) const { return m_Pixels[std::size_t(y) * m_Width + x]; }

  // Calls paint(x, y) -> Rgba for every pixel.
  template <typename Paint>
  void Fill(Paint paint) {
    for (int y = 0; y < m_Height; ++y) {
      for (int x = 0; x < m_Width; ++x) At(x, y) = paint(x, y);
    }
  }

 private:
  int m_Width;
  int m_Height;
  std::vector<Rgba> m_Pixels;
};
