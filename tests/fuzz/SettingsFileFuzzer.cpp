// settings.ini as a user (or anything else) may have left it.

#include "fuzz/FuzzInputFile.h"
#include "kernel/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int useDirectX = 0;
  DisplaySettings display;
  if (!ReadSettingsFile(WriteFuzzInput(data, size).c_str(), useDirectX, display)) std::abort();
  return 0;
}
