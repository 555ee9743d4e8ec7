// libFuzzer target: arbitrary bytes as a test suite (TOML) file.
#include <cstdlib>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!korvel::fuzz::ReadSuite(data, size)) std::abort();
  return 0;
}
