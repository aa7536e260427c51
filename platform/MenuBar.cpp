#include "platform/MenuBar.h"

#include <imgui.h>

#include "platform/Menu.h"
#include "platform/Window.h"

namespace platform {

namespace {

void DrawItems(const std::vector<MenuItemDescription>& items, Menu& menu, Window* window,
               bool topLevel) {
  for (const MenuItemDescription& item : items) {
    if (!item.items.empty()) {
      if (ImGui::BeginMenu(item.text)) {
        if (topLevel) {
          menu.SetOpen(true);
          // Escape closes an open menu, as on every desktop.
          if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false)) {
            ImGui::CloseCurrentPopup();
          }
        }
        DrawItems(item.items, menu, window, false);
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
  DrawItems(menu.GetDescription().popups, menu, window, true);
  ImGui::EndMainMenuBar();
}

}  // namespace platform
