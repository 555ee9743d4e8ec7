#include "Report.h"

#include <cstdint>

namespace korvel::cli {

namespace {

using korvel::MemoryCollection;
using korvel::RegisterId;

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendHex(std::string& out, unsigned value, int digits) {
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kHexDigits[(value >> shift) & 0xF];
}

void AppendRegister(std::string& out, MemoryCollection& machine, const char* name, RegisterId id, int digits) {
  if (!out.empty() && out.back() != '\n') out += ' ';
  out += name;
  out += '=';
  AppendHex(out, machine.GetRegister(id), digits);
}

}  // namespace

const char* StopName(korvel::StopReason reason) { return korvel::StopReasonName(reason); }

std::string FormatRunReport(MemoryCollection& machine, const korvel::RunResult& result,
                            const std::vector<DumpRequest>& dumps, const char* stopWord) {
  std::string out;
  out += "stop: ";
  out += stopWord ? stopWord : StopName(result.reason);
  out += "\nsteps: ";
  out += std::to_string(result.steps);
  out += '\n';

  AppendRegister(out, machine, "A", korvel::RegA, 2);
  AppendRegister(out, machine, "B", korvel::RegB, 2);
  AppendRegister(out, machine, "C", korvel::RegC, 2);
  AppendRegister(out, machine, "D", korvel::RegD, 2);
  AppendRegister(out, machine, "SK", korvel::RegSK, 4);
  AppendRegister(out, machine, "YG", korvel::RegYG, 4);
  AppendRegister(out, machine, "PS", korvel::RegPS, 4);
  AppendRegister(out, machine, "DK", korvel::RegDK, 2);
  out += '\n';

  // Bits 5 down to 0 of DK.
  static constexpr const char* kFlagNames[] = {"K", "T", "S", "N", "Y", "E"};
  for (int i = 0; i < 6; ++i) {
    if (i > 0) out += ' ';
    out += kFlagNames[i];
    out += '=';
    out += machine.GetFlag(5 - i) ? '1' : '0';
  }
  out += '\n';

  // LED i shows bit 7-i of what port B drives: its read value masked by the
  // direction register.
  const unsigned lit = machine.ReadByte(0x8083) & machine.ReadByte(0x8084);
  out += "leds: ";
  for (int i = 0; i < 8; ++i) out += (lit >> (7 - i)) & 1 ? '1' : '0';
  out += '\n';

  for (const DumpRequest& dump : dumps) {
    out.reserve(out.size() + 6 + 3 * static_cast<std::size_t>(dump.count));
    AppendHex(out, dump.address, 4);
    out += ':';
    std::uint16_t address = dump.address;
    for (std::uint32_t i = 0; i < dump.count; ++i, ++address) {
      out += ' ';
      AppendHex(out, machine.ReadByte(address), 2);
    }
    out += '\n';
  }
  return out;
}

}  // namespace korvel::cli
