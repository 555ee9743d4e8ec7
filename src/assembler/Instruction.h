// One source line as the two passes see it.
#pragma once

#include <cstdint>
#include <string>

#include "assembler/InstructionTable.h"
#include "assembler/Operand.h"

namespace korvel {

// How one operand was written.
enum class AddressingMethod : std::uint32_t {
  NoOperand = 0,             // operand absent
  Immediate,                 // a plain expression
  Register,                  // one of the 14 reserved names
  Direct,                    // <expression>
  RegisterIndirect,          // <CD>
  Relative,                  // a branch target
  IndexRelative,             // <SK+n>
  IncrementalIndexRelative,  // <SK+n>+m
  DecrementalIndexRelative,  // <SK+n>-m
  RegisterRelative,          // <CD+SK+n> or <SK+CD+n>
  StackRelative,             // <YG+n>
};

// The two numbers of <SK+n>+m and <SK+n>-m when either was not known in the
// first pass: the second pass evaluates both and forms n * 256 + m.
struct DeferredStep {
  std::string n;
  std::string m;
  bool pending = false;
};

struct Instruction {
  std::string label;
  std::string comment;  // for a line without code, the whole line
  Operand address;      // location counter at this line
  bool hasNoCode = true;
  InstructionKind kind = InstructionKind::None;
  Operand operand1;  // for DAT its value holds the item count (mod 65536)
  Operand operand2;
  bool hasOperand1 = false;
  bool hasOperand2 = false;
  std::int32_t lineIndex = 0;
  AddressingMethod mode1 = AddressingMethod::NoOperand;
  AddressingMethod mode2 = AddressingMethod::NoOperand;
  std::string mnemonic;     // as written, upper-cased
  std::string operandText;  // operand field without comment, as listed
  std::string codeText;     // listing code column

  DeferredStep step1;  // see DeferredStep; for operand1 and operand2
  DeferredStep step2;
  std::uint32_t dataCount = 0;  // DAT item count, unreduced
};

}  // namespace korvel
