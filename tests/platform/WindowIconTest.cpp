// A window shows its class's icon. The class carries the icon's file name by itself: the module it
// was registered from (a kernel's resources) may be destroyed while the class stays registered.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "X11IconWidth.h"
#include "platform/Resources.h"
#include "platform/Window.h"

namespace {

struct IconCase {
  const char* className;
  bool writeIconFile;  // the class names a file; false: a file that is not there
  bool namesIcon;      // false: the class has no icon at all
  long expectedWidth;  // 0: the window has no icon
};

std::ostream& operator<<(std::ostream& out, const IconCase& c) {
  return out << c.className;
}

std::string IconPath(const char* className) {
  return testing::TempDir() + "/" + className + ".bmp";
}

void WriteIcon(const std::string& path, int width, int height) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, 0xFF3080C0u);
  ASSERT_EQ(SDL_SaveBMP(surface, path.c_str()), 0) << SDL_GetError();
  SDL_FreeSurface(surface);
}

class WindowIconTest : public testing::TestWithParam<IconCase> {};

TEST_P(WindowIconTest, WindowShowsTheIconItsClassWasRegisteredWith) {
  const IconCase& c = GetParam();
  const std::string path = IconPath(c.className);
  std::remove(path.c_str());
  if (c.writeIconFile) WriteIcon(path, 24, 24);
  {
    // The class is registered from a module that is gone before any window of it is made.
    auto module = std::make_unique<platform::ResourceModule>();
    if (c.namesIcon) module->AddIcon(102, path);
    platform::WindowClass windowClass;
    windowClass.name = c.className;
    windowClass.iconFile = module->FindIcon(102);
    platform::RegisterWindowClass(windowClass);
  }
  platform::Window* window = platform::Window::Create(
      c.className, "Icon", platform::WindowStyle::Overlapped, 0, 0, 64, 64, nullptr);
  ASSERT_NE(window, nullptr);
  const long width = X11IconWidth(window->GetSdlWindow());
  window->Destroy();
  if (width < 0) GTEST_SKIP() << "the icon is only visible through an X server";
  EXPECT_EQ(width, c.expectedWidth);
}

INSTANTIATE_TEST_SUITE_P(Icons, WindowIconTest,
                         testing::Values(IconCase{"IconFromFile", true, true, 24},
                                         IconCase{"IconFileMissing", false, true, 0},
                                         IconCase{"NoIcon", false, false, 0}),
                         [](const testing::TestParamInfo<IconCase>& info) {
                           return std::string(info.param.className);
                         });

}  // namespace
