// The machine's fixed facts as programs see them: the memory map, the PIA's
// registers, the interrupt vector, the stack's start and the LED rule. Named
// here once; the machine, the assembler, the windows, korvel-cli, the grader
// and the page all use these names.
#pragma once

#include <cstdint>

namespace korvel::isa {

// An address range, both ends included.
struct AddressRange {
  std::uint16_t first;
  std::uint16_t last;
  constexpr bool Contains(std::uint16_t address) const { return address >= first && address <= last; }
  constexpr std::uint32_t Size() const { return std::uint32_t{last} - first + 1; }
};

// Every address outside these reads $FF and ignores writes.
constexpr AddressRange kRam{0x0000, 0x7FFF};
constexpr AddressRange kPia{0x8080, 0x8085};
constexpr AddressRange kRom{0xA000, 0xDFFF};
constexpr AddressRange kVectorRam{0xFFF8, 0xFFFF};

// The PIA's registers. A data address reads the output latch on the lines
// its direction register makes outputs (bit 1) and the input pins on the
// others.
constexpr std::uint16_t kPortAData = 0x8080;       // PİA.A: the DIP switches' pins
constexpr std::uint16_t kPortADirection = 0x8081;  // YÖNLEN.A
constexpr std::uint16_t kPortAControl = 0x8082;    // DURDEN.A, always reads 0
constexpr std::uint16_t kPortBData = 0x8083;       // PİA.B: the LEDs
constexpr std::uint16_t kPortBDirection = 0x8084;  // YÖNLEN.B
constexpr std::uint16_t kPortBControl = 0x8085;    // DURDEN.B, always reads 0

// The data address whose reading a direction register governs; 0 for any
// other address.
constexpr std::uint16_t DataAddressOfDirection(std::uint16_t address) {
  return address == kPortADirection ? kPortAData : address == kPortBDirection ? kPortBData : 0;
}

// LED i lights when bit 7-i of port B's data, as read, AND its direction
// register is set: only output lines drive an LED.
constexpr std::uint8_t LitLeds(std::uint8_t portBData, std::uint8_t portBDirection) {
  return static_cast<std::uint8_t>(portBData & portBDirection);
}

// INT jumps through the word here (big-endian, as every word).
constexpr std::uint16_t kIntVectorAddress = 0xFFFA;
// YG after an assembly: the stack grows down from the top of RAM.
constexpr std::uint16_t kInitialStackPointer = 0x7FFF;

}  // namespace korvel::isa
