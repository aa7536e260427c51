/*
 * Cuts text into words in one shared list, so every split discards the previous result and callers
 * must use their words before the next one.
 */
#include "kernel/Words.h"

#include <cstring>

std::vector<std::string> g_Words;

namespace {

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The line buffer of ReadWordLine: 256 bytes, one of them for the terminator.
constexpr int kLineBufferSize = 256;

}  // namespace

void SplitWords(const char* text) {
  g_Words.clear();
  const char* p = text;
  while (*p != '\0') {
    while (*p != '\0' && IsWhiteSpace(*p)) ++p;
    const char* start = p;
    while (*p != '\0' && !IsWhiteSpace(*p)) ++p;
    // White space at the end of the text leaves an empty run, which is not stored.
    if (p > start) g_Words.emplace_back(start, p);
  }
}

void ReadWordLine(std::FILE* stream) {
  char line[kLineBufferSize];
  int length = 0;
  // An int keeps EOF distinct from every byte value.
  int c;
  while ((c = std::fgetc(stream)) != EOF && c != '\n') {
    if (length < kLineBufferSize - 1) line[length++] = static_cast<char>(c);
  }
  line[length] = '\0';
  SplitWords(line);
}
