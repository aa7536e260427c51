#pragma once

// A real renderer on a real main window for pixel tests: the window comes from the platform
// layer (Xvfb or SDL's offscreen driver with Mesa), the font from the generated run directory.
// Each test runs in its own temporary working directory, so log.txt is its own.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "render/GraphicsSubsystem.h"

class RendererTestWindow : public ::testing::Test {
 protected:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;

  void SetUp() override;
  void TearDown() override;

  // Creates the window and initialises the renderer at kWidth x kHeight.
  void Start(std::unique_ptr<GraphicsSubsystem> renderer);
  // Inside an overlay with texturing off: a full-width band of one colour between two rows.
  void DrawBand(float bottom, float top, float r, float g, float b);
  // Gives the window a client area of this size, as a user's resizing does.
  void ResizeClientArea(int width, int height);
  // Destroys the renderer (and with it the window).
  void StopRenderer();

  // The pixel at (x, y) of the frame being drawn, y counted from the bottom.
  std::array<std::uint8_t, 3> PixelAt(int x, int y) const;
  // The whole frame, rows from the top, RGB.
  std::vector<std::uint8_t> ReadFrame() const;
  void SaveFrame(const std::filesystem::path& path) const;
  std::string ReadLog() const;

  // DrawText(10, 10, "%d", 57) over a blue frame at window heights 400, 600 and 1000: every
  // pixel of the two overlapping cells (16, 20 and 22 pixels square) shows the font texture,
  // every pixel around them the blue, and both digits show ink.
  void ExpectTextCellsOfReadableSizeAtAnyWindowHeight();
  // Blended text over a white frame lies on a dark backing.
  void ExpectTextReadsOnAWhiteBackground();

  std::unique_ptr<GraphicsSubsystem> m_Graphics;
  std::filesystem::path m_Directory;
  std::filesystem::path m_PreviousDirectory;
};

// Brightness of a pixel, 0..765.
inline int Brightness(const std::array<std::uint8_t, 3>& p) {
  return p[0] + p[1] + p[2];
}
