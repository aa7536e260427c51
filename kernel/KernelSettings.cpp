/*
 * Carries the display choices between the kernel and its settings file, whose lines are read back
 * by position, so the order written here must match ReadSettingsFile.
 */
#include "kernel/Kernel.h"
#include "kernel/SettingsFile.h"

namespace {

const char* const kSettingsFile = "settings.ini";

}  // namespace

bool Kernel::LoadSettings() {
  return ReadSettingsFile(kSettingsFile, m_UseDirectX, m_Display);
}

void Kernel::SaveSettings() {
  TextFile file;
  if (!file.Open(kSettingsFile, "wt")) return;
  // The blank before the equals sign keeps the number the third word, the one the reader takes.
  file.WriteLine("DirectX   =\t%d", m_UseDirectX);
  file.WriteLine("Windowed  =\t%d", m_Display.m_Windowed ? 1 : 0);
  file.WriteLine("Width     =\t%d", m_Display.m_Width);
  file.WriteLine("Height    =\t%d", m_Display.m_Height);
  file.WriteLine("BitDepth  =\t%d", m_Display.m_BitDepth);
}
