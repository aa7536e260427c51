/*
 * Holds and releases the main window's pointer, looking the window up afresh on each call so that
 * a missing one simply means nothing is held.
 */
#include "demo/PointerHold.h"

#include "platform/Window.h"
#include "render/GraphicsSubsystem.h"
#include "render/MainWindow.h"

namespace {

platform::Window* MainWindowHandle() {
  if (!g_Graphics || !g_Graphics->m_Window) return nullptr;
  return g_Graphics->m_Window->m_Handle;
}

}  // namespace

bool IsPointerHeld() {
  platform::Window* window = MainWindowHandle();
  return window != nullptr && window->IsPointerHeld();
}

void HoldPointerOnClick(bool leftWasHeld, bool leftHeld) {
  platform::Window* window = MainWindowHandle();
  // Only the moment of pressing counts: a button already down in the frame before takes nothing.
  if (window == nullptr || leftWasHeld || !leftHeld || !window->IsPointerInClientArea()) return;
  window->SetPointerHeld(true);
}

void ReleasePointer() {
  if (platform::Window* window = MainWindowHandle()) window->SetPointerHeld(false);
}
