#include <cerrno>
#include <climits>
#include <cstdlib>

#include "kernel/Kernel.h"

namespace {

const char* const kSettingsFile = "settings.ini";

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

bool Kernel::LoadSettings() {
  TextFile file;
  if (!file.Open(kSettingsFile, "rt")) return false;
  m_UseDirectX = ValueOfLine(file.GetStream());
  m_Display.m_Windowed = ValueOfLine(file.GetStream()) == 1;
  m_Display.m_Width = ValueOfLine(file.GetStream());
  m_Display.m_Height = ValueOfLine(file.GetStream());
  m_Display.m_BitDepth = ValueOfLine(file.GetStream());
  return true;
}

void Kernel::SaveSettings() {
  TextFile file;
  if (!file.Open(kSettingsFile, "wt")) return;
  file.WriteLine("DirectX   =\t%d", m_UseDirectX);
  file.WriteLine("Windowed  =\t%d", m_Display.m_Windowed ? 1 : 0);
  file.WriteLine("Width     =\t%d", m_Display.m_Width);
  file.WriteLine("Height    =\t%d", m_Display.m_Height);
  file.WriteLine("BitDepth  =\t%d", m_Display.m_BitDepth);
}
