/*
 * Writes the input to a file, decodes it as JPEG and checks the result.
 */
#include "fuzz/FuzzInputFile.h"
#include "fuzz/ImageCheck.h"
#include "render/ImageFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckImage(ReadJpeg(WriteFuzzInput(data, size)));
  return 0;
}
