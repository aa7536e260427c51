// pellix-png-compare A B: how far two screenshots of the same size differ. Prints one line:
//   pixels N mean M differing D
// mean: the mean absolute difference of the colour channels, 0 to 255; differing: the share of
// pixels (0 to 1) whose largest channel difference is above 64, a difference the eye sees.
// Exit status 1 when a file cannot be read or the sizes differ.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "PngImage.h"

namespace {

constexpr int kVisibleDifference = 64;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s A B\n", argv[0]);
    return 2;
  }
  PngImage a, b;
  for (int i = 1; i <= 2; ++i) {
    if (!ReadPng(argv[i], i == 1 ? a : b)) {
      std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[i]);
      return 1;
    }
  }
  if (a.width != b.width || a.height != b.height) {
    std::fprintf(stderr, "%s: %dx%d and %dx%d differ in size\n", argv[0], a.width, a.height,
                 b.width, b.height);
    return 1;
  }
  const std::size_t pixels = std::size_t(a.width) * a.height;
  double total = 0;
  std::size_t differing = 0;
  for (std::size_t p = 0; p < pixels; ++p) {
    int largest = 0;
    for (int c = 0; c < 3; ++c) {
      const int d = std::abs(int(a.rgb[3 * p + c]) - int(b.rgb[3 * p + c]));
      total += d;
      largest = std::max(largest, d);
    }
    if (largest > kVisibleDifference) ++differing;
  }
  std::printf("pixels %zu mean %.3f differing %.5f\n", pixels,
              pixels ? total / (3.0 * pixels) : 0.0, pixels ? double(differing) / pixels : 0.0);
  return 0;
}
