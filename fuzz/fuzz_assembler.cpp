// libFuzzer target: arbitrary bytes as a source file.
#include <cstdlib>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!korvel::fuzz::AssembleAndRun(data, size)) std::abort();
  return 0;
}
