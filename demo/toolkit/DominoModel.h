#pragma once

#include <memory>

#include "render/Texture.h"
#include "render/VertexArray.h"

// A domino piece for drawing: five plain faces with the blank die texture and a front split into
// two die faces, each picked from the seven textures "dice/zero.bmp" ... "dice/six.bmp".
class DominoModel {
 public:
  static constexpr int kFaceCount = 7;

  // Loads the die faces and builds the quads of a piece of width size, twice as tall and a
  // quarter as thick.
  explicit DominoModel(float size);

  // Draws one piece at the current matrix; the face values are taken modulo 7 (0 is blank).
  void Draw(int upper, int lower);

 private:
  enum Quad { kBack, kLeft, kRight, kTop, kBottom, kFrontUpper, kFrontLower, kQuadCount };

  void BuildQuad(Quad quad, const float scale[3], int axis, float angle, const float move[3]);

  std::unique_ptr<Texture> m_Faces[kFaceCount];
  VertexArray m_Quads[kQuadCount];
};
