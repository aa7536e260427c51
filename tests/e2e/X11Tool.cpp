// Helps the end-to-end scripts with what xdotool cannot do under an X server without a window
// manager:
//   pellix-x11-tool close WINDOW      asks the window to close (WM_DELETE_WINDOW), as a close box
//   pellix-x11-tool screenshot FILE   saves the whole screen as a PNG
//   pellix-x11-tool pixel X Y         prints the screen pixel's colour as "R G B"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The close box protocol is a client message: the window's owner is asked to close it and may do
// so in its own time, so a result of 0 does not mean that the window is gone.
int SendClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  // Format 32 makes the server treat the data as long items, which is why the two atoms' fields
  // are filled through data.l.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that created the window, whatever events
  // that client has selected.
  XSendEvent(display, window, False, NoEventMask, &event);
  // XSendEvent only queues the request; XSync sends it and waits until the server has processed
  // it.
  XSync(display, False);
  return 0;
}

// Copies the root window at its current size, so the picture holds whatever is visible on the
// screen. The result is null when XGetImage fails; otherwise the caller owns it and releases it
// with XDestroyImage.
XImage* GrabScreen(Display* display) {
  Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  return XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
}

// Splits a pixel laid out as 0xRRGGBB: each mask keeps one channel and the shift moves it to the
// low byte. For example, 0x336699 gives 51, 102, 153.
void PixelColour(XImage* image, int x, int y, unsigned char rgb[3]) {
  unsigned long pixel = XGetPixel(image, x, y);
  rgb[0] = static_cast<unsigned char>((pixel & image->red_mask) >> 16);
  rgb[1] = static_cast<unsigned char>((pixel & image->green_mask) >> 8);
  rgb[2] = static_cast<unsigned char>(pixel & image->blue_mask);
}

int SaveScreenshot(Display* display, const char* fileName) {
  XImage* image = GrabScreen(display);
  if (image == nullptr) return 1;
  std::FILE* file = std::fopen(fileName, "wb");
  if (file == nullptr) return 1;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this point with a nonzero value, so a failed write
  // ends in result 1.
  if (setjmp(png_jmpbuf(png))) {
    std::fclose(file);
    return 1;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, image->width, image->height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // One row buffer serves the whole picture: three bytes a pixel, so 2400 bytes for a width of
  // 800, with pixel 2 at bytes 6 to 8.
  std::vector<unsigned char> row(static_cast<size_t>(image->width) * 3);
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) PixelColour(image, x, y, &row[x * 3]);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
  XDestroyImage(image);
  return 0;
}

int PrintPixel(Display* display, int x, int y) {
  XImage* image = GrabScreen(display);
  // The null test comes first because the bounds are read from the image. Valid positions end one
  // short of the size: x = 800 is refused on a screen 800 wide.
  if (image == nullptr || x < 0 || y < 0 || x >= image->width || y >= image->height) return 1;
  unsigned char rgb[3];
  PixelColour(image, x, y, rgb);
  std::printf("%d %d %d\n", rgb[0], rgb[1], rgb[2]);
  XDestroyImage(image);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "pellix-x11-tool: no display\n");
    return 1;
  }
  // Stays 2 when no command matches, which sets wrong usage apart from a command that failed with
  // 1.
  int result = 2;
  if (argc == 3 && std::strcmp(argv[1], "close") == 0) {
    // Base 0 accepts the window number in decimal as well as in hexadecimal with a 0x prefix.
    result = SendClose(display, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
  } else if (argc == 3 && std::strcmp(argv[1], "screenshot") == 0) {
    result = SaveScreenshot(display, argv[2]);
  } else if (argc == 4 && std::strcmp(argv[1], "pixel") == 0) {
    result = PrintPixel(display, std::atoi(argv[2]), std::atoi(argv[3]));
  } else {
    std::fprintf(stderr, "usage: %s close WINDOW | screenshot FILE | pixel X Y\n", argv[0]);
  }
  XCloseDisplay(display);
  return result;
}
