// Compares the machine after a case's run with what the case expects.
#pragma once

#include <string>
#include <vector>

#include "execution/CaseRunner.h"
#include "execution/GradeResult.h"
#include "execution/TestCase.h"
#include "machine/MemoryCollection.h"

namespace korvel {

// The expectations the run did not meet, in the order stop, registers
// (A B C D SK YG PS DK), flags (K T S N Y E), leds, memory (by address),
// port_b, max_steps_used. Reading the machine has no side effects.
std::vector<Mismatch> CheckCase(MemoryCollection& machine, const CaseExpectations& expect, const CaseRun& run);

// Upper-case hexadecimal with the given number of digits.
std::string HexText(unsigned value, int digits);

// The name a register has in a suite and in the reports (A, SK, DK ...), and
// the number of hexadecimal digits its value is written with.
const char* RegisterName(RegisterId id);
int RegisterDigits(RegisterId id);

// The letter of a DK flag bit (5 K ... 0 E).
char FlagLetter(int bit);

}  // namespace korvel
