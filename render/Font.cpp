#include "render/Font.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "render/GraphicsSubsystem.h"
#include "render/IndexedVertexArray.h"
#include "render/ResourceFactory.h"

namespace {

constexpr int kCellsPerRow = 16;
constexpr int kFirstCode = 32;
constexpr float kCellSize = 1.0f / kCellsPerRow;
// The cell of code 127, a plain dark square: the backing drawn behind each string.
constexpr int kBackingCode = 127;
// The callers put their lines 20 pixels apart: larger cells would run into the next line,
// smaller ones cannot be read.
constexpr float kSmallestCell = 16.0f;
constexpr float kLargestCell = 22.0f;

struct CellCoordinates {
  float u0, u1, vTop, vBottom;
};

CellCoordinates CellOf(int code) {
  // Codes below 32 fall into cells before the table, as the text buffer holds them.
  const int cell = code - kFirstCode;
  const int column = ((cell % kCellsPerRow) + kCellsPerRow) % kCellsPerRow;
  const int row = (cell - column) / kCellsPerRow;
  const float u0 = column * kCellSize, vTop = 1 - row * kCellSize;
  return {u0, u0 + kCellSize, vTop, vTop - kCellSize};
}

// Appends the quad (left, bottom)-(right, top) showing the texture rectangle.
void AddQuad(IndexedVertexArray& quads, float left, float bottom, float right, float top,
             const CellCoordinates& c) {
  const int first = quads.m_VertexCount;
  const float corners[4][5] = {{right, top, 0, c.u1, c.vTop},
                               {right, bottom, 0, c.u1, c.vBottom},
                               {left, bottom, 0, c.u0, c.vBottom},
                               {left, top, 0, c.u0, c.vTop}};
  for (const auto& corner : corners) quads.AddVertex(corner);
  for (int offset : {0, 1, 2, 3, 0, 2}) quads.AddIndex(first + offset);
}

// The middle of the backing cell, away from its neighbours when the texture is filtered.
CellCoordinates BackingCoordinates() {
  CellCoordinates c = CellOf(kBackingCode);
  const float inset = kCellSize * 0.25f;
  return {c.u0 + inset, c.u1 - inset, c.vTop - inset, c.vBottom + inset};
}

// Each DrawText call overwrites this buffer, so calls must not run on two threads at once.
char g_TextBuffer[1024];

}  // namespace

Font::Font(const char* fileName) : m_Texture(g_ResourceFactory->LoadTexture(fileName)) {}

Font::~Font() = default;

float Font::CellSize(int windowHeight) {
  return std::clamp(windowHeight * 0.033333335f, kSmallestCell, kLargestCell);
}

void Font::DrawString(float x, float y, const char* text) {
  m_Texture->Bind();
  g_Graphics->SetMatrixMode(kMatrixWorld);
  g_Graphics->PushMatrix();
  g_Graphics->LoadIdentity();

  const float size = CellSize(g_Graphics->m_Height);
  const float advance = size * 0.5f;  // the ink fills the middle half of a cell
  const int length = static_cast<int>(std::strlen(text));

  IndexedVertexArray quads;
  quads.m_Format = kVertexPosition | kVertexTexture0;
  quads.m_Primitive = kTriangleList;
  if (length > 0) {
    // From the first character's ink to the last one's, descenders to ascenders, a pixel spare.
    AddQuad(quads, x + size * 0.25f - 2, y + size * 0.03f,
            x + (length - 1) * advance + size * 0.75f + 2, y + size * 0.9f, BackingCoordinates());
  }
  for (int i = 0; i < length; ++i) {
    const float left = x + i * advance;
    AddQuad(quads, left, y, left + size, y + size, CellOf(static_cast<unsigned char>(text[i])));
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
