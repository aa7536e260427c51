#include "platform/MenuBar.h"

#include <imgui.h>

#include "platform/Menu.h"
#include "platform/Window.h"

namespace platform {

namespace {

void DrawItems(const std::vector<MenuItemDescription>& items, Menu& menu, Window* window) {
  for (const MenuItemDescription& item : items) {
    if (!item.items.empty()) {
      if (ImGui::BeginMenu(item.text)) {
        DrawItems(item.items, menu, window);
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
  DrawItems(menu.GetDescription().popups, menu, window);
  ImGui::EndMainMenuBar();
}

}  // namespace platform
