// The application's start-up, frame loop and shutdown as far as the engine below them exists:
// the renderer with the main window and its menu, one message per frame, Escape, Exit and
// closing the window.

#include <memory>

#include "kernel/ApplicationWindowProcedure.h"
#include "kernel/Kernel.h"
#include "platform/Keyboard.h"
#include "platform/Window.h"
#include "render/MainWindow.h"
#include "render/opengl/OpenGLGraphics.h"

namespace {

constexpr int kExitCommand = 40008;

std::unique_ptr<GraphicsSubsystem> g_Renderer;

void OnMenuCommand(int command) {
  if (command == kExitCommand) g_Running = false;
}

}  // namespace

std::intptr_t WindowProcedure(platform::Window* window, platform::MessageKind kind,
                              std::uintptr_t first, std::intptr_t second) {
  if (kind == platform::MessageKind::Command) {
    OnMenuCommand(static_cast<int>(platform::LowWord(first)));
  }
  return platform::DefaultWindowProcedure(window, kind, first, second);
}

void Kernel::StartSubsystems() {
  g_ApplicationWindowProcedure = WindowProcedure;
  g_Renderer = std::make_unique<OpenGLGraphics>();
  g_Renderer->CreateMainWindow(m_Display);
  g_Renderer->SetDisplayMode(m_Display);
}

void Kernel::Run() {
  g_Renderer->m_Window->m_Handle->SetTitle("Pellix Physics Demos");
  FrameTimer frameLimiter;
  frameLimiter.SetRate(60);
  if (PumpMessages()) return;
  for (;;) {
    if (frameLimiter.IsFrameDue()) {
      g_Renderer->Clear();
      g_Renderer->Present();
    }
    if (platform::IsKeyHeld(platform::Key::Escape) && m_Active) break;
    if (PumpMessages()) break;
  }
}

void Kernel::StopSubsystems() {
  g_Renderer.reset();
}
