// "dice/zero.bmp" .. "dice/six.bmp": ivory domino halves with black pips in the usual die
// layouts; zero is the blank face.

#include <array>
#include <string>
#include <utility>

#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/ImageOutput.h"
#include "tools/assetgen/Noise.h"

namespace {

constexpr int kSize = 128;
constexpr float kPipRadius = 0.095f;

// Pip centres in 0..1 face coordinates (y down), the classic die patterns.
std::vector<std::pair<float, float>> PipsOf(int value) {
  constexpr float a = 0.27f, m = 0.5f, b = 0.73f;
  switch (value) {
    case 1:
      return {{m, m}};
    case 2:
      return {{a, a}, {b, b}};
    case 3:
      return {{a, a}, {m, m}, {b, b}};
    case 4:
      return {{a, a}, {b, a}, {a, b}, {b, b}};
    case 5:
      return {{a, a}, {b, a}, {m, m}, {a, b}, {b, b}};
    case 6:
      return {{a, a}, {b, a}, {a, m}, {b, m}, {a, b}, {b, b}};
    default:
      return {};
  }
}

Canvas DieFace(int value) {
  const auto pips = PipsOf(value);
  Canvas canvas(kSize, kSize);
  canvas.Fill([&](int x, int y) {
    const float u = (x + 0.5f) / kSize;
    const float v = (y + 0.5f) / kSize;
    const float grain = TileableFbm(u, v, 6, 6, 3, 91u + value);
    Rgba face = Scaled(Rgba{0.96f, 0.93f, 0.84f}, 1.0f + 0.03f * grain);
    // A soft bevel darkens the outermost border.
    const float border = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
    face = Scaled(face, 0.8f + 0.2f * SmoothStep(0.0f, 0.08f, border));
    for (const auto& [px, py] : pips) {
      const float d = std::hypot(u - px, v - py);
      const float inside = 1.0f - SmoothStep(kPipRadius - 0.012f, kPipRadius, d);
      // Drilled pips: a darker rim around a black centre.
      face = Mix(face, Rgba{0.05f, 0.05f, 0.06f}, inside);
      const float rim = SmoothStep(kPipRadius, kPipRadius + 0.015f, d) *
                        (1.0f - SmoothStep(kPipRadius + 0.015f, kPipRadius + 0.03f, d));
      face = Scaled(face, 1.0f - 0.25f * rim);
    }
    return face;
  });
  return canvas;
}

void WriteDiceFaces(const std::filesystem::path& run) {
  static const std::array<const char*, 7> names = {"zero", "one",  "two", "three",
                                                   "four", "five", "six"};
  for (int value = 0; value < 7; ++value) {
    SaveBmp(DieFace(value), run / "dice" / (std::string(names[value]) + ".bmp"));
  }
}

const AssetWriterRegistration registration("die faces", WriteDiceFaces);

}  // namespace
