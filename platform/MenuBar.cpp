#include "platform/MenuBar.h"

#include <imgui.h>

#include <cstddef>
#include <vector>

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

// While a popup is open, Dear ImGui opens another title's popup as soon as the pointer passes
// over that title, and a click on an open title closes the menu. A user who moves to another
// title and clicks it to switch menus would so close the menu; on the desktop that click switches
// to the title's popup. So a click on a title whose popup opened under the passing pointer only
// confirms it, and a click on a title opened by clicking closes the menu as before.
struct OpenTitle {
  int index = -1;  // the title whose popup is open, -1 for none
  bool byClick = false;
};
OpenTitle g_OpenTitle;

struct TitleRect {
  ImVec2 min, max;
  bool Contains(const ImVec2& p) const {
    return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y;
  }
};
std::vector<TitleRect> g_TitleRects;  // where each title was drawn on the bar last frame

bool LeftClicked() {
  return ImGui::GetIO().MouseClicked[0];
}

// Takes the click off a title whose popup the passing pointer opened, before the bar sees it.
// The menu's own open flag keeps a bar drawn for another window out of it.
void ConfirmTitleOpenedInPassing(const Menu& menu) {
  const int open = g_OpenTitle.index;
  if (!menu.IsOpen() || open < 0 || g_OpenTitle.byClick || !LeftClicked()) return;
  if (open >= static_cast<int>(g_TitleRects.size())) return;
  if (!g_TitleRects[open].Contains(ImGui::GetIO().MousePos)) return;
  ImGui::GetIO().MouseClicked[0] = false;
  g_OpenTitle.byClick = true;
}

void DrawItems(const std::vector<MenuItemDescription>& items, Window* window, Menu& menu) {
  for (const MenuItemDescription& item : items) {
    if (!item.items.empty()) {
      if (ImGui::BeginMenu(item.text)) {
        DrawItems(item.items, window, menu);
        ImGui::EndMenu();
      }
    } else if (ImGui::MenuItem(item.text, nullptr, menu.IsItemChecked(item.id))) {
      PostMessage(window, MessageKind::Command, static_cast<std::uintptr_t>(item.id), 0);
    }
  }
}

// One title of the bar with its popup; true while the popup is open.
bool DrawTitle(const MenuItemDescription& title, Window* window, Menu& menu, bool escapePressed) {
  bool open = false;
  if (ImGui::BeginMenu(title.text)) {
    open = true;
    // Escape closes an open menu, as on every desktop.
    if (escapePressed) ImGui::CloseCurrentPopup();
    DrawItems(title.items, window, menu);
    ImGui::EndMenu();
  }
  return open;
}

}  // namespace

void DrawMenuBar(Menu& menu, Window* window) {
  ConfirmTitleOpenedInPassing(menu);
  if (!ImGui::BeginMainMenuBar()) return;
  const bool escapePressed = EscapePressed();
  const std::vector<MenuItemDescription>& titles = menu.GetDescription().popups;
  g_TitleRects.assign(titles.size(), TitleRect());
  int openIndex = -1;
  for (std::size_t i = 0; i < titles.size(); ++i) {
    if (DrawTitle(titles[i], window, menu, escapePressed)) openIndex = static_cast<int>(i);
    // After its popup has ended, the last item is the title itself again.
    g_TitleRects[i] = {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()};
  }
  ImGui::EndMainMenuBar();
  if (openIndex != g_OpenTitle.index) g_OpenTitle = {openIndex, openIndex >= 0 && LeftClicked()};
  menu.SetOpen(openIndex >= 0);
}

}  // namespace platform
