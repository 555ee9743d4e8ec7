// Runs one test case on a machine that holds the program: the case's
// switches, breakpoints, target and step limit, and its switch timeline
// applied between slices of the ordinary run loop, so a case ends exactly
// where korvel-cli run and the simulator's Run would end.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "execution/CpuBudget.h"
#include "execution/RunLoop.h"
#include "execution/TestCase.h"
#include "machine/MemoryCollection.h"

namespace korvel {

struct CaseRun {
  RunResult result;       // how the run ended and after how many instructions
  bool timedOut = false;  // the CPU budget ran out first (result.reason is then Stopped)
  std::uint8_t switches = 0;  // the pins of port A at the end
  // The LED byte at the start and each change after it, when recorded; at
  // most one value more than the case expects, so a program that blinks
  // forever costs no memory. portBCut tells that more changes followed.
  std::vector<std::uint8_t> portB;
  bool portBCut = false;
};

class CaseRunner {
 public:
  // Instructions run between two looks at the stop request and the CPU
  // budget (a few milliseconds' worth).
  static constexpr std::uint64_t kSliceSteps = std::uint64_t{1} << 20;

  // budget may be null. With recordPortB (and a port_b expectation in the
  // case) the machine's port-B notification is borrowed for the run and
  // cleared afterwards; without it the notification is left alone.
  static CaseRun Run(MemoryCollection& machine, const TestCase& testCase,
                     const std::atomic<bool>& stopRequested, const CpuBudget* budget, bool recordPortB);
};

}  // namespace korvel
