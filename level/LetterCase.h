#pragma once

#include <string>

// Game files name one another in any letter case.
std::string LowerCase(std::string text);
bool EndsWithIgnoringCase(const std::string& text, const std::string& ending);
