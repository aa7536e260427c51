#pragma once

#include <map>
#include <vector>

namespace platform {

// A menu as data, the way a resource script describes it: a bar of popups whose items are
// commands or nested popups.
struct MenuItemDescription {
  const char* text;
  int id;                                  // command identifier; 0 for a popup
  std::vector<MenuItemDescription> items;  // a popup's items
};

struct MenuDescription {
  std::vector<MenuItemDescription> popups;
};

// A window's menu: its description and the check mark of every command identifier (also of
// identifiers without an item, which keep their mark for when one is shown).
class Menu {
 public:
  explicit Menu(const MenuDescription& description) : m_Description(description) {}

  void CheckItem(int id, bool checked) { m_Checked[id] = checked; }
  bool IsItemChecked(int id) const;
  // Whether some item of the menu has this identifier.
  bool HasItem(int id) const;
  const MenuDescription& GetDescription() const { return m_Description; }
  // Whether one of its popups was open when the menu was last drawn (an Escape that closed it
  // counts: that Escape belonged to the menu).
  bool IsOpen() const { return m_Open; }
  void SetOpen(bool open) { m_Open = open; }

 private:
  const MenuDescription& m_Description;
  std::map<int, bool> m_Checked;
  bool m_Open = false;
};

}  // namespace platform
