/*
 * Handles the main window's messages: size changes reach the kernel's display settings and the
 * renderer, mouse moves reach the input state, and Close clears g_Running and posts a quit
 * message. Apart from Close and Destroy, messages then go on to KernelWindowHook, whose result is
 * returned. The handlers test the global pointers because messages can arrive while those objects
 * do not exist.
 */
#include "render/GraphicsWindowProcedure.h"

#include "input/InputState.h"
#include "kernel/Kernel.h"
#include "kernel/KernelWindowHook.h"
#include "render/GraphicsSubsystem.h"

namespace {

void OnSize(std::intptr_t second) {
  int width = static_cast<int>(platform::LowWord(second));
  int height = static_cast<int>(platform::HighWord(second));
  if (g_Kernel != nullptr) {
    g_Kernel->m_Display.m_Width = width;
    g_Kernel->m_Display.m_Height = height;
  }
  if (g_Graphics != nullptr) {
    // Stored before the call, so Resize already sees the new size in the members.
    g_Graphics->m_Width = width;
    g_Graphics->m_Height = height;
    g_Graphics->Resize(width, height);
  }
}

// The cursor's y counts from the bottom of the client area.
void OnMouseMove(std::intptr_t second) {
  if (g_InputState == nullptr || g_Kernel == nullptr) return;
  g_InputState->m_MouseX = static_cast<int>(platform::LowWord(second));
  // In a client area 600 high, a reported y of 10 becomes 590.
  g_InputState->m_MouseY =
      g_Kernel->m_Display.m_Height - static_cast<int>(platform::HighWord(second));
}

void OnMove() {
  if (g_Graphics != nullptr && g_Kernel != nullptr) {
    // The size is taken from the kernel's settings, as last stored there, and the message's
    // coordinates are ignored.
    g_Graphics->Resize(g_Kernel->m_Display.m_Width, g_Kernel->m_Display.m_Height);
  }
}

}  // namespace

std::intptr_t GraphicsWindowProcedure(platform::Window* window, platform::MessageKind kind,
                                      std::uintptr_t first, std::intptr_t second) {
  switch (kind) {
    case platform::MessageKind::Size:
      OnSize(second);
      break;
    case platform::MessageKind::Move:
      OnMove();
      break;
    case platform::MessageKind::Close:
      g_Running = false;
      platform::PostQuitMessage(0);
      return 0;
    case platform::MessageKind::Destroy:
      return 0;
    case platform::MessageKind::MouseMove:
      OnMouseMove(second);
      break;
    default:
      break;
  }
  return KernelWindowHook(window, kind, first, second);
}
