#pragma once

#include <string>
#include <vector>

#include "render/Math3D.h"

// One block of a level's entity text: its class name and its other key/value pairs in order.
class Entity {
 public:
  // The value of the first pair with exactly this key, or null.
  const std::string* FindValue(const std::string& key) const;
  // A value of exactly three numbers, given in the file's z-up order and returned y-up; false
  // (and the vector untouched) otherwise.
  bool GetVector(const std::string& key, Vector3& vector) const;
  // The number after the first character of the "model" value ("*12" gives 12).
  bool GetModel(int& model) const;

  std::string m_ClassName;
  std::vector<std::string> m_Keys;
  std::vector<std::string> m_Values;
};
