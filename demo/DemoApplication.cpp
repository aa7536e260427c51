// The application's start-up, frame loop and shutdown as far as the engine below them exists:
// the main window with its menu, one message per frame, Escape, Exit and closing the window.

#include <memory>

#include "kernel/ApplicationWindowProcedure.h"
#include "kernel/Kernel.h"
#include "platform/Keyboard.h"
#include "platform/Window.h"
#include "render/GraphicsWindowProcedure.h"
#include "render/MainWindow.h"

namespace {

constexpr int kExitCommand = 40008;

std::unique_ptr<MainWindow> g_MainWindow;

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
  g_MainWindow = std::make_unique<MainWindow>(GraphicsWindowProcedure);
  g_MainWindow->Create(
      m_Display.m_Width, m_Display.m_Height,
      m_Display.m_Windowed ? platform::WindowStyle::Overlapped : platform::WindowStyle::Popup,
      "Halvern 3d Engine");
}

void Kernel::Run() {
  platform::Window* window = g_MainWindow->m_Handle;
  window->SetTitle("Pellix Physics Demos");
  FrameTimer frameLimiter;
  frameLimiter.SetRate(60);
  if (PumpMessages()) return;
  for (;;) {
    if (frameLimiter.IsFrameDue()) window->Present();
    if (platform::IsKeyHeld(platform::Key::Escape) && m_Active) break;
    if (PumpMessages()) break;
  }
}

void Kernel::StopSubsystems() {
  g_MainWindow.reset();
}
