// libFuzzer target: arbitrary register and memory images run for a bounded
// number of steps.
#include <cstdlib>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!korvel::fuzz::RunImage(data, size)) std::abort();
  return 0;
}
