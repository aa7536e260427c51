/*
 * Formats into a 256-byte stack buffer and returns a copy, cutting longer results.
 */
#include "kernel/FormattedText.h"

#include <cstdarg>
#include <cstdio>

std::string FormattedText(const char* format, ...) {
  char text[256];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  return text;
}
