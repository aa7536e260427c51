/*
 * Gives an SDL window the shape of a message-driven desktop window with a class, a procedure and
 * an optional menu bar. Window::Create looks up the registered class, builds the surface and
 * registers a WindowEvents object, which translates SDL events into posted messages. Create,
 * SetPosition and Destroy use SendMessage instead. The client area is the SDL window less the menu
 * bar at its top, so vertical positions in messages are shifted by the bar's height. Client sizes
 * go through ReportClientSize, which drops repeats, and Present lays the menu, panel and notice
 * over the finished frame before swapping.
 */
#include "platform/Window.h"

#include <GL/gl.h>
#include <SDL.h>

#include <map>

#include "platform/InfoPanel.h"
#include "platform/InfoPanelDraw.h"
#include "platform/Menu.h"
#include "platform/MenuBar.h"
#include "platform/NoticeDraw.h"
#include "platform/Surface.h"
#include "platform/Video.h"

namespace platform {

namespace {

std::map<std::string, WindowClass>& WindowClasses() {
  // Never destroyed: windows may still be made or destroyed while the program exits.
  static auto* classes = new std::map<std::string, WindowClass>();
  return *classes;
}

// A missing or unreadable image just leaves the window with its default icon. SDL copies the
// picture, so the surface can be freed at once.
void SetIcon(SDL_Window* window, const WindowClass& windowClass) {
  if (windowClass.iconFile.empty()) return;
  SDL_Surface* icon = SDL_LoadBMP(windowClass.iconFile.c_str());
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// The display's mode of exactly this size, preferring the requested colour depth; X servers
// report 32-bit colour as 24 bits per pixel, so the depth alone never rules a mode out.
bool FindDisplayMode(int display, int width, int height, int bitDepth, SDL_DisplayMode& found) {
  bool any = false;
  for (int i = 0; i < SDL_GetNumDisplayModes(display); ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(display, i, &mode) != 0 || mode.w != width || mode.h != height) {
      continue;
    }
    // Depths are compared only as 16-bit or deeper: a request for 32 matches a mode of 24, since
    // both sides are then false. The first mode of the right size is kept as a fallback until a
    // match ends the search.
    bool depthMatches = (bitDepth == 16) == (SDL_BITSPERPIXEL(mode.format) <= 16);
    if (!any || depthMatches) found = mode;
    any = true;
    if (depthMatches) break;
  }
  return any;
}

// The display's smallest mode at least width x height, preferring the requested colour depth
// among modes of one size.
bool FindNearestDisplayMode(int display, int width, int height, int bitDepth,
                            SDL_DisplayMode& found) {
  bool any = false;
  long foundArea = 0;
  for (int i = 0; i < SDL_GetNumDisplayModes(display); ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(display, i, &mode) != 0 || mode.w < width || mode.h < height) continue;
    // Smallest means least area: for 1000 x 700, a 1024 x 768 mode (786432 pixels) beats 1280 x
    // 720 (921600).
    long area = static_cast<long>(mode.w) * mode.h;
    if (any && area > foundArea) continue;
    // Among modes of equal area, a later one replaces the earlier only when its depth matches.
    if (any && area == foundArea) {
      bool depthMatches = (bitDepth == 16) == (SDL_BITSPERPIXEL(mode.format) <= 16);
      if (!depthMatches) continue;
    }
    found = mode;
    foundArea = area;
    any = true;
  }
  return any;
}

bool SwitchToMode(SDL_Window* window, int display, const SDL_DisplayMode& mode) {
  // Without a window manager nobody acts on the full-screen request: the window must already
  // cover the display when the mode changes.
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(display, &bounds) == 0) {
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, mode.w, mode.h);
  }
  // The mode has to be set first, because going full screen switches the display to the window's
  // stored mode.
  if (SDL_SetWindowDisplayMode(window, &mode) != 0) return false;
  return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
}

}  // namespace

// Turns the SDL events of one window into its messages and its menu bar's input.
class WindowEvents : public EventTarget {
 public:
  explicit WindowEvents(Window* window) : m_Window(window) {}

