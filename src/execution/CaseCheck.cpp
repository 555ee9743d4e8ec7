/*
 * Compares a machine after a run with what a test case expects and returns the differences. Both
 * sides are rendered as text by the same helpers and compared as strings, so a mismatch already
 * holds what a report shows. Only stated expectations are checked, and an empty result means that
 * all of them held.
 */
#include "execution/CaseCheck.h"

namespace korvel {

// Fills from the last digit back and drops higher digits that do not fit: 0x1234 with two digits
// gives "34".
std::string HexText(unsigned value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
  return text;
}

const char* RegisterName(RegisterId id) {
  switch (id) {
    case RegA: return "A";
    case RegB: return "B";
    case RegAB: return "AB";
    case RegC: return "C";
    case RegD: return "D";
    case RegCD: return "CD";
    case RegDK: return "DK";
    case RegSK: return "SK";
    case RegYG: return "YG";
    case RegPS: return "PS";
  }
  return "?";
}

int RegisterDigits(RegisterId id) { return kRegisterSlots[id].width * 2; }

char FlagLetter(int bit) {
  static constexpr char kLetters[] = "EYNSTK";
  return bit >= 0 && bit < 6 ? kLetters[bit] : '?';
}

namespace {

std::string Bits(std::uint8_t byte) {
  std::string text;
  for (int bit = 7; bit >= 0; --bit) text += (byte >> bit) & 1 ? '1' : '0';
  return text;
}

std::string ByteList(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  for (const std::uint8_t byte : bytes) {
    if (!text.empty()) text += ' ';
    text += HexText(byte, 2);
  }
  return text;
}

}  // namespace

std::vector<Mismatch> CheckCase(MemoryCollection& machine, const CaseExpectations& expect, const CaseRun& run) {
  std::vector<Mismatch> found;
  // Records a mismatch only when the two texts differ, so both must be formatted to the same
  // width.
  const auto differ = [&found](std::string what, std::string expected, std::string actual) {
    if (expected != actual) found.push_back({std::move(what), std::move(expected), std::move(actual)});
  };

  if (expect.stop) differ("stop", StopReasonName(*expect.stop), StopReasonName(run.result.reason));
  for (const RegisterExpectation& reg : expect.registers) {
    // DK's two fixed bits read 1; a suite states the whole byte.
    const unsigned value = machine.GetRegister(reg.id) & (RegisterDigits(reg.id) == 2 ? 0xFF : 0xFFFF);
    differ(RegisterName(reg.id), HexText(reg.value, RegisterDigits(reg.id)), HexText(value, RegisterDigits(reg.id)));
  }
  for (const FlagExpectation& flag : expect.flags) {
    differ(std::string(1, FlagLetter(flag.bit)), flag.on ? "1" : "0", machine.GetFlag(flag.bit) ? "1" : "0");
  }
  if (expect.leds) {
    // A bit counts as lit only when it is 1 in both bytes: 0xF0 and 0x3C give 0x30, shown as
    // 00110000.
    const auto lit = static_cast<std::uint8_t>(machine.ReadByte(0x8083) & machine.ReadByte(0x8084));
    differ("leds", Bits(*expect.leds), Bits(lit));
  }
  for (const MemoryExpectation& memory : expect.memory) {
    std::vector<std::uint8_t> actual;
    std::uint16_t address = memory.address;
    // The 16-bit address wraps, so a list that runs past 0xFFFF continues at 0x0000.
    for (std::size_t i = 0; i < memory.bytes.size(); ++i, ++address) actual.push_back(machine.ReadByte(address));
    differ("memory " + HexText(memory.address, 4), ByteList(memory.bytes), ByteList(actual));
  }
  if (expect.portB) {
    // The " ..." of a cut output never occurs in the expected text, so a cut output mismatches
    // even when the bytes kept are equal.
    std::string actual = "[" + ByteList(run.portB) + (run.portBCut ? " ...]" : "]");
    differ("port_b", "[" + ByteList(*expect.portB) + "]", std::move(actual));
  }
  // An upper bound rather than an equality, hence no differ; using exactly the maximum passes.
  if (expect.maxStepsUsed && run.result.steps > *expect.maxStepsUsed) {
    found.push_back({"max_steps_used", "at most " + std::to_string(*expect.maxStepsUsed),
                     std::to_string(run.result.steps)});
  }
  return found;
}

}  // namespace korvel

