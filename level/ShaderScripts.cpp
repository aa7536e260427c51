/*
 * Splits a script into tokens, then walks them once while counting braces to collect one image per
 * stage. Parse stores each shader's list under its lower-case name, and ImagesOf folds its
 * argument the same way before looking it up.
 */
#include "level/ShaderScripts.h"

#include <cctype>
#include <vector>

#include "level/LetterCase.h"

namespace {

// Words, quoted strings and the braces, without comments.
std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto space = [&](std::size_t at) { return std::isspace(static_cast<unsigned char>(text[at])); };
  while (i < n) {
    if (space(i)) {
      ++i;
    } else if (text.compare(i, 2, "//") == 0) {
      while (i < n && text[i] != '\n') ++i;
    } else if (text.compare(i, 2, "/*") == 0) {
      // An unclosed comment runs to the end of the text, as does an unclosed quote below.
      const std::size_t end = text.find("*/", i + 2);
      i = end == std::string::npos ? n : end + 2;
    } else if (text[i] == '{' || text[i] == '}') {
      tokens.emplace_back(1, text[i++]);
    } else if (text[i] == '"') {
      const std::size_t end = text.find('"', i + 1);
      const std::size_t stop = end == std::string::npos ? n : end;
      tokens.push_back(text.substr(i + 1, stop - i - 1));
      i = stop == n ? n : stop + 1;
    } else {
      const std::size_t start = i;
      while (i < n && !space(i) && text[i] != '{' && text[i] != '}' &&
             text.compare(i, 2, "//") != 0) {
        ++i;
      }
      tokens.push_back(text.substr(start, i - start));
    }
  }
  return tokens;
}

}  // namespace

void ShaderScripts::Parse(const std::string& text) {
  const std::vector<std::string> tokens = Tokens(text);
  std::size_t i = 0;
  while (i < tokens.size()) {
    // A shader: its name, then its body in braces with stages in braces of their own.
    const std::string& name = tokens[i++];
    // Skips a single token and tries again from the next, so in "foo bar {" the shader is bar.
    if (name == "{" || name == "}" || i >= tokens.size() || tokens[i] != "{") continue;
    ++i;
    // Depth 1 is the shader's body and depth 2 a stage.
    int depth = 1;
    std::vector<std::string> images;
    std::string image;  // of the stage being read
    while (i < tokens.size() && depth > 0) {
      const std::string& token = tokens[i++];
      if (token == "{") {
        ++depth;
      } else if (token == "}") {
        if (depth == 2 && !image.empty()) images.push_back(image);
        image.clear();
        --depth;
      } else if (depth == 2 && image.empty() && i < tokens.size()) {
        const std::string keyword = LowerCase(token);
        std::size_t at = i;
        // In "animMap 5 a.tga b.tga" this points at a.tga; b.tga is passed over because the stage
        // already has its image.
        if (keyword == "animmap") ++at;  // the frame rate comes first
        // A quoted "" gives an empty token, so emptiness is tested before the first character is
        // read.
        if ((keyword == "map" || keyword == "clampmap" || keyword == "animmap") &&
            at < tokens.size() && !tokens[at].empty() && tokens[at][0] != '$' &&
            tokens[at] != "{" && tokens[at] != "}") {
          image = tokens[at];
        }
      }
    }
    // A shader without images is not stored, so a later definition of it can still count.
    if (!images.empty()) m_Images.emplace(LowerCase(name), std::move(images));
  }
}

// The pointer survives later Parse calls, which only add entries, and a std::map leaves its
// existing ones in place.
const std::vector<std::string>* ShaderScripts::ImagesOf(const std::string& shader) const {
  const auto found = m_Images.find(LowerCase(shader));
  return found == m_Images.end() ? nullptr : &found->second;
}
