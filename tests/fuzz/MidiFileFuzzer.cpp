// The check every music file passes before the synthesiser is given it.

#include <cmath>
#include <cstdlib>

#include "sound/MidiFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  MidiFileInfo info;
  if (ReadMidiFileInfo(bytes, info) && !std::isfinite(info.lengthSeconds)) std::abort();
  return 0;
}
