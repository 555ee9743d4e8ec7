/*
 * Decides whether the addressing modes and registers of a parsed line suit its instruction kind.
 * CheckOperands first cuts an oversized immediate and settles the relative branches, then answers
 * in its switch or hands the record to the check for a group of kinds. An unsuitable combination
 * comes back as false, while a mistake with a message of its own throws ParserError. The record
 * may be changed on the way, so modes and values should be read after this check.
 */
#include "assembler/OperandChecks.h"

#include <string>

#include "assembler/Messages.h"
#include "assembler/Mnemonics.h"

namespace korvel {

namespace {

using AM = AddressingMethod;
using K = InstructionKind;

bool IsRegister(AM mode) { return mode == AM::Register; }

// A register operand that names a flag. Where a data register is expected
// such an operand would otherwise pass as a register of width 0 and be
// encoded as register code 0 without a word.
bool IsFlagRegister(AM mode, const Operand& op) { return mode == AM::Register && op.IsFlagName(); }

// Compares names, so it means something only when both operands are known to be registers.
bool SameRegister(const Operand& a, const Operand& b) { return a.text == b.text; }

bool CheckTransfer(Instruction& r) {
  const Operand& op1 = r.operand1;
  const Operand& op2 = r.operand2;
  switch (r.kind) {
    case K::MOV:
    case K::EXC:
      if (!IsRegister(r.mode1) || !IsRegister(r.mode2)) return false;
      // Only the first operand needs this test: a flag as the second has width 0 and fails the
      // size comparison below.
      if (op1.IsFlagName()) return false;
      if (op1.ByteSize() != op2.ByteSize()) throw ParserError(msg::kSizesSame);
      if (SameRegister(op1, op2)) throw ParserError(msg::kRegistersDifferent);
      return true;
    case K::LDA:
      return IsRegister(r.mode1) && !op1.IsFlagName() && r.hasOperand2 && !IsRegister(r.mode2) &&
             r.mode2 != AM::Relative;
    case K::STA:
      // Has to come before the tests below, which accept an immediate first operand only together
      // with a Direct destination.
      if ((r.mode1 == AM::Immediate || IsRegister(r.mode1)) && r.mode2 == AM::Immediate) {
        r.mode2 = AM::Direct;  // a plain destination is an address
      }
      if (IsRegister(r.mode1) && !op1.IsFlagName() && r.hasOperand2 && !IsRegister(r.mode2) &&
          r.mode2 != AM::Relative) {
        return true;
      }
      // A constant can be stored too, but only to a direct address; the indexed and indirect
      // destinations need a register as source.
      return r.mode1 == AM::Immediate && r.mode2 == AM::Direct;
    case K::CHN:
      if (!IsRegister(r.mode1) || r.hasOperand2) return false;
      if (op1.ByteSize() != 1) throw ParserError(msg::kOnly8BitAddress);
      return true;
    default:
      return false;
  }
}

bool CheckArithmetic(const Instruction& r) {
  const Operand& op1 = r.operand1;
  const Operand& op2 = r.operand2;
  if (!IsRegister(r.mode1)) return false;
  if (r.kind == K::DIV) {
    if (op1.text != "AB") throw ParserError(msg::kOnlyAB);
  } else if (r.kind == K::MUL) {
    if (!op1.IsAOrB()) throw ParserError(msg::kOnlyAOrB);
    // The machine multiplies into AB from A only; MUL B would stop it.
    if (op1.text != "A") return false;
  } else if (!op1.IsAOrB()) {
    // ADD and SUB are the only kinds here that also take the 16-bit AB; the rest of this branch is
    // limited to A and B.
    const bool wordAllowed = r.kind == K::ADD || r.kind == K::SUB;
    if (!(wordAllowed && op1.text == "AB")) {
      throw ParserError(std::string(msg::kApplicableToOnly)
                            .append(wordAllowed ? msg::kABOrAB : msg::kAccumulators)
                            .append("."));
    }
  }
  if (IsRegister(r.mode2)) {
    // DIV is kept out of the equal-size rule because it pairs the 16-bit AB with an 8-bit divisor.
    // A flag has width 0 and is refused on either path.
    if (r.kind != K::DIV) {
      if (op1.ByteSize() != op2.ByteSize()) throw ParserError(msg::kSizesOfRegistersSame);
    } else if (op2.ByteSize() != 1) {
      throw ParserError(msg::kSecondOperand8Bit);
    }
    if (SameRegister(op1, op2)) throw ParserError(msg::kRegistersDifferent);
  }
  return r.hasOperand2 && r.mode2 != AM::Relative;
}

bool CheckBitOrFlag(const Instruction& r) {
  const Operand& op1 = r.operand1;
  if (!r.hasOperand1 || r.mode1 == AM::Relative) return false;
  if (r.mode1 == AM::Immediate) {
    // The bit form, number first: SET 3,A. The second operand must be a register or a memory form,
    // and the two messages below are used only once that holds.
    const bool ok = r.hasOperand2 && r.mode2 != AM::Relative && r.mode2 != AM::Immediate;
    if (ok && op1.value > 7) throw ParserError(msg::kBitRange);
    if (ok && IsRegister(r.mode2) && r.operand2.ByteSize() != 1) throw ParserError(msg::kOnly8BitRegisters);
    return ok;
  }
  if (IsFlagRegister(r.mode1, op1)) return !r.hasOperand2;
  // Without a bit number SET accepts nothing but a flag, whereas CLR goes on to accept a whole
  // 8-bit register or a memory operand.
  if (r.kind == K::SET) return false;
  if (IsRegister(r.mode1) && op1.ByteSize() != 1) throw ParserError(msg::kOnly8BitRegisters);
  return !r.hasOperand2;
}

bool CheckOneOperand(const Instruction& r) {
  if (!r.hasOperand1 || r.mode1 == AM::Relative || r.mode1 == AM::Immediate) return false;
  const bool incDec = r.kind == K::INC || r.kind == K::DEC;
  // INC and DEC skip the width test below because they accept 16-bit registers, so flags have to
  // be refused here. For the other kinds a flag has width 0 and ends in the throw.
  if (incDec && IsFlagRegister(r.mode1, r.operand1)) return false;
  if (incDec || !IsRegister(r.mode1) || r.operand1.ByteSize() == 1) return !r.hasOperand2;
  throw ParserError(msg::kOnly8BitRegisters);
}

bool CheckCompare(const Instruction& r) {
  const Operand& op1 = r.operand1;
  const Operand& op2 = r.operand2;
  if (!IsRegister(r.mode1)) return false;
  // CMP refuses a flag quietly; BIT reaches the width test, where width 0 throws.
  if (r.kind == K::CMP && op1.IsFlagName()) return false;
  const bool ok = r.hasOperand2 && r.mode2 != AM::Relative;
  if (r.kind == K::BIT && ok && op1.ByteSize() != 1) throw ParserError(msg::kOnly8BitRegisters);
  if (ok && IsRegister(r.mode2)) {
    if (op1.ByteSize() != op2.ByteSize()) throw ParserError(msg::kSizeOfRegistersSame);
    if (SameRegister(op1, op2)) throw ParserError(msg::kRegistersDifferent);
  }
  return ok;
}

// Accepts the flag letters except Y, for the kinds that branch, jump or call on a condition.
bool IsConditionFlag(AM mode, const Operand& op) { return IsRegister(mode) && op.IsConditionFlagName(); }

}  // namespace

bool CheckOperands(Instruction& r) {
  // A register of one byte takes only the low byte of an immediate value.
  if (IsRegister(r.mode1) && r.mode2 == AM::Immediate && r.kind != K::STA && r.kind != K::JMC &&
      r.kind != K::JSD && r.operand1.ByteSize() < r.operand2.ByteSize()) {
    // LDA A,300 keeps 300 & 255 = 44. STA, JMC and JSD are left out because their second operand
    // is an address, still marked Immediate at this point, and would lose its high byte.
    r.operand2.value &= 0xFF;
  }
  // BSC belongs to the switch instead, since it takes a flag before its target and would fail the
  // single-operand rule.
  if (r.kind != K::None && r.kind != K::BSC &&
      InfoOf(r.kind).group == InstructionGroup::RelativeBranches) {
    return r.mode1 == AM::Relative && !r.hasOperand2;
  }
  switch (r.kind) {
    case K::None:
    case K::END:
    case K::EIN:
    case K::DIN:
    case K::NOP:
    case K::INT:
    case K::RTS:
    case K::RTI:
      return !r.hasOperand1 && !r.hasOperand2;
    case K::BSC:
      return IsConditionFlag(r.mode1, r.operand1) && r.hasOperand2 && r.mode2 == AM::Relative;
    case K::MOV:
    case K::EXC:
    case K::LDA:
    case K::STA:
    case K::CHN:
      return CheckTransfer(r);
    case K::DAA:
    case K::PSH:
    case K::PUL:
      if (!IsRegister(r.mode1) || r.hasOperand2) return false;
      if (!r.operand1.IsAOrB()) throw ParserError(msg::kOnlyAccumulator);
      return true;
    case K::ADD: case K::ADC: case K::SUB: case K::SUE: case K::MUL: case K::DIV: case K::AND:
    case K::OR: case K::XOR:
      return CheckArithmetic(r);
    case K::CLR:
    case K::SET:
      return CheckBitOrFlag(r);
    case K::INC: case K::DEC: case K::COM: case K::NEG: case K::LSL: case K::LSR: case K::ASR:
    case K::ROL: case K::ROR:
      return CheckOneOperand(r);
    case K::CMP:
    case K::BIT:
      return CheckCompare(r);
    case K::JMP:
    case K::JSR:
      // Makes JMP 1000 and JMP <1000> the same from here on.
      if (r.mode1 == AM::Immediate) r.mode1 = AM::Direct;
      return r.mode1 == AM::Direct && !r.hasOperand2;
    case K::JMC:
    case K::JSD:
      // Unlike JMP, the mode is left as parsed, so later code can meet either Immediate or Direct
      // here.
      return IsConditionFlag(r.mode1, r.operand1) && r.hasOperand2 &&
             (r.mode2 == AM::Immediate || r.mode2 == AM::Direct);
    case K::ORG:
    case K::EQU:
    case K::RMB:
      // The value must be known already: a name defined further down leaves resolved false and
      // throws, even though the operand is otherwise well formed.
      if (r.hasOperand1 && r.mode1 == AM::Immediate && r.operand1.resolved) return true;
      throw ParserError(msg::kExpectsImmediate);
    case K::DAT:
      // A data list is kept as text with an item count and its operands get no addressing mode, so
      // there is nothing to match here.
      return true;
    case K::DBNZ:
      if (IsRegister(r.mode1) && (r.operand1.ByteSize() != 1 || r.operand1.text == "DK")) {
        throw ParserError(msg::kOnly8BitExceptDK);
      }
      // A plain operand of DBNZ is classified as Relative, first or second. A counter in memory
      // therefore has to be written in brackets, as in DBNZ <20>,LOOP, to arrive as Direct.
      return r.hasOperand1 && r.hasOperand2 && (IsRegister(r.mode1) || r.mode1 == AM::Direct) &&
             r.mode2 == AM::Relative;

    default:  // the relative branches, checked above
      break;
  }
  return false;
}

}  // namespace korvel
