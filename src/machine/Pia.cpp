#include "machine/Pia.h"

namespace korvel {

Pia::Pia(std::function<void()> portBChanged) : MemoryUnit(8), portBChanged(std::move(portBChanged)) {}

int Pia::Read(std::uint16_t& value, std::uint16_t offset, int) {
  std::uint8_t byte = 0;
  switch (offset) {
    case 0: byte = PortValue(kOutputA, kInputA, kDirectionA); break;
    case 1: byte = Get(kDirectionA); break;
    case 2: byte = Get(kControlA); break;
    case 3: byte = PortValue(kOutputB, kInputB, kDirectionB); break;
    case 4: byte = Get(kDirectionB); break;
    case 5: byte = Get(kControlB); break;
    default: break;
  }
  // The register replaces the whole value, so the second register of a
  // two-byte read wins alone.
  value = byte;
  return 1;
}

int Pia::Write(std::uint16_t value, std::uint16_t offset, int) {
  const auto byte = static_cast<std::uint8_t>(value);
  switch (offset) {
    case 0: Put(kOutputA, byte & Get(kDirectionA)); break;
    case 1: Put(kDirectionA, byte); break;
    case 2: Put(kControlA, 0); break;
    case 3:
      // The latch keeps only the lines that are outputs at this moment.
      Put(kOutputB, byte & Get(kDirectionB));
      PortBChanged();
      break;
    case 4:
      Put(kDirectionB, byte);
      PortBChanged();
      break;
    case 5: Put(kControlB, 0); break;
    default: break;
  }
  return 1;
}

}  // namespace korvel
