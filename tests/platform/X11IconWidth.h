#pragma once

struct SDL_Window;

// The width of the icon a window offers the window manager (_NET_WM_ICON), 0 when it offers none,
// -1 when the window is not on an X server. Kept apart from the tests: Xlib's macros clash with
// GoogleTest's names.
long X11IconWidth(SDL_Window* window);
