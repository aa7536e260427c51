/*
 * Gives each pixel test a private directory, a real window and ways to read back what was drawn.
 * SetUp enters a temporary directory linked to the generated data, Start then creates the window
 * at the fixed size, and TearDown undoes both in reverse. Drawing goes through the renderer's
 * common interface, but pixels are read straight from the OpenGL back buffer, so they must be read
 * before the frame is presented. The shared text checks at the end work for any renderer passed to
 * Start.
 */
#include "render/RendererTestWindow.h"

#include <GL/gl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Window.h"
#include "render/Font.h"
#include "render/MainWindow.h"
#include "render/VertexArray.h"
#include "support/BuildPaths.h"

// Declared by hand, so the signature must match the library's own definition exactly: with C
// linkage the linker does not notice a difference in the parameters.
extern "C" int stbi_write_png(const char* fileName, int w, int h, int components, const void* data,
                              int strideBytes);

namespace fs = std::filesystem;

namespace {}  // namespace

void RendererTestWindow::SetUp() {
  m_PreviousDirectory = fs::current_path();
  const fs::path run = GeneratedRunDirectory();
  ASSERT_TRUE(fs::exists(run / "data" / "ascii.tga"))
      << "generated data missing in " << run << " (build the assets target)";
  // The process id keeps test programs that run at the same time out of each other's directories.
  m_Directory =
      fs::temp_directory_path() / ("pellix-render-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::create_directories(m_Directory);
  // The target must be absolute, because a relative link is resolved from the directory the link
  // is in. Deleting the directory later removes the link and leaves the generated data alone.
  fs::create_directory_symlink(fs::absolute(run / "data"), m_Directory / "data");
  fs::current_path(m_Directory);
}

void RendererTestWindow::TearDown() {
  // The renderer stops first, so its last log lines still go to the test's own directory. That
  // directory is then left before it is deleted.
  StopRenderer();
  fs::current_path(m_PreviousDirectory);
  fs::remove_all(m_Directory);
}

void RendererTestWindow::Start(std::unique_ptr<GraphicsSubsystem> renderer) {
  DisplaySettings settings;
  settings.m_Width = kWidth;
  settings.m_Height = kHeight;
  m_Graphics = std::move(renderer);
  m_Graphics->CreateMainWindow(settings);
  m_Graphics->SetDisplayMode(settings);
  // The frame readers use kWidth and kHeight for sizes and offsets, so a window of another size
  // would make them misread.
  ASSERT_EQ(m_Graphics->m_Width, kWidth);
  ASSERT_EQ(m_Graphics->m_Height, kHeight);
}

void RendererTestWindow::DrawBand(float bottom, float top, float r, float g, float b) {
  const float right = static_cast<float>(m_Graphics->m_Width);
  const float corners[4][6] = {{0, bottom, 0, r, g, b},
                               {0, top, 0, r, g, b},
                               {right, top, 0, r, g, b},
                               {right, bottom, 0, r, g, b}};
  VertexArray band;
  band.m_Format = kVertexPosition | kVertexColor;
  band.m_Primitive = kTriangleFan;
  for (const auto& corner : corners) band.AddVertex(corner);
  band.Build();
  band.Draw();
}

void RendererTestWindow::ResizeClientArea(int width, int height) {
  platform::Window* window = m_Graphics->m_Window->m_Handle;
  // The menu bar takes its height out of the window, so it is added to leave the client area at
  // the requested height.
  window->SetPosition(0, 0, width, height + window->GetMenuBarHeight());
  ASSERT_EQ(m_Graphics->m_Height, height);
}

void RendererTestWindow::StopRenderer() {
  // Resetting an empty pointer does nothing, so a test may call this itself before TearDown does.
  m_Graphics.reset();
}

std::array<std::uint8_t, 3> RendererTestWindow::PixelAt(int x, int y) const {
  std::array<std::uint8_t, 3> pixel{};
  // Rows are packed tightly. With the default alignment of 4, a row whose length is not a multiple
  // of 4 would be padded and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel.data());
  return pixel;
}

std::vector<std::uint8_t> RendererTestWindow::ReadFrame() const {
  std::vector<std::uint8_t> bottomUp(std::size_t(kWidth) * kHeight * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<std::uint8_t> topDown(bottomUp.size());
  const std::size_t row = std::size_t(kWidth) * 3;
  for (int y = 0; y < kHeight; ++y) {
    // OpenGL delivers the bottom row first. Output row 0 therefore comes from row 599, and row 599
    // from row 0.
    std::copy_n(&bottomUp[(kHeight - 1 - y) * row], row, &topDown[y * row]);
  }
  return topDown;
}

void RendererTestWindow::SaveFrame(const fs::path& path) const {
  const std::vector<std::uint8_t> frame = ReadFrame();
  stbi_write_png(path.c_str(), kWidth, kHeight, 3, frame.data(), kWidth * 3);
}

std::string RendererTestWindow::ReadLog() const {
  std::stringstream text;
  // A missing log inserts nothing, so the result is an empty string.
  text << std::ifstream("log.txt").rdbuf();
  return text.str();
}

void RendererTestWindow::ExpectTextCellsOfReadableSizeAtAnyWindowHeight() {
  // Window height, and the cell side it gives: 20 at 600 as ever, but never below 16 nor
  // above 22 however small or tall the window.
  const struct {
    int height;
    int cell;
  } cases[] = {{400, 16}, {600, 20}, {1000, 22}};
  for (const auto& c : cases) {
    ResizeClientArea(kWidth, c.height);
    m_Graphics->SetClearColor(0, 0, 1, 1);
    m_Graphics->Clear();
    m_Graphics->BeginOverlay();
    m_Graphics->DisableLighting();
    m_Graphics->DisableDepthTest();
    m_Graphics->EnableTexturing();
    DrawText(10, 10, "%d", 57);
    m_Graphics->EndOverlay();

    // Every pixel of the union of the two cells, the second half a cell further right, shows
    // the font texture (black or white, no blending), every pixel around it the blue.
    const int end = 10 + c.cell / 2 + c.cell;
    int inkPixels[2] = {};
    for (int y = 6; y < 14 + c.cell; ++y) {
      for (int x = 6; x < end + 4; ++x) {
        const auto pixel = PixelAt(x, y);
        const bool inside = x >= 10 && x < end && y >= 10 && y < 10 + c.cell;
        const bool blue = pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 255;
        EXPECT_EQ(inside, !blue) << "height " << c.height << " pixel " << x << ", " << y;
        // The blue background has a brightness of 255, so a limit of 300 counts only ink. The
        // split is the middle of the overlap: x = 25 for a cell of 20.
        if (Brightness(pixel) > 300) ++inkPixels[x < 10 + c.cell * 3 / 4 ? 0 : 1];
      }
    }
    EXPECT_GT(inkPixels[0], 8) << "the 5 shows in the first cell at height " << c.height;
    EXPECT_GT(inkPixels[1], 8) << "the 7 shows in the second cell at height " << c.height;
  }
  ResizeClientArea(kWidth, kHeight);
}

void RendererTestWindow::ExpectTextReadsOnAWhiteBackground() {
  m_Graphics->SetClearColor(1, 1, 1, 1);
  m_Graphics->Clear();
  m_Graphics->BeginOverlay();
  m_Graphics->DisableLighting();
  m_Graphics->DisableDepthTest();
  m_Graphics->EnableTexturing();
  m_Graphics->EnableBlending();
  DrawText(10, 10, "%s", "Hold left mouse");
  m_Graphics->DisableBlending();
  m_Graphics->EndOverlay();

  // White ink alone would leave the band white; the backing darkens it between the letters and
  // leaves the page white beyond the last one.
  int dark = 0, white = 0, pixels = 0;
  // At this height the cells are 20 wide and advance by 10, so fifteen characters run from x = 10
  // to 170. The sampled area stays inside that, and x = 200 lies beyond it.
  for (int y = 12; y < 27; ++y) {
    for (int x = 16; x < 160; ++x) {
      const int brightness = Brightness(PixelAt(x, y));
      ++pixels;
      if (brightness < 3 * 140) ++dark;
      if (brightness > 3 * 240) ++white;
    }
  }
  EXPECT_GT(dark, pixels / 2);
  EXPECT_GT(white, 0) << "the ink shows";
  EXPECT_EQ(Brightness(PixelAt(200, 20)), 765) << "beyond the text";
}
