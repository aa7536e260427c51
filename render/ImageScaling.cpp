/*
 * Resizes a picture by weighing source pixels by how much of each lies under a target pixel.
 * SpanOf finds the covered range along one axis, WeightAt gives one pixel's share of it, and
 * ScalePixels multiplies the row and column shares, sums each component and divides by the total
 * weight.
 */
#include "render/ImageScaling.h"

#include <algorithm>
#include <cmath>

namespace {

// The source pixels under one target pixel along one axis, with their covered fractions.
struct Span {
  // Both ends are inclusive; pixels strictly between them count in full.
  int first = 0;
  int last = 0;
  float firstWeight = 1.0f;
  float lastWeight = 1.0f;
};

// With ratio 1.5, target 1 covers 1.5 to 3.0: first is 1 with weight 0.5, last is 2 with weight 1.
Span SpanOf(int target, float ratio) {
  const float begin = target * ratio;
  const float end = (target + 1) * ratio;
  Span span;
  span.first = static_cast<int>(std::floor(begin));
  // An end exactly on a pixel boundary doesn't touch the next pixel, hence the minus one; max
  // keeps the span from becoming empty.
  span.last = std::max(span.first, static_cast<int>(std::ceil(end)) - 1);
  if (span.first == span.last) {
    // When enlarging, a target pixel can lie inside one source pixel: ratio 0.5 gives a weight of
    // 0.5.
    span.firstWeight = span.lastWeight = end - begin;
  } else {
    span.firstWeight = static_cast<float>(span.first + 1) - begin;
    span.lastWeight = end - static_cast<float>(span.last);
  }
  return span;
}

float WeightAt(const Span& span, int i) {
  if (i == span.first) return span.firstWeight;
  if (i == span.last) return span.lastWeight;
  return 1.0f;
}

}  // namespace

std::vector<std::uint8_t> ScalePixels(const std::vector<std::uint8_t>& source, int sourceWidth,
                                      int sourceHeight, int components, int targetWidth,
                                      int targetHeight) {
  std::vector<std::uint8_t> target(std::size_t(targetWidth) * targetHeight * components);
  const float ratioX = static_cast<float>(sourceWidth) / targetWidth;
  const float ratioY = static_cast<float>(sourceHeight) / targetHeight;
  std::vector<float> sum(components);
  for (int ty = 0; ty < targetHeight; ++ty) {
    const Span rows = SpanOf(ty, ratioY);
    for (int tx = 0; tx < targetWidth; ++tx) {
      const Span columns = SpanOf(tx, ratioX);
      std::fill(sum.begin(), sum.end(), 0.0f);
      float area = 0.0f;
      // Rounding in SpanOf may reach past the picture's edge. Skipped pixels add nothing to area
      // either, so the average stays right.
      for (int sy = rows.first; sy <= rows.last && sy < sourceHeight; ++sy) {
        for (int sx = columns.first; sx <= columns.last && sx < sourceWidth; ++sx) {
          const float weight = WeightAt(rows, sy) * WeightAt(columns, sx);
          const std::uint8_t* pixel = &source[(std::size_t(sy) * sourceWidth + sx) * components];
          for (int c = 0; c < components; ++c) sum[c] += weight * pixel[c];
          area += weight;
        }
      }
      std::uint8_t* out = &target[(std::size_t(ty) * targetWidth + tx) * components];
      for (int c = 0; c < components; ++c) {
        // Adding 0.5 makes the cast round to nearest; a zero area gives 0 instead of a division by
        // zero.
        const float value = area > 0.0f ? sum[c] / area + 0.5f : 0.0f;
        out[c] = static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
      }
    }
  }
  return target;
}

// Comparing with n / 2 means doubling can't pass n or overflow: for 100, 32 still doubles to 64,
// then 64 > 50 stops. Values below 1 give 1.
int FloorPowerOfTwo(int n) {
  int power = 1;
  while (power <= n / 2) power *= 2;
  return power;
}
