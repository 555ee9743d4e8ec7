// The text korvel-cli prints after a run: stop reason, step count, registers,
// flags, LEDs and memory dumps.
#pragma once

#include <string>
#include <vector>

#include "Arguments.h"
#include "execution/RunLoop.h"
#include "machine/MemoryCollection.h"

namespace korvel::cli {

const char* StopName(korvel::StopReason reason);

// The final-state lines, each ending in a line break. Reading the machine here
// has no side effects (PIA reads change nothing).
// stopWord replaces the stop reason's name when given ("back").
std::string FormatRunReport(korvel::MemoryCollection& machine, const korvel::RunResult& result,
                            const std::vector<DumpRequest>& dumps, const char* stopWord = nullptr);

}  // namespace korvel::cli
