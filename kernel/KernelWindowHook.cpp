/*
 * Watches activation on its way to the application's window procedure, whose result is returned
 * unchanged.
 */
#include "kernel/KernelWindowHook.h"

#include "kernel/ApplicationWindowProcedure.h"
#include "kernel/Kernel.h"

// Until another procedure is assigned, messages get the platform's default handling.
platform::WindowProc g_ApplicationWindowProcedure = platform::DefaultWindowProcedure;

std::intptr_t KernelWindowHook(platform::Window* window, platform::MessageKind kind,
                               std::uintptr_t first, std::intptr_t second) {
  // Without a kernel the activation is not recorded, but the message is still forwarded below.
  if (kind == platform::MessageKind::Activate && g_Kernel != nullptr) {
    if (first == platform::kActive || first == platform::kClickActive) {
      g_Kernel->m_Active = true;
    } else if (first == platform::kInactive) {
      g_Kernel->m_Active = false;
    }
  }
  return g_ApplicationWindowProcedure(window, kind, first, second);
}
