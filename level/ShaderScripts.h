#pragma once

#include <map>
#include <string>
#include <vector>

// The images that a game's shader scripts (scripts/*.shader) give their shaders: for each shader,
// the images of its stages in order (one per stage that names one), lightmaps and the built-in
// "$" images passed over. Scripts come from outside: any text is read without fault, and what
// cannot be understood is passed over.
class ShaderScripts {
 public:
  // Adds the shaders of one script; a shader already known keeps its first definition.
  void Parse(const std::string& text);
  // The stage images of a shader (names compare in any letter case), or null for a shader that
  // is not defined or names no image.
  const std::vector<std::string>* ImagesOf(const std::string& shader) const;
  std::size_t Count() const { return m_Images.size(); }

 private:
  std::map<std::string, std::vector<std::string>> m_Images;  // by lower-case shader name
};
