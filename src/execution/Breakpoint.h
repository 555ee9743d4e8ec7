#pragma once

#include "assembler/Operand.h"

namespace korvel {

// A place where a run stops: the address of an instruction. Equal when the
// addresses are equal.
class Breakpoint {
 public:
  Breakpoint() = default;
  explicit Breakpoint(const Operand& address) : address(address) {}
  bool operator==(const Breakpoint& other) const { return address.value == other.address.value; }

  Operand address;
};

}  // namespace korvel
