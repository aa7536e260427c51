/*
 * Finds an entity's values by a linear search over its parallel key and value lists and converts
 * the text to numbers.
 */
#include "level/Entity.h"

#include <cstdlib>

#include "kernel/Words.h"

const std::string* Entity::FindValue(const std::string& key) const {
  for (std::size_t i = 0; i < m_Keys.size(); ++i) {
    if (m_Keys[i] == key) return &m_Values[i];
  }
  return nullptr;
}

bool Entity::GetVector(const std::string& key, Vector3& vector) const {
  const std::string* value = FindValue(key);
  if (!value) return false;
  SplitWords(value->c_str());
  if (g_Words.size() != 3) return false;
  auto number = [](const std::string& word) {
    return static_cast<float>(std::strtod(word.c_str(), nullptr));
  };
  // The second and third numbers swap places: "1 2 3" gives (1, 3, 2).
  vector = Vector3(number(g_Words[0]), number(g_Words[2]), number(g_Words[1]));
  return true;
}

bool Entity::GetModel(int& model) const {
  const std::string* value = FindValue("model");
  if (!value) return false;
  // An empty value has no character to skip, so it counts as 0 rather than being read past its
  // terminator.
  const long number = value->empty() ? 0 : std::strtol(value->c_str() + 1, nullptr, 10);
  // A number outside the int range becomes -1, and the call still succeeds.
  model = number < 0 || number > 0x7FFFFFFF ? -1 : static_cast<int>(number);
  return true;
}
