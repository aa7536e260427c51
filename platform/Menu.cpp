/*
 * Answers queries about a menu's check marks and its command identifiers, searching nested popups
 * recursively.
 */
#include "platform/Menu.h"

namespace platform {

namespace {

bool ContainsItem(const std::vector<MenuItemDescription>& items, int id) {
  for (const MenuItemDescription& item : items) {
    // Only entries without children are compared, so a popup's own id never matches.
    if (item.items.empty() ? item.id == id : ContainsItem(item.items, id)) return true;
  }
  return false;
}

}  // namespace

bool Menu::IsItemChecked(int id) const {
  auto found = m_Checked.find(id);
  return found != m_Checked.end() && found->second;
}

bool Menu::HasItem(int id) const {
  return ContainsItem(m_Description.popups, id);
}

}  // namespace platform
