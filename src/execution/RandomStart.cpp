/*
 * Draws a machine's start state from one 64-bit generator state that each draw advances. Fill
 * spends the first draw on registers and flags and the later ones on memory, so changing the order
 * of the draws changes what a seed stands for. RunSeed and SeedFromClock mix their inputs and pass
 * them through the same generator.
 */
#include "execution/RandomStart.h"

#include <bitset>
#include <chrono>
#include <memory>

#include "isa/Registers.h"

namespace korvel {

std::uint64_t RandomStart::Next(std::uint64_t& state) {
  state += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

void RandomStart::Fill(MemoryCollection& machine, std::uint64_t seed, const std::vector<isa::AddressRange>& program) {
  const auto kept = std::make_unique<std::bitset<0x10000>>();
  for (const isa::AddressRange& range : program)
    for (std::uint32_t address = range.first; address <= range.last; ++address) kept->set(address);

  std::uint64_t state = seed;
  // The registers first, then the bytes in address order, eight per draw.
  const std::uint64_t registers = Next(state);
  machine.SetRegister(static_cast<std::uint8_t>(registers), RegA);
  machine.SetRegister(static_cast<std::uint8_t>(registers >> 8), RegB);
  machine.SetRegister(static_cast<std::uint8_t>(registers >> 16), RegC);
  machine.SetRegister(static_cast<std::uint8_t>(registers >> 24), RegD);
  machine.SetRegister(static_cast<std::uint16_t>(registers >> 32), RegSK);
  constexpr std::uint16_t kDrawnFlags =
      FlagMask(FlagE) | FlagMask(FlagY) | FlagMask(FlagN) | FlagMask(FlagS) | FlagMask(FlagT);
  const std::uint16_t dk = machine.GetRegister(RegDK);
  // Flags take their own bit positions from the draw shifted down by 48; the other DK bits, K
  // among them, stay.
  machine.SetRegister(static_cast<std::uint16_t>((dk & ~kDrawnFlags) | ((registers >> 48) & kDrawnFlags)), RegDK);

  // Both carry over from one range to the next, so a draw left partly used is finished there.
  std::uint64_t bits = 0;
  int left = 0;
  const auto fill = [&](const isa::AddressRange& range) {
    for (std::uint32_t address = range.first; address <= range.last; ++address) {
      if (left == 0) {
        bits = Next(state);
        left = 8;
      }
      // The byte is consumed even for a kept address; otherwise the addresses after it would get
      // different values.
      const auto value = static_cast<std::uint8_t>(bits);
      bits >>= 8;
      --left;
      if (!kept->test(address)) machine.WriteMemory(value, static_cast<std::uint16_t>(address), 1);
    }
  };
  fill(isa::kRam);
  fill(isa::kVectorRam);
}

std::uint64_t RandomStart::RunSeed(std::uint64_t base, std::size_t caseIndex, std::uint32_t run) {
  // The product is formed before the XOR: case 2, run 3 multiplies 0x200000003.
  std::uint64_t state = base ^ ((static_cast<std::uint64_t>(caseIndex) << 32) | run) * 0xD1B54A32D192ED03ULL;
  return Next(state) & 0xFFFFFFFFULL;
}

std::uint64_t RandomStart::SeedFromClock() {
  std::uint64_t state = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return Next(state);
}

}  // namespace korvel
