/*
 * Draws overlay text as textured quads. DrawText formats into one shared buffer and hands it to
 * the renderer's font; DrawString turns the characters into a single indexed mesh and draws it
 * under an identity world matrix, then restores the previous one. Both need g_Graphics, and
 * constructing a Font needs g_ResourceFactory.
 */
#include "render/Font.h"

#include <cstdarg>
#include <cstdio>
#include <initializer_list>

#include "render/GraphicsSubsystem.h"
#include "render/IndexedVertexArray.h"
#include "render/ResourceFactory.h"

namespace {

constexpr int kCellsPerRow = 16;
constexpr int kFirstCode = 32;
constexpr float kCellSize = 1.0f / kCellsPerRow;

// Each DrawText call overwrites this buffer, so calls must not run on two threads at once.
char g_TextBuffer[1024];

}  // namespace

Font::Font(const char* fileName) : m_Texture(g_ResourceFactory->LoadTexture(fileName)) {}

Font::~Font() = default;

void Font::DrawString(float x, float y, const char* text) {
  m_Texture->Bind();
  g_Graphics->SetMatrixMode(kMatrixWorld);
  g_Graphics->PushMatrix();
  g_Graphics->LoadIdentity();

  const float width = g_Graphics->m_Width * 0.025f;
  const float height = g_Graphics->m_Height * 0.033333335f;
  const float advance = width - 10;

  IndexedVertexArray quads;
  quads.m_Format = kVertexPosition | kVertexTexture0;
  quads.m_Primitive = kTriangleList;
  float pen = 0;
  for (int i = 0; text[i] != '\0'; ++i) {
    // Codes below 32 fall into cells before the table, as the text buffer holds them.
    const int cell = static_cast<unsigned char>(text[i]) - kFirstCode;
    // Remainders keep the sign in C++, so this folds negative cells into 0..15: code 10 gives cell
    // -22, column 10 and row -2.
    const int column = ((cell % kCellsPerRow) + kCellsPerRow) % kCellsPerRow;
    const int row = (cell - column) / kCellsPerRow;
    const float u0 = column * kCellSize, u1 = u0 + kCellSize;
    // Texture v runs upward, so row 0 has its top edge at v = 1.
    const float vTop = 1 - row * kCellSize, vBottom = vTop - kCellSize;
    const float left = x + pen, right = left + width, bottom = y, top = y + height;
    const float corners[4][5] = {{right, top, 0, u1, vTop},
                                 {right, bottom, 0, u1, vBottom},
                                 {left, bottom, 0, u0, vBottom},
                                 {left, top, 0, u0, vTop}};
    for (const auto& corner : corners) quads.AddVertex(corner);
    // Two triangles per character, sharing the diagonal between corners 0 and 2.
    for (int offset : {0, 1, 2, 3, 0, 2}) quads.AddIndex(4 * i + offset);
    pen += advance;
  }
  if (quads.m_VertexCount > 0) {
    quads.Build();
    quads.Draw();
  }
  g_Graphics->PopMatrix();
}

void DrawText(int x, int y, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(g_TextBuffer, sizeof g_TextBuffer, format, arguments);
  va_end(arguments);
  g_Graphics->m_Font->DrawString(static_cast<float>(x), static_cast<float>(y), g_TextBuffer);
}