  void HandleEvent(const SDL_Event& event) override {
    switch (event.type) {
      case SDL_WINDOWEVENT:
        HandleWindowEvent(event);
        break;
      case SDL_MOUSEMOTION: {
        m_Window->m_Surface->TakeMouseEvent(event);
        // SDL counts from the top of the window, so with a bar 20 pixels high y = 50 becomes 30.
        // Over the bar the result is negative and only the interface hears of the motion.
        int clientY = event.motion.y - m_Window->GetMenuBarHeight();
        if (clientY >= 0) {
          PostMessage(m_Window, MessageKind::MouseMove, 0,
                      MakeLong(static_cast<std::uint32_t>(event.motion.x),
                               static_cast<std::uint32_t>(clientY)));
        }
        break;
      }
      // Buttons go to the interface alone; unlike motion, they post no message here.
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        m_Window->m_Surface->TakeMouseEvent(event);
        break;
      default:
        break;
    }
  }

 private:
  void HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
      // SDL also sends this after the program's own resizing. SetPosition has then already
      // reported the size, so ReportClientSize drops the repeat.
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        m_Window->ReportClientSize(event.window.data1,
                                   event.window.data2 - m_Window->GetMenuBarHeight(), false);
        break;
      // The SDL window keeps its size while minimised, so the empty client area is reported
      // explicitly.
      case SDL_WINDOWEVENT_MINIMIZED:
        m_Window->ReportClientSize(0, 0, false);
        break;
      case SDL_WINDOWEVENT_RESTORED:
      // After the 0 x 0 of a minimise the real size counts as a change and is posted again. If a
      // size event came first, this one is dropped.
      case SDL_WINDOWEVENT_MAXIMIZED:
        m_Window->ReportClientSize(m_Window->GetClientWidth(), m_Window->GetClientHeight(), false);
        break;
      // The message carries the client area's corner, not the window's, as in Create and
      // SetPosition.
      case SDL_WINDOWEVENT_MOVED:
        PostMessage(m_Window, MessageKind::Move, 0,
                    MakeLong(static_cast<std::uint32_t>(event.window.data1),
                             static_cast<std::uint32_t>(event.window.data2 +
                                                        m_Window->GetMenuBarHeight())));
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        PostMessage(m_Window, MessageKind::Activate,
                    kActive | (m_Window->IsMinimised() ? kMinimisedFlag : 0), 0);
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        PostMessage(m_Window, MessageKind::Activate, kInactive, 0);
        break;
      // Only a request: the window stays until something calls Destroy.
      case SDL_WINDOWEVENT_CLOSE:
        PostMessage(m_Window, MessageKind::Close, 0, 0);
        break;
      // No motion event follows once the pointer is outside, so the interface learns of it from
      // this one.
      case SDL_WINDOWEVENT_LEAVE:
        m_Window->m_Surface->TakeMouseEvent(event);
        break;
      default:
        break;
    }
  }

  // Not owned; the window owns this object through m_Events.
  Window* m_Window;
};

// The first registration of a name stands; a second one changes nothing and returns false.
bool RegisterWindowClass(const WindowClass& windowClass) {
  return WindowClasses().emplace(windowClass.name, windowClass).second;
}

// The first display's area without panels and docks, or 0 x 0 when video cannot start or the
// display cannot be asked.
void GetWorkAreaSize(int& width, int& height) {
  width = 0;
  height = 0;
  SDL_Rect bounds;
  if (!StartVideo() || SDL_GetDisplayUsableBounds(0, &bounds) != 0) return;
  width = bounds.w;
  height = bounds.h;
}

// Returns null for an unregistered class or when the surface cannot be made. The first Size and
// Move messages are sent before this returns, so the procedure meets a window whose pointer the
// caller does not have yet.
Window* Window::Create(const std::string& className, const std::string& title, WindowStyle style,
                       int x, int y, int width, int height, const MenuDescription* menu) {
  auto found = WindowClasses().find(className);
  if (found == WindowClasses().end()) return nullptr;
  Uint32 styleFlags =
      style == WindowStyle::Overlapped ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_BORDERLESS;
  std::unique_ptr<Surface> surface =
      Surface::Create(title, x, y, width > 0 ? width : 1, height > 0 ? height : 1, styleFlags);
  if (!surface) return nullptr;

  Window* window = new Window();
  window->m_Surface = std::move(surface);
  window->m_Procedure = found->second.procedure;
  // Must come before the first size report: the menu decides the bar's height and so the client
  // height.
  if (menu != nullptr) window->m_Menu = std::make_unique<Menu>(*menu);
  window->m_Events = std::make_unique<WindowEvents>(window);
  RegisterEventTarget(window->GetId(), window->m_Events.get());
  SetIcon(window->GetSdlWindow(), found->second);

  // The class background: black until the first frame is drawn.
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  // The window is still hidden, so clearing and swapping now keeps undefined buffer contents from
  // showing when it appears.
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(window->GetSdlWindow());
  window->m_Surface->ShowAndFocus();

  window->ReportClientSize(window->GetClientWidth(), window->GetClientHeight(), true);
  int windowX = 0, windowY = 0;
  window->GetPosition(windowX, windowY);
  SendMessage(window, MessageKind::Move, 0,
              MakeLong(static_cast<std::uint32_t>(windowX),
                       static_cast<std::uint32_t>(windowY + window->GetMenuBarHeight())));
  return window;
}

