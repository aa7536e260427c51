/*
 * Draws the bound logo texture as a blended rectangle a quarter of the overlay wide and a sixth
 * high, and leaves blending off.
 */
#include "demo/Logo.h"

#include "render/GraphicsSubsystem.h"
#include "render/VertexArray.h"

namespace {

constexpr float kLogoWidthShare = 0.25f;
constexpr float kLogoHeightShare = 0.16666667f;

}  // namespace

void DrawLogo() {
  const float w = static_cast<float>(g_Graphics->m_Width);
  const float h = static_cast<float>(g_Graphics->m_Height);
  const float a = w * kLogoWidthShare;
  const float b = h * kLogoHeightShare;
  g_Graphics->EnableBlending();
  g_Graphics->PushMatrix();
  // Moves the origin to the rectangle's lower left corner: at 800 by 600 it is 200 by 100 and
  // starts at (600, 500).
  g_Graphics->Translate(w - a, h - b, 0.0f);
  // Clockwise on the screen, so the quad faces the viewer; the whole texture, upright.
  const float corners[4][5] = {{0, 0, 0, 0, 0}, {0, b, 0, 0, 1}, {a, b, 0, 1, 1}, {a, 0, 0, 1, 0}};
  VertexArray rectangle;
  rectangle.m_Format = kVertexPosition | kVertexTexture0;
  rectangle.m_Primitive = kTriangleFan;
  // Each corner holds x, y, z and then two texture coordinates.
  for (const auto& corner : corners) rectangle.AddVertex(corner);
  rectangle.Build();
  rectangle.Draw();
  g_Graphics->PopMatrix();
  g_Graphics->DisableBlending();
}
