#pragma once

// Platform internals: an SDL window with its own OpenGL context and its own Dear ImGui context,
// shared by main windows (menu bar) and dialogs.

#include <SDL.h>

#include <deque>
#include <memory>
#include <string>

struct ImGuiContext;

namespace platform {

class Surface {
 public:
  // Null when SDL cannot make the window or its context. The window starts hidden.
  static std::unique_ptr<Surface> Create(const std::string& title, int x, int y, int width,
                                         int height, Uint32 styleFlags);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  SDL_Window* GetSdlWindow() const { return m_Window; }
  unsigned int GetId() const { return SDL_GetWindowID(m_Window); }
  bool MakeCurrent();
  // Shows the window and gives it the keyboard focus, as a new window gets on a desktop.
  void ShowAndFocus();

  // Mouse events for the user interface drawn on this window; a press and its release reach the
  // interface in different frames so that quick clicks are seen.
  void TakeMouseEvent(const SDL_Event& event);

  // One user-interface frame: BeginFrame makes the GL and ImGui contexts current and starts the
  // frame; EndFrame draws it over whatever the frame holds, leaving the GL state as it was.
  void BeginFrame();
  void EndFrame();

 private:
  Surface() = default;
  void ApplyNextMouseEvent();

  SDL_Window* m_Window = nullptr;
  SDL_GLContext m_Context = nullptr;
  ImGuiContext* m_Gui = nullptr;
  std::deque<SDL_Event> m_MouseEvents;
  bool m_MouseInside = false;
  int m_MouseX = 0;
  int m_MouseY = 0;
  bool m_Buttons[3] = {};
  Uint64 m_LastFrameCounter = 0;
};

// Keeps the current OpenGL context across a block that draws into another window.
class GLContextKeeper {
 public:
  GLContextKeeper() : m_Window(SDL_GL_GetCurrentWindow()), m_Context(SDL_GL_GetCurrentContext()) {}
  ~GLContextKeeper() {
    if (m_Context != nullptr) SDL_GL_MakeCurrent(m_Window, m_Context);
  }
  GLContextKeeper(const GLContextKeeper&) = delete;
  GLContextKeeper& operator=(const GLContextKeeper&) = delete;

 private:
  SDL_Window* m_Window;
  SDL_GLContext m_Context;
};

}  // namespace platform
