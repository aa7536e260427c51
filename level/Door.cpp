/*
 * Draws a door's faces in list order under one pushed translation, switching blending or alpha
 * testing on just around the face that needs it, so the next face starts with both off again.
 */
#include "level/Door.h"

#include "level/BspFace.h"
#include "render/GraphicsSubsystem.h"

void Door::Draw(VertexBuffer& vertices, const IndexBuffer* indices) {
  g_Graphics->PushMatrix();
  g_Graphics->Translate(m_Offset.x, m_Offset.y, m_Offset.z);
  for (const BspFace* face : m_Faces) {
    if (face->m_Kind == kTextureBlended) {
      g_Graphics->EnableBlending();
      face->Draw(vertices, indices);
      g_Graphics->DisableBlending();
    } else if (face->m_Kind == kTextureAlpha) {
      g_Graphics->EnableAlphaTest();
      face->Draw(vertices, indices);
      g_Graphics->DisableAlphaTest();
    } else {
      face->Draw(vertices, indices);
    }
  }
  g_Graphics->PopMatrix();
}
