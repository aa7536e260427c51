/*
 * Folds letter case byte by byte, so names compare whatever their case.
 */
#include "level/LetterCase.h"

#include <cctype>

std::string LowerCase(std::string text) {
  // tolower is undefined for negative values, which a plain char can hold.
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool EndsWithIgnoringCase(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() &&
         LowerCase(text.substr(text.size() - ending.size())) == LowerCase(ending);
}
