#pragma once

#include <memory>

#include "render/Texture.h"

// The overlay font: one texture of 16 x 16 character cells, the space in the top left cell and
// the codes running left to right, top to bottom.
class Font {
 public:
  // Loads the texture through the current renderer's ResourceFactory.
  explicit Font(const char* fileName);
  virtual ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Draws the text with its lower left corner at (x, y) in overlay coordinates, over a dark
  // backing (the font's cell 127) so that it reads on any background. The cells are square,
  // CellSize of the window's height, and the pen moves half a cell, so neighbouring cells
  // overlap and their ink does not. The font texture stays bound.
  void DrawString(float x, float y, const char* text);

  // The side of a character cell in pixels: H x 0.033333335 for a window H pixels high (20 at
  // 600), kept between 16 and 22 so that the text stays readable and its lines apart.
  static float CellSize(int windowHeight);

 private:
  std::unique_ptr<Texture> m_Texture;
};

// Formats like printf (at most 1023 characters) and draws the text with the renderer's font.
void DrawText(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
