#pragma once

#include <SDL.h>

#include <cstring>

// Whether SDL's video runs on a display server. Without one SDL renders offscreen, where display
// modes cannot change and no dialog is ever on a screen; the tests of those paths need the server
// the test command starts.
inline bool HasDisplayServer() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "offscreen") != 0;
}