// What to add to a wanted client height before a window exists. It must follow the same rule as
// GetMenuBarHeight.
int Window::GetFrameHeight(bool hasMenu) {
  return hasMenu ? kMenuBarHeight : 0;
}

// Defined here because the compiler needs the complete WindowEvents type to delete m_Events.
Window::~Window() = default;

// The order matters. The procedure gets its Destroy message while the window is still whole;
// discarding comes after it, so that messages posted by that handler go too and none is left
// naming a deleted window. GetId needs the surface, so unregistering precedes the delete. The
// pointer is invalid once this returns.
void Window::Destroy() {
  SetPointerHeld(false);
  SendMessage(this, MessageKind::Destroy, 0, 0);
  DiscardMessagesOf(this);
  UnregisterEventTarget(GetId());
  delete this;
}

void Window::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(GetSdlWindow(), title.c_str());
}

void Window::SetStyle(WindowStyle style) {
  const bool overlapped = style == WindowStyle::Overlapped;
  SDL_SetWindowBordered(GetSdlWindow(), overlapped ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowResizable(GetSdlWindow(), overlapped ? SDL_TRUE : SDL_FALSE);
}

// A new notice replaces the current one and restarts its time. No timer removes it: Present stops
// drawing it after the end time, so it disappears with the next frame.
void Window::ShowNotice(const std::string& text, std::uint64_t durationMs) {
  m_Notice = text;
  m_NoticeEndMs = SDL_GetTicks64() + durationMs;
}

std::string Window::GetTitle() const {
  return SDL_GetWindowTitle(GetSdlWindow());
}

void Window::SetPosition(int x, int y, int width, int height) {
  SDL_SetWindowPosition(GetSdlWindow(), x, y);
  SDL_SetWindowSize(GetSdlWindow(), width > 0 ? width : 1, height > 0 ? height : 1);
  // Read back from SDL and not taken from the arguments, since SDL may have limited the size.
  ReportClientSize(GetClientWidth(), GetClientHeight(), true);
  int windowX = 0, windowY = 0;
  GetPosition(windowX, windowY);
  SendMessage(this, MessageKind::Move, 0,
              MakeLong(static_cast<std::uint32_t>(windowX),
                       static_cast<std::uint32_t>(windowY + GetMenuBarHeight())));
}

void Window::GetPosition(int& x, int& y) const {
  SDL_GetWindowPosition(GetSdlWindow(), &x, &y);
}

int Window::GetWidth() const {
  int width = 0, height = 0;
  SDL_GetWindowSize(GetSdlWindow(), &width, &height);
  return width;
}

int Window::GetHeight() const {
  int width = 0, height = 0;
  SDL_GetWindowSize(GetSdlWindow(), &width, &height);
  return height;
}

int Window::GetClientWidth() const {
  return GetWidth();
}

int Window::GetClientHeight() const {
  int height = GetHeight() - GetMenuBarHeight();
  // A window shorter than its menu bar has an empty client area, not a negative one.
  return height > 0 ? height : 0;
}

int Window::GetMenuBarHeight() const {
  return m_Menu ? kMenuBarHeight : 0;
}

bool Window::IsMinimised() const {
  return (SDL_GetWindowFlags(GetSdlWindow()) & SDL_WINDOW_MINIMIZED) != 0;
}

void Window::ReportClientSize(int width, int height, bool sendNow) {
  if (width == m_ReportedWidth && height == m_ReportedHeight) return;
  // Stored before the message goes out, so a handler that leads back here with the same size stops
  // at the check above.
  m_ReportedWidth = width;
  m_ReportedHeight = height;
  std::intptr_t size =
      MakeLong(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
  if (sendNow) {
    SendMessage(this, MessageKind::Size, 0, size);
  } else {
    PostMessage(this, MessageKind::Size, 0, size);
  }
}

bool Window::MakeGLContextCurrent() {
  return m_Surface->MakeCurrent();
}

// The caller has already drawn the frame into the back buffer. With no overlay to draw, nothing
// here makes the context current, so the caller must have done that for the swap to work.
void Window::Present() {
  const bool panelShown = m_InfoPanel != nullptr && m_InfoPanel->visible;
  const bool noticeShown = !m_Notice.empty() && SDL_GetTicks64() < m_NoticeEndMs;
  if (m_Menu || panelShown || noticeShown) {
    m_Surface->BeginFrame();
    const float clientTop = static_cast<float>(GetMenuBarHeight());
    const float clientWidth = static_cast<float>(GetClientWidth());
    if (m_Menu) DrawMenuBar(*m_Menu, this);
    if (panelShown) DrawInfoPanel(*m_InfoPanel, clientTop, clientWidth);
    // Drawn last, so the notice lies over the panel where they overlap.
    if (noticeShown) DrawNotice(m_Notice, clientTop, clientWidth);
    m_Surface->EndFrame();
  }
  SDL_GL_SwapWindow(GetSdlWindow());
}

bool Window::EnterFullScreen(int width, int height, int bitDepth) {
  // SDL would quietly take the nearest mode; a mode the display lacks is a failure here.
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(GetSdlWindow());
  if (display < 0 || !FindDisplayMode(display, width, height, bitDepth, mode)) return false;
  return SwitchToMode(GetSdlWindow(), display, mode);
}

// modeWidth and modeHeight are written only on success and may exceed the size asked for.
bool Window::EnterNearestFullScreen(int width, int height, int bitDepth, int& modeWidth,
                                    int& modeHeight) {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(GetSdlWindow());
  if (display < 0 || !FindNearestDisplayMode(display, width, height, bitDepth, mode)) {
    return false;
  }
  if (!SwitchToMode(GetSdlWindow(), display, mode)) return false;
  modeWidth = mode.w;
  modeHeight = mode.h;
  return true;
}

void Window::LeaveFullScreen() {
  if ((SDL_GetWindowFlags(GetSdlWindow()) & SDL_WINDOW_FULLSCREEN) != 0) {
    SDL_SetWindowFullscreen(GetSdlWindow(), 0);
  }
}

// Relative mode hides the cursor and reports bare movement. It belongs to SDL as a whole, not to
// one window, so releasing it here ends it whichever window asked for it.
bool Window::SetPointerHeld(bool held) {
  if (held == IsPointerHeld()) return true;
  return SDL_SetRelativeMouseMode(held ? SDL_TRUE : SDL_FALSE) == 0;
}

bool Window::IsPointerHeld() const {
  return SDL_GetRelativeMouseMode() == SDL_TRUE;
}

bool Window::IsPointerInClientArea() const {
  // SDL gives the mouse position relative to the window with mouse focus, so y means something
  // here only once that is known to be this window.
  if (SDL_GetMouseFocus() != GetSdlWindow()) return false;
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  return y >= GetMenuBarHeight();
}

// Has the effect of picking the item by hand. An id the menu lacks, or a window without a menu,
// posts nothing and returns false.
bool Window::ChooseMenuItem(int id) {
  if (!m_Menu || !m_Menu->HasItem(id)) return false;
  PostMessage(this, MessageKind::Command, static_cast<std::uintptr_t>(id), 0);
  return true;
}

SDL_Window* Window::GetSdlWindow() const {
  return m_Surface->GetSdlWindow();
}

unsigned int Window::GetId() const {
  return m_Surface->GetId();
}

// Needs a current context. A non-null result does not prove support on every platform, so the GL
// version or extension must be checked as well.
void* GetGLProcAddress(const char* name) {
  return SDL_GL_GetProcAddress(name);
}

// A context can be current in only one thread at a time, so the calling thread must let go before
// another can take it.
void ClearCurrentGLContext() {
  SDL_GL_MakeCurrent(nullptr, nullptr);
}

}  // namespace platform
