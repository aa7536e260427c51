#include "kernel/SettingsFile.h"

#include <climits>
#include <cstdlib>

#include "kernel/TextFile.h"
#include "kernel/Words.h"

namespace {

// The value of a settings line: its third word read the way atoi reads (optional sign, leading
// digits, 0 when there are none), clamped to the int range; 0 when the line has fewer words.
int ValueOfLine(std::FILE* stream) {
  ReadWordLine(stream);
  if (g_Words.size() < 3) return 0;
  long value = std::strtol(g_Words[2].c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

bool ReadSettingsFile(const char* fileName, int& useDirectX, DisplaySettings& display) {
  TextFile file;
  if (!file.Open(fileName, "rt")) return false;
  useDirectX = ValueOfLine(file.GetStream());
  display.m_Windowed = ValueOfLine(file.GetStream()) == 1;
  display.m_Width = ValueOfLine(file.GetStream());
  display.m_Height = ValueOfLine(file.GetStream());
  display.m_BitDepth = ValueOfLine(file.GetStream());
  return true;
}
