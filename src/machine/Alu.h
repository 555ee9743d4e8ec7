// What the data-changing instructions compute and which status flags they
// set. Pure functions of their inputs; the executor stores the result and
// then applies the flag change to DK.
#pragma once

#include <cstdint>

#include "isa/Registers.h"

namespace korvel::alu {

// The flags an operation writes: mask selects the DK bits, bits their new
// values. Flags outside mask keep their value.
struct FlagChange {
  std::uint8_t mask = 0;
  std::uint8_t bits = 0;

  constexpr FlagChange& Put(FlagBit flag, bool on) {
    const auto bit = static_cast<std::uint8_t>(1u << flag);
    mask |= bit;
    bits = static_cast<std::uint8_t>((bits & ~bit) | (static_cast<unsigned>(on) << flag));
    return *this;
  }
  constexpr std::uint8_t ApplyTo(std::uint8_t dk) const {
    return static_cast<std::uint8_t>((dk & ~mask) | bits);
  }
};

struct Result {
  std::uint16_t value;
  FlagChange flags;
};

// Operand width: 8 or 16 bits.
template <int Bits>
struct Width {
  static_assert(Bits == 8 || Bits == 16);
  static constexpr std::uint16_t kMask = Bits == 8 ? 0x00FF : 0xFFFF;
  static constexpr std::uint16_t kSignBit = Bits == 8 ? 0x0080 : 0x8000;
  static constexpr std::uint16_t Reduce(unsigned v) { return static_cast<std::uint16_t>(v & kMask); }
  static constexpr bool Sign(std::uint16_t v) { return (v & kSignBit) != 0; }
};

// N from the result's top bit, S when it is zero.
template <int Bits>
constexpr FlagChange SignAndZero(std::uint16_t r) {
  FlagChange f;
  f.Put(FlagN, Width<Bits>::Sign(r)).Put(FlagS, Width<Bits>::Reduce(r) == 0);
  return f;
}

// ADD (carry 0) and ADC (carry = E). A 16-bit addition leaves Y alone.
template <int Bits>
constexpr Result Add(std::uint16_t d, std::uint16_t s, unsigned carry) {
  using W = Width<Bits>;
  d = W::Reduce(d);
  s = W::Reduce(s);
  const std::uint16_t r = W::Reduce(d + s + carry);
  FlagChange f = SignAndZero<Bits>(r);
  f.Put(FlagE, carry ? r <= d : r < d);
  if constexpr (Bits == 8) f.Put(FlagY, (d & 0x0F) + (s & 0x0F) + carry > 0x0F);
  f.Put(FlagT, W::Sign(d) == W::Sign(s) && W::Sign(r) != W::Sign(d));
  return {r, f};
}

// SUB (borrow 0), SUE (borrow = E) and CMP. Only an 8-bit CMP sets Y, the
// borrow out of bit 3.
template <int Bits>
constexpr Result Subtract(std::uint16_t d, std::uint16_t s, unsigned borrow, bool compare) {
  using W = Width<Bits>;
  d = W::Reduce(d);
  s = W::Reduce(s);
  const std::uint16_t r = W::Reduce(d - s - borrow);
  FlagChange f = SignAndZero<Bits>(r);
  f.Put(FlagE, borrow ? r >= d : r > d);
  if constexpr (Bits == 8) {
    if (compare) f.Put(FlagY, (s & 0x0F) > (d & 0x0F));
  }
  f.Put(FlagT, W::Sign(d) != W::Sign(s) && W::Sign(r) == W::Sign(s));
  return {r, f};
}

// INC and DEC: E marks the wrap, T a change of sign.
template <int Bits>
constexpr Result Step(std::uint16_t d, bool increment) {
  using W = Width<Bits>;
  d = W::Reduce(d);
  const std::uint16_t r = W::Reduce(increment ? d + 1u : d - 1u);
  FlagChange f = SignAndZero<Bits>(r);
  f.Put(FlagE, increment ? r < d : r > d);
  f.Put(FlagT, W::Sign(d) != W::Sign(r));
  return {r, f};
}

// Step<8> for every byte, looked up instead of computed: INC and DEC of a
// counter byte are among the most frequent instructions.
template <bool Increment>
inline constexpr auto kStep8 = [] {
  struct Table {
    Result entries[256];
  } table{};
  for (unsigned d = 0; d < 256; ++d)
    table.entries[d] = Step<8>(static_cast<std::uint16_t>(d), Increment);
  return table;
}();

template <int Bits>
constexpr Result StepFast(std::uint16_t d, bool increment) {
  if constexpr (Bits == 8) {
    // The value is computed, not looked up, so a counter byte's next value
    // does not wait for the table; only the flags come from it.
    const FlagChange f = increment ? kStep8<true>.entries[d & 0xFF].flags : kStep8<false>.entries[d & 0xFF].flags;
    return {static_cast<std::uint16_t>(static_cast<std::uint8_t>(increment ? d + 1u : d - 1u)), f};
  } else {
    // E, S and T can only be set next to $0000 and $8000 (an increment of
    // $7FFF or $FFFF, a decrement of $0000, $0001, $8000 or $8001); anywhere
    // else they are clear and only N needs computing.
    const auto low = static_cast<std::uint16_t>(d & 0x7FFF);
    if (increment ? low != 0x7FFF : low > 1) {
      const auto r = static_cast<std::uint16_t>(increment ? d + 1u : d - 1u);
      FlagChange f;
      f.mask = (1u << FlagE) | (1u << FlagN) | (1u << FlagS) | (1u << FlagT);
      f.bits = static_cast<std::uint8_t>(Width<16>::Sign(r) ? 1u << FlagN : 0u);
      return {r, f};
    }
    return Step<16>(d, increment);
  }
}

// MUL: the full 16-bit product of two bytes.
constexpr Result Multiply(std::uint8_t a, std::uint8_t s) {
  const auto product = static_cast<std::uint16_t>(a * s);
  return {product, SignAndZero<16>(product)};
}

// DIV: quotient into AB, remainder into C. Division by zero keeps both and
// reports overflow.
struct Quotient {
  bool byZero;
  std::uint16_t quotient;
  std::uint8_t remainder;
  FlagChange flags;
};
constexpr Quotient Divide(std::uint16_t dividend, std::uint8_t divisor) {
  if (divisor == 0) {
    FlagChange f;
    f.Put(FlagN, false).Put(FlagS, false).Put(FlagT, true);
    return {true, dividend, 0, f};
  }
  const auto q = static_cast<std::uint16_t>(dividend / divisor);
  FlagChange f = SignAndZero<16>(q);
  f.Put(FlagT, false);
  return {false, q, static_cast<std::uint8_t>(dividend % divisor), f};
}

// CLR of a register or byte.
constexpr Result Clear() {
  FlagChange f;
  f.Put(FlagE, false).Put(FlagY, false).Put(FlagN, false).Put(FlagS, true).Put(FlagT, false);
  return {0, f};
}

// Results that set only N and S (logic, COM, NEG, CHN).
constexpr Result Signed8(unsigned r) {
  const auto v = Width<8>::Reduce(r);
  return {v, SignAndZero<8>(v)};
}

// DAA, from the carry and half carry the previous addition left.
constexpr Result DecimalAdjust(std::uint8_t d, bool carry, bool halfCarry) {
  unsigned t = d & 0x0F;
  if (t > 9 || halfCarry) t += 6;
  t += d & 0xF0;
  if (((t & 0xF0) >> 4) > 9 || carry) t += 0x60;
  FlagChange f;
  f.Put(FlagE, false).Put(FlagY, false);
  return {Width<8>::Reduce(t), f};
}

enum class ShiftKind { Lsl, Lsr, Asr, Rol, Ror };

// Shifts and rotations of a byte; the bit shifted out goes to E.
constexpr Result Shift(ShiftKind kind, std::uint8_t d, bool oldCarry) {
  unsigned r = 0;
  bool carryOut = false;
  switch (kind) {
    case ShiftKind::Lsl: r = d << 1; carryOut = d & 0x80; break;
    case ShiftKind::Lsr: r = d >> 1; carryOut = d & 0x01; break;
    case ShiftKind::Asr: r = (d >> 1) | (d & 0x80); carryOut = d & 0x01; break;
    case ShiftKind::Rol: r = (d << 1) | (oldCarry ? 0x01 : 0); carryOut = d & 0x80; break;
    case ShiftKind::Ror: r = (d >> 1) | (oldCarry ? 0x80 : 0); carryOut = d & 0x01; break;
  }
  Result result = Signed8(r);
  result.flags.Put(FlagE, carryOut);
  return result;
}

}  // namespace korvel::alu
