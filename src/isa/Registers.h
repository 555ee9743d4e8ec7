// Register and flag numbering shared by the machine, the assembler and the windows.
#pragma once

#include <cstdint>

namespace korvel {

// The number by which every caller names a register; it selects an offset and
// a width in the 11-byte register file.
enum RegisterId : std::uint8_t {
  RegA = 0,
  RegB = 1,
  RegAB = 2,
  RegC = 3,
  RegD = 4,
  RegCD = 5,
  RegDK = 6,
  RegSK = 7,
  RegYG = 8,
  RegPS = 9,
};
constexpr int kRegisterCount = 10;

// Bit numbers of the status register DK. Bits 7 and 6 always read 1.
enum FlagBit : std::uint8_t {
  FlagE = 0,  // carry / borrow
  FlagY = 1,  // half carry
  FlagN = 2,  // negative
  FlagS = 3,  // zero
  FlagT = 4,  // overflow
  FlagK = 5,  // interrupt mask
};
constexpr std::uint8_t kStatusFixedBits = 0xC0;
constexpr std::uint8_t FlagMask(FlagBit flag) { return static_cast<std::uint8_t>(1U << flag); }

// The registers as every front end shows them, in this order; the pairs AB
// and CD are shown as their halves.
struct ShownRegister {
  RegisterId id;
  const char* name;
  std::uint8_t digits;  // hexadecimal digits of its value
};
constexpr ShownRegister kShownRegisters[] = {
    {RegA, "A", 2},   {RegB, "B", 2},   {RegC, "C", 2},   {RegD, "D", 2},
    {RegSK, "SK", 4}, {RegYG, "YG", 4}, {RegPS, "PS", 4}, {RegDK, "DK", 2},
};

// The flags as shown, bit 5 to bit 0 of DK.
struct ShownFlag {
  FlagBit bit;
  const char* name;
};
constexpr ShownFlag kShownFlags[] = {{FlagK, "K"}, {FlagT, "T"}, {FlagS, "S"}, {FlagN, "N"}, {FlagY, "Y"}, {FlagE, "E"}};

struct RegisterSlot {
  std::uint8_t offset;  // byte offset in the register file
  std::uint8_t width;   // 1 or 2 bytes, stored high byte first
};

// Register file layout: A B C D DK SK(2) YG(2) PS(2).
constexpr RegisterSlot kRegisterSlots[kRegisterCount] = {
    {0, 1},  // A
    {1, 1},  // B
    {0, 2},  // AB
    {2, 1},  // C
    {3, 1},  // D
    {2, 2},  // CD
    {4, 1},  // DK
    {5, 2},  // SK
    {7, 2},  // YG
    {9, 2},  // PS
};
constexpr int kRegisterFileSize = 11;

}  // namespace korvel
