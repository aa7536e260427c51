// libFuzzer target: any bytes as a text file for the tokenizer, with and without operators.

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "level/Tokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "pellix-tokenizer-fuzz.txt";
  if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
    std::fwrite(data, 1, size, out);
    std::fclose(out);
  }
  for (bool withOperators : {false, true}) {
    Tokenizer tokenizer;
    tokenizer.Init(withOperators);
    tokenizer.m_BlockComments = withOperators;
    tokenizer.m_EmitLineEnds = !withOperators;
    TokenList tokens;
    tokenizer.ParseFile(file.c_str(), &tokens);
  }
  return 0;
}
