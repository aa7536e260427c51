#include "platform/MenuBar.h"

#include <imgui.h>

#include "platform/Keyboard.h"
#include "platform/Menu.h"
#include "platform/Window.h"

namespace platform {

namespace {

// The main window gives Dear ImGui no key events, so Escape is read from the keyboard state: a
// press is the frame in which it becomes held.
bool g_EscapeWasHeld = false;

bool EscapePressed() {
  const bool held = IsKeyHeld(Key::Escape);
  const bool pressed = held && !g_EscapeWasHeld;
  g_EscapeWasHeld = held;
  return pressed;
}

void DrawItems(const std::vector<MenuItemDescription>& items, Menu& menu, Window* window,
               bool topLevel, bool escapePressed) {
  for (const MenuItemDescription& item : items) {
    if (!item.items.empty()) {
      if (ImGui::BeginMenu(item.text)) {
        if (topLevel) {
          menu.SetOpen(true);
          // Escape closes an open menu, as on every desktop.
          if (escapePressed) ImGui::CloseCurrentPopup();
        }
        DrawItems(item.items, menu, window, false, false);
        ImGui::EndMenu();
      }
    } else if (ImGui::MenuItem(item.text, nullptr, menu.IsItemChecked(item.id))) {
      PostMessage(window, MessageKind::Command, static_cast<std::uintptr_t>(item.id), 0);
    }
  }
}

}  // namespace

void DrawMenuBar(Menu& menu, Window* window) {
  if (!ImGui::BeginMainMenuBar()) return;
  menu.SetOpen(false);
  DrawItems(menu.GetDescription().popups, menu, window, true, EscapePressed());
  ImGui::EndMainMenuBar();
}

}  // namespace platform
