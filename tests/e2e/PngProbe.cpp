// pellix-png-probe FILE [X0 Y0 X1 Y1]: counts kinds of pixels of a PNG image in a rectangle
// (pixels from the top left corner, X1 and Y1 excluded; the whole image without one), so that
// end-to-end tests can tell what a screenshot shows. Prints one line:
//   width W height H pixels N bright B pale P warm M dark D yellow Y
// bright: every channel above 190 (white text); pale: every channel above 150 (lit die faces,
// text); warm: red clearly above blue with green between them (wood, parquet); dark: every
// channel below 24 (the cleared background); yellow: red and green above 200 with blue below 60
// (the contacts debug view).

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "PngImage.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 6) {
    std::fprintf(stderr, "usage: %s FILE [X0 Y0 X1 Y1]\n", argv[0]);
    return 2;
  }
  PngImage image;
  if (!ReadPng(argv[1], image)) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  int x0 = 0, y0 = 0, x1 = image.width, y1 = image.height;
  if (argc == 6) {
    x0 = std::max(0, std::atoi(argv[2]));
    y0 = std::max(0, std::atoi(argv[3]));
    x1 = std::min(image.width, std::atoi(argv[4]));
    y1 = std::min(image.height, std::atoi(argv[5]));
  }
  long pixels = 0, bright = 0, pale = 0, warm = 0, dark = 0, yellow = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const png_byte* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
      const int r = p[0], g = p[1], b = p[2];
      ++pixels;
      if (r > 190 && g > 190 && b > 190) ++bright;
      if (r > 150 && g > 150 && b > 150) ++pale;
      if (r > b + 30 && g > b && r >= g) ++warm;
      if (r < 24 && g < 24 && b < 24) ++dark;
      if (r > 200 && g > 200 && b < 60) ++yellow;
    }
  }
  std::printf("width %d height %d pixels %ld bright %ld pale %ld warm %ld dark %ld yellow %ld\n",
              image.width, image.height, pixels, bright, pale, warm, dark, yellow);
  return 0;
}
