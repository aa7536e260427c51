/*
 * Asks the X server for a window's icon property and returns the first number in it, the icon's
 * width.
 */
#include "X11IconWidth.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

long X11IconWidth(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL fills the structure only if it finds the caller's version in it.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
  Display* display = info.info.x11.display;
  Atom iconAtom = XInternAtom(display, "_NET_WM_ICON", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  // Makes sure that requests sent earlier on this connection, such as setting the icon, have been
  // processed before the property is read.
  XSync(display, False);
  // Asks for two items, the width and height that open the property. Xlib hands 32-bit items back
  // as an array of long, hence the cast below.
  if (XGetWindowProperty(display, info.info.x11.window, iconAtom, 0, 2, False, XA_CARDINAL, &type,
                         &format, &count, &remaining, &data) != Success) {
    return -1;
  }
  long width = (type == XA_CARDINAL && count == 2) ? reinterpret_cast<long*>(data)[0] : 0;
  if (data != nullptr) XFree(data);
  return width;
}
