#pragma once

#include "level/TextureKind.h"

class Texture;
class VertexBuffer;
class IndexBuffer;

// One drawable face of a level. Polygons, meshes and tessellated patches are index ranges into
// the map's index buffer (a polygon without mesh vertices is a fan over its range of the map's
// vertices); billboards draw nothing.
struct BspFace {
  int m_Type = 0;
  Texture* m_Texture = nullptr;
  Texture* m_Lightmap = nullptr;
  TextureKind m_Kind = kTextureNormal;
  // Set when a door takes the face: only the door draws it.
  bool m_Hidden = false;
  int m_FirstVertex = 0;
  int m_VertexCount = 0;
  int m_FirstIndex = 0;
  int m_IndexCount = 0;
  int m_BaseVertex = 0;

  // Binds the texture (unit 0) and the lightmap (unit 1), then draws; between VertexBuffer::Begin
  // and End.
  void Draw(VertexBuffer& vertices, const IndexBuffer* indices) const;
};
