#pragma once

#include <map>
#include <string>

namespace platform {

struct MenuDescription;
struct DialogDescription;

// The program's resources by identifier, as a module instance carries them: menus, dialogs and
// icons (an icon is an image file read relative to the working directory).
class ResourceModule {
 public:
  void AddMenu(int id, const MenuDescription& menu) { m_Menus[id] = &menu; }
  void AddDialog(int id, const DialogDescription& dialog) { m_Dialogs[id] = &dialog; }
  void AddIcon(int id, const std::string& imageFile) { m_Icons[id] = imageFile; }

  // Null (or empty) when there is no such resource.
  const MenuDescription* FindMenu(int id) const;
  const DialogDescription* FindDialog(int id) const;
  std::string FindIcon(int id) const;

 private:
  std::map<int, const MenuDescription*> m_Menus;
  std::map<int, const DialogDescription*> m_Dialogs;
  std::map<int, std::string> m_Icons;
};

}  // namespace platform
