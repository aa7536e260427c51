/*
 * Derives vertex sizes and primitive counts from the format and primitive codes.
 */
#include "render/VertexFormat.h"

int VertexSizeInFloats(int format) {
  int size = 0;
  if (format & kVertexPosition) size += 3;
  if (format & kVertexSize2) size += 2;
  if (format & kVertexSize4) size += 4;
  // Eight texture bits, 0x0010 to 0x0800, add two floats each; 0x3011 totals 3 + 2 + 3 + 3 = 11.
  for (int bit = kVertexTexture0; bit <= 0x0800; bit <<= 1) {
    if (format & bit) size += 2;
  }
  if (format & kVertexNormal) size += 3;
  if (format & kVertexColor) size += 3;
  return size;
}

int PrimitiveCount(int primitive, int n) {
  switch (primitive) {
    case kTriangleList:
      return n / 3;
    case kTriangleFan:
    case kTriangleStrip:
      // Needs n of at least 2; zero would give -2.
      return n - 2;
    case kLineStrip:
      return n - 1;
    case kLineList:
      return n / 2;
    case kPointList:
      return n;
    default:
      return 0;
  }
}
