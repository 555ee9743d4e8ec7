// A seeded pseudo-random start state: a program that reads memory or a
// register before it writes it shows itself, because the value is no longer
// always zero. The same seed gives the same state everywhere (the grader,
// korvel-cli run, the windows and the page), so a failed run can be
// reproduced from its seed alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "isa/MemoryMap.h"
#include "machine/MemoryCollection.h"

namespace korvel {

class RandomStart {
 public:
  // Gives RAM, the vector RAM, A, B, C, D, SK and the flags E Y N S T values
  // drawn from seed, except the addresses in program (the bytes the program
  // was loaded into). PS, YG, the K flag and the PIA keep their values, as
  // the board's reset leaves them. The value drawn for an address depends on
  // the seed alone, not on which addresses the program holds.
  static void Fill(MemoryCollection& machine, std::uint64_t seed, const std::vector<isa::AddressRange>& program);

  // The seed of one run of one case when a suite is graded from base: short
  // (32 bits) so that a student can type it, and different for every case
  // and run.
  static std::uint64_t RunSeed(std::uint64_t base, std::size_t caseIndex, std::uint32_t run);

  // A base seed that differs from one call to the next (from the clock).
  static std::uint64_t SeedFromClock();

  // The generator: splitmix64, written out rather than taken from <random>
  // so that no standard library's choices change the sequence.
  static std::uint64_t Next(std::uint64_t& state);
};

}  // namespace korvel
