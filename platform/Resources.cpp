/*
 * Looks resources up by integer identifier in one map per kind, returning the stored pointer or a
 * copy of the icon path; a lookup never adds an entry.
 */
#include "platform/Resources.h"

namespace platform {

const MenuDescription* ResourceModule::FindMenu(int id) const {
  auto found = m_Menus.find(id);
  return found == m_Menus.end() ? nullptr : found->second;
}

const DialogDescription* ResourceModule::FindDialog(int id) const {
  auto found = m_Dialogs.find(id);
  return found == m_Dialogs.end() ? nullptr : found->second;
}

std::string ResourceModule::FindIcon(int id) const {
  auto found = m_Icons.find(id);
  return found == m_Icons.end() ? std::string() : found->second;
}

}  // namespace platform
