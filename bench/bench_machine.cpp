// Instruction throughput of the machine on a small hand-encoded loop of
// loads, adds, stores and a decrement-and-branch.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "execution/RunLoop.h"
#include "machine/MemoryCollection.h"

namespace {

using korvel::MemoryCollection;

constexpr std::uint16_t kStart = 0x0100;

// $0100 LDA A,<$0200>     ; a counter in memory
// $0104 ADD A,#$01
// $0107 STA A,<$0200>
// $010B LDA B,<SK+0>      ; an indexed load
// $010E ADD AB,CD         ; a 16-bit register add
// $0110 CMP B,#$10
// $0113 DBNZ C,$0100      ; 256 rounds
// $0116 BRA $0100
const std::vector<std::uint8_t> kLoop = {
    0x00, 0x20, 0x02, 0x00,  //
    0x03, 0x00, 0x01,        //
    0x01, 0x20, 0x02, 0x00,  //
    0x00, 0x61, 0x00,        //
    0x63, 0x02,              //
    0x1C, 0x01, 0x10,        //
    0xC6, 0x42, 0xEA,        //
    0x80, 0xE8,              //
};

void Load(MemoryCollection& machine) {
  for (std::size_t i = 0; i < kLoop.size(); ++i)
    machine.WriteMemory(kLoop[i], static_cast<std::uint16_t>(kStart + i), 1, true);
  machine.SetRegister(kStart, korvel::RegPS);
  machine.SetRegister(0x7FFF, korvel::RegYG);
  machine.SetRegister(0x0300, korvel::RegSK);
}

void BM_ExecuteInstruction(benchmark::State& state) {
  MemoryCollection machine;
  Load(machine);
  constexpr int kBatch = 1000;
  std::int64_t executed = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(machine.ExecuteInstruction());
    executed += kBatch;
  }
  if (machine.GetRegister(korvel::RegPS) < kStart ||
      machine.GetRegister(korvel::RegPS) >= kStart + kLoop.size())
    state.SkipWithError("the loop left its path");
  state.counters["instructions"] =
      benchmark::Counter(static_cast<double>(executed), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExecuteInstruction);

// The same loop through the run loop korvel-cli and the execution thread use,
// with one breakpoint that is never reached.
void BM_RunMachine(benchmark::State& state) {
  MemoryCollection machine;
  Load(machine);
  const std::vector<korvel::Breakpoint> breakpoints = {
      korvel::Breakpoint(korvel::Operand(0x4000))};
  std::atomic<bool> stop{false};
  constexpr std::uint64_t kBatch = 100000;
  std::int64_t executed = 0;
  for (auto _ : state) {
    const korvel::RunResult result = korvel::RunMachine(machine, breakpoints, nullptr, stop, kBatch);
    executed += static_cast<std::int64_t>(result.steps);
    if (result.reason != korvel::StopReason::Limit) {
      state.SkipWithError("the loop left its path");
      break;
    }
  }
  state.counters["instructions"] =
      benchmark::Counter(static_cast<double>(executed), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunMachine);

}  // namespace

BENCHMARK_MAIN();
