/*
 * Builds a domino piece from seven textured quads in the constructor and then draws it with
 * whichever two front values the caller asks for. BuildQuad scales, turns and moves the same unit
 * square for each quad, so the shape rests on one placement table. Draw only binds textures and
 * draws the finished quads. g_ResourceFactory must exist before a piece is made.
 */
#include "demo/toolkit/DominoModel.h"

#include <cmath>

#include "render/ResourceFactory.h"

namespace {

// Indexed by face value; the blank stays first because Draw uses entry 0 for the plain faces.
const char* const kFaceFiles[DominoModel::kFaceCount] = {
    "dice/zero.bmp", "dice/one.bmp",  "dice/two.bmp", "dice/three.bmp",
    "dice/four.bmp", "dice/five.bmp", "dice/six.bmp"};

constexpr float kQuarterTurn = 1.5707963f;
constexpr float kHalfTurn = 3.1415925f;
constexpr int kNoAxis = -1;
constexpr int kAxisX = 0;
constexpr int kAxisY = 1;

// The unit quad in strip order (its 2nd, 3rd, 1st and 4th corners): position, texture.
constexpr float kUnitQuad[4][5] = {
    {1, -1, 0, 0.05f, 0.05f},
    {-1, -1, 0, 0.95f, 0.05f},
    {1, 1, 0, 0.05f, 0.95f},
    {-1, 1, 0, 0.95f, 0.95f},
};

// Turns v by angle about the x or y axis (right-handed).
void RotateAbout(int axis, float angle, float v[3]) {
  if (axis == kNoAxis) return;
  const float c = std::cos(angle), s = std::sin(angle);
  if (axis == kAxisX) {
    // Held in a local because the next line still needs the old v[1].
    const float y = v[1] * c - v[2] * s;
    v[2] = v[1] * s + v[2] * c;
    v[1] = y;
  } else {
    const float x = v[0] * c + v[2] * s;
    v[2] = -v[0] * s + v[2] * c;
    v[0] = x;
  }
}

}  // namespace

DominoModel::DominoModel(float size) {
  for (int i = 0; i < kFaceCount; ++i) m_Faces[i] = g_ResourceFactory->LoadTexture(kFaceFiles[i]);

  const float d = size * 0.25f * 0.5f;  // half thickness
  const float e = size * 0.5f;          // half width
  const float f = size * 2.0f * 0.5f;   // half height
  struct QuadPlacement {
    Quad quad;
    float scale[3];
    int axis;
    float angle;
    float move[3];
  };
  // The unit quad runs from -1 to 1, so scales are half extents. For size 2, d is 0.25, e is 1 and
  // f is 2: the front squares, centred at y = 1 and y = -1, meet at 0 and together span -2 to 2.
  const QuadPlacement placements[kQuadCount] = {
      {kBack, {e, f, 1}, kNoAxis, 0.0f, {0, 0, -d}},
      {kLeft, {d, f, 1}, kAxisY, kQuarterTurn, {-e, 0, 0}},
      {kRight, {d, f, 1}, kAxisY, -kQuarterTurn, {e, 0, 0}},
      {kTop, {e, d, 1}, kAxisX, kQuarterTurn, {0, f, 0}},
      {kBottom, {e, d, 1}, kAxisX, -kQuarterTurn, {0, -f, 0}},
      {kFrontUpper, {e, e, 1}, kAxisY, kHalfTurn, {0, e, d}},
      {kFrontLower, {e, e, 1}, kAxisY, kHalfTurn, {0, -e, d}},
  };
  for (const QuadPlacement& p : placements) BuildQuad(p.quad, p.scale, p.axis, p.angle, p.move);
}

void DominoModel::BuildQuad(Quad quad, const float scale[3], int axis, float angle,
                            const float move[3]) {
  VertexArray& mesh = m_Quads[quad];
  mesh.m_Format = kVertexPosition | kVertexNormal | kVertexTexture0;
  mesh.m_Primitive = kTriangleStrip;
  float normal[3] = {0.0f, 0.0f, 1.0f};
  // The normal takes the corners' turn but not their scale or move, which would spoil its
  // direction.
  RotateAbout(axis, angle, normal);
  const float length =
      std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
  for (float& n : normal) n /= length;
  for (const auto& corner : kUnitQuad) {
    float position[3] = {corner[0] * scale[0], corner[1] * scale[1], corner[2] * scale[2]};
    RotateAbout(axis, angle, position);
    const float vertex[8] = {position[0] + move[0],
                             position[1] + move[1],
                             position[2] + move[2],
                             normal[0],
                             normal[1],
                             normal[2],
                             corner[3],
                             corner[4]};
    mesh.AddVertex(vertex);
  }
  mesh.Build();
}

// The loop relies on the plain quads preceding kFrontUpper in Quad. A value of 9 shows face 2;
// values must not be negative, as % would keep the sign and give a negative index.
void DominoModel::Draw(int upper, int lower) {
  m_Faces[0]->Bind();
  for (int quad = kBack; quad <= kBottom; ++quad) m_Quads[quad].Draw();
  m_Faces[upper % kFaceCount]->Bind();
  m_Quads[kFrontUpper].Draw();
  m_Faces[lower % kFaceCount]->Bind();
  m_Quads[kFrontLower].Draw();
}
