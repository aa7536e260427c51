/*
 * Draws one face with at most one draw call. A null texture or lightmap leaves that unit's earlier
 * binding in place.
 */
#include "level/BspFace.h"

#include "level/BspFormat.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"

void BspFace::Draw(VertexBuffer& vertices, const IndexBuffer* indices) const {
  if (m_Texture) m_Texture->Bind();
  if (m_Lightmap) m_Lightmap->BindUnit(1);
  if (m_Type == kFacePolygon && m_IndexCount == 0) {
    vertices.DrawFan(m_FirstVertex, m_VertexCount);
  } else if (m_Type != kFaceBillboard && indices && m_IndexCount > 0) {
    vertices.DrawIndexedRange(*indices, m_BaseVertex, m_FirstIndex, m_IndexCount);
  }
}
