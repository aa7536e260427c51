#pragma once

#include <string>

// printf formatting into a string of at most 255 characters, for short texts such as log lines
// and panel lines.
std::string FormattedText(const char* format, ...) __attribute__((format(printf, 1, 2)));
