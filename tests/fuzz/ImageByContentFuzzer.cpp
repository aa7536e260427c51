// Any file handed to the texture loader: the kind is recognised from the content, then decoded.

#include "fuzz/FuzzInputFile.h"
#include "fuzz/ImageCheck.h"
#include "render/ImageFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckImage(LoadImage(WriteFuzzInput(data, size)));
  return 0;
}
