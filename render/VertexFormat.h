#pragma once

// Vertex format word: which attributes each vertex carries. A vertex is a run of floats laid out
// as position, normal, colour, texture set 0, texture set 1 (not in bit order).
enum VertexFormatBits {
  kVertexPosition = 0x0001,
  kVertexSize2 = 0x0002,  // counted in the size only
  kVertexSize4 = 0x0004,  // counted in the size only
  kVertexTexture0 = 0x0010,
  kVertexTexture1 = 0x0020,
  kVertexNormal = 0x1000,
  kVertexColor = 0x2000
};

// How vertices (or indices) are joined.
enum PrimitiveCode {
  kTriangleList = 1,
  kTriangleFan = 2,
  kTriangleStrip = 3,
  kLineStrip = 4,
  kLineList = 5,
  kPointList = 6
};

// Size of one vertex in floats: the sum over the bits that are set.
int VertexSizeInFloats(int format);

// Primitives made from n vertices or indices; 0 for an unknown code.
int PrimitiveCount(int primitive, int n);
