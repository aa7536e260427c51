#pragma once

#include <vector>

#include "render/Math3D.h"

struct BspFace;
class VertexBuffer;
class IndexBuffer;

// A group of the map's faces drawn apart from the static level, at an offset. Doors never move.
class Door {
 public:
  virtual ~Door() = default;
  // Draws every face at the offset, blended or alpha-tested by its texture kind.
  virtual void Draw(VertexBuffer& vertices, const IndexBuffer* indices);

  Vector3 m_BoxMin;
  Vector3 m_BoxMax;
  Vector3 m_Centre;
  std::vector<BspFace*> m_Faces;  // owned by the map
  Vector3 m_Offset;
  int m_Model = 0;  // the map's model whose faces and brushes the door is
};
