// What marking the changed values costs at one stop of the machine: the
// tracker reads the changeable memory and the registers again. An animated
// run calls it after every instruction, up to a thousand times a second, so
// one renewal should stay well under 0.1 ms (a tenth of that budget).

#include <benchmark/benchmark.h>

#include "machine/MemoryCollection.h"
#include "session/ChangeTracker.h"

namespace {

void BM_ChangeTrackerRenew(benchmark::State& state) {
  korvel::MemoryCollection machine;
  korvel::ChangeTracker tracker;
  tracker.Reset(machine);
  std::uint8_t value = 0;
  for (auto _ : state) {
    machine.WriteMemory(value++, 0x0040, 1);  // one byte changes per stop, as after a store
    tracker.Renew(machine);
    benchmark::DoNotOptimize(tracker.ByteChanged(0x0040));
  }
}
BENCHMARK(BM_ChangeTrackerRenew)->Unit(benchmark::kMicrosecond);

void BM_ChangeTrackerReset(benchmark::State& state) {
  korvel::MemoryCollection machine;
  korvel::ChangeTracker tracker;
  for (auto _ : state) tracker.Reset(machine);
}
BENCHMARK(BM_ChangeTrackerReset)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
