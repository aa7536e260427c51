// Any bytes as a shader script; every image found is a real name, never a built-in one.

#include <cstdint>
#include <string>
#include <vector>

#include "level/ShaderScripts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ShaderScripts scripts;
  scripts.Parse(text);
  // Look up a prefix of the text as a shader name: the lookup path runs on any name.
  const auto* images = scripts.ImagesOf(text.substr(0, text.find_first_of(" \t\r\n{")));
  if (images && images->empty()) __builtin_trap();
  for (const std::string& image : images ? *images : std::vector<std::string>()) {
    if (image.empty() || image[0] == '$') __builtin_trap();
  }
  return 0;
}
