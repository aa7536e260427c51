#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Messages.h"

struct SDL_Window;

namespace platform {

class EventTarget;
struct InfoPanel;
class Menu;
class Surface;
struct MenuDescription;

enum class WindowStyle {
  Overlapped,  // caption, frame, resizable
  Popup        // no frame
};

// What windows of one class share. The background is black.
struct WindowClass {
  std::string name;
  WindowProc procedure = nullptr;
  // The icon's image file (read relative to the working directory when a window is made), empty
  // for none. The class keeps the file's name itself, as a registered class outlives the module
  // it was registered from.
  std::string iconFile;
};

// False (and nothing changes) when a class of this name is registered already.
bool RegisterWindowClass(const WindowClass& windowClass);

// The size of the desktop's work area (the client area of a maximised window).
void GetWorkAreaSize(int& width, int& height);

// A top-level window: an SDL window with an OpenGL compatibility context (double-buffered RGBA
// with depth) and, when it has a menu, a menu bar drawn by Dear ImGui along its top edge. The
// client area is the rest: the bottom GetClientWidth() x GetClientHeight() pixels, which OpenGL
// addresses with the viewport (0, 0, client width, client height).
class Window {
 public:
  // Creates and shows a window of a registered class (null for an unknown class) with its outer
  // size w x h at (x, y) on the screen. The procedure receives Size and Move before this
  // returns.
  static Window* Create(const std::string& className, const std::string& title, WindowStyle style,
                        int x, int y, int width, int height, const MenuDescription* menu);
  // How much taller than its client area a window is (the window manager's frame lies outside
  // the SDL window, so only the menu bar adds).
  static int GetFrameHeight(bool hasMenu);

  // Sends Destroy, drops the window's queued messages and closes it.
  void Destroy();

  void SetTitle(const std::string& title);
  // Gives the window the frame of another style (size and position stay).
  void SetStyle(WindowStyle style);
  // Shows a short note in a box under the menu bar, drawn at each Present for this many
  // milliseconds (or until the next note).
  void ShowNotice(const std::string& text, std::uint64_t durationMs);
  std::string GetTitle() const;
  // Moves and sizes the window (outer size); sends Size if the size changed and Move.
  void SetPosition(int x, int y, int width, int height);
  void GetPosition(int& x, int& y) const;
  int GetWidth() const;
  int GetHeight() const;
  int GetClientWidth() const;
  int GetClientHeight() const;
  int GetMenuBarHeight() const;
  bool IsMinimised() const;

  Menu* GetMenu() { return m_Menu.get(); }
  WindowProc GetProcedure() const { return m_Procedure; }

  // The rendering context is the window's own; false when it cannot be made current.
  bool MakeGLContextCurrent();
  // Draws the menu bar and the information panel over the frame and shows the frame (buffer
  // swap).
  void Present();
  // The panel drawn at each Present, owned by the caller (null for none).
  void SetInfoPanel(const InfoPanel* panel) { m_InfoPanel = panel; }

  // Full screen in a display mode of exactly this size; false when the display has none or the
  // change fails.
  bool EnterFullScreen(int width, int height, int bitDepth);
  // Full screen in the display's smallest mode that holds width x height, its size returned;
  // false when no mode is that large or the change fails.
  bool EnterNearestFullScreen(int width, int height, int bitDepth, int& modeWidth, int& modeHeight);
  // Back to the desktop's own display mode (harmless when not full screen).
  void LeaveFullScreen();

  // While held, the pointer is hidden and kept to the window and only its motion counts, as a
  // first-person view wants; false when the display cannot hold it. Released when the window
  // is destroyed.
  bool SetPointerHeld(bool held);
  bool IsPointerHeld() const;
  // True while the pointer is over the client area (not over the menu bar or another window).
  bool IsPointerInClientArea() const;

  // Acts as a user's choice of a menu item: posts its command (false for an unknown item).
  bool ChooseMenuItem(int id);

  SDL_Window* GetSdlWindow() const;
  unsigned int GetId() const;

 private:
  Window() = default;
  ~Window();

  // Tells the procedure the client size unless it knows it already.
  void ReportClientSize(int width, int height, bool sendNow);

  std::unique_ptr<Surface> m_Surface;
  std::unique_ptr<EventTarget> m_Events;
  std::unique_ptr<Menu> m_Menu;
  const InfoPanel* m_InfoPanel = nullptr;
  std::string m_Notice;
  std::uint64_t m_NoticeEndMs = 0;
  WindowProc m_Procedure = nullptr;
  int m_ReportedWidth = -1;
  int m_ReportedHeight = -1;
  friend class WindowEvents;
};

// Looks up a function of the current OpenGL context ("glActiveTextureARB", ...); null if absent.
void* GetGLProcAddress(const char* name);
// Leaves no OpenGL context current.
void ClearCurrentGLContext();

}  // namespace platform
