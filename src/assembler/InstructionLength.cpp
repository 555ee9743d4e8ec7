/*
 * Derives the length from the kind and the addressing modes alone, without encoding; the tests run
 * from special to general and the first match decides, so their order matters.
 */
#include "assembler/InstructionLength.h"

#include "assembler/Mnemonics.h"

namespace korvel {

namespace {
using AM = AddressingMethod;
using K = InstructionKind;

bool IsRegisterMode(AM mode) { return mode == AM::Register; }
}  // namespace

int InstructionLength(const Instruction& r) {
  if (r.kind == K::None || InfoOf(r.kind).IsDirective()) return 0;
  if (IsRelativeBranch(r.kind)) return 2;
  if (!r.hasOperand1) return 1;
  auto either = [&](AM mode) { return r.mode1 == mode || r.mode2 == mode; };
  int length;
  // Registers fit in the postbyte; a branch target after one is left to the DBNZ step below.
  if (IsRegisterMode(r.mode1) && (!r.hasOperand2 || IsRegisterMode(r.mode2) || r.mode2 == AM::Relative)) {
    length = 2;
  } else if ((r.mode1 == AM::Immediate && IsRegisterMode(r.mode2)) || either(AM::RegisterIndirect)) {
    length = 2;
  } else if (either(AM::IndexRelative) || either(AM::RegisterRelative) || either(AM::StackRelative)) {
    length = 3;
  } else if (either(AM::IncrementalIndexRelative) || either(AM::DecrementalIndexRelative)) {
    length = 4;
  } else if (r.kind == K::STA) {
    length = r.mode1 == AM::Immediate ? 5 : 4;
  } else if (r.kind == K::DIV) {
    length = r.mode2 == AM::Immediate ? 3 : 4;
  } else {
    length = r.hasOperand2 && r.mode2 == AM::Immediate && r.operand1.ByteSize() == 1 ? 3 : 4;
  }
  // Adds the offset byte: 2 + 1 = 3.
  if (r.kind == K::DBNZ && IsRegisterMode(r.mode1)) ++length;
  return length;
}

}  // namespace korvel
