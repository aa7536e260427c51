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

  // Draws the text with its lower left corner at (x, y) in overlay coordinates. Each character
  // is W x 0.025 wide and H x 0.033333335 high (W x H the window) and the pen moves 10 pixels
  // less than that, so neighbouring cells overlap. The font texture stays bound.
  void DrawString(float x, float y, const char* text);

 private:
  std::unique_ptr<Texture> m_Texture;
};

// Formats like printf (at most 1023 characters) and draws the text with the renderer's font.
void DrawText(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
