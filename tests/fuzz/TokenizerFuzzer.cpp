// Any bytes as a text file for the tokenizer, with and without operators, comments and line ends.

#include "fuzz/FuzzInputFile.h"
#include "level/Tokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = WriteFuzzInput(data, size);
  for (bool withOperators : {false, true}) {
    Tokenizer tokenizer;
    tokenizer.Init(withOperators);
    tokenizer.m_BlockComments = withOperators;
    tokenizer.m_EmitLineEnds = !withOperators;
    TokenList tokens;
    tokenizer.ParseFile(path.c_str(), &tokens);
  }
  return 0;
}
