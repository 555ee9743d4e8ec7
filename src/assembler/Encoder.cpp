/*
 * Translates one instruction record into at most five bytes: an opcode, usually a postbyte, then
 * any operand bytes. EncodeInstruction settles directives, instructions without operands and plain
 * branches first, then switches on the kind and leaves the data instructions to helpers chosen by
 * operand shape. The helpers append to one shared Emitter, so the order of their calls is the
 * order of the bytes. Names are looked up and branch distances checked while bytes are going out,
 * so after a ParserError the buffer may hold part of an instruction.
 */
#include "assembler/Encoder.h"

#include <array>
#include <iterator>
#include <string>
#include <string_view>

#include "assembler/Messages.h"
#include "isa/Encoding.h"

namespace korvel {

namespace {

using AM = AddressingMethod;
using K = InstructionKind;
using isa::OpClass;
using isa::Operation;

// Appends bytes in call order to a buffer it borrows by reference, so the buffer must outlive it.
class Emitter {
 public:
  explicit Emitter(CodeBuffer& buffer) : buffer_(buffer) { buffer_.fill(0); }
  void Byte(unsigned value) {
    // A byte past the end is dropped but still counted, so Count() can exceed the buffer size
    // while memory beyond it stays untouched.
    if (count_ < static_cast<int>(buffer_.size())) buffer_[count_] = static_cast<std::uint8_t>(value);
    ++count_;
  }
  // High byte first: 0x1234 goes out as 12 34.
  void Word(std::uint16_t value) {
    Byte(value >> 8);
    Byte(value & 0xFF);
  }
  int Count() const { return count_; }

 private:
  CodeBuffer& buffer_;
  int count_ = 0;
};

// Register and flag names are one or two bytes; each is compared as one
// integer key instead of as a string.
constexpr std::uint32_t NameKey(std::string_view name) {
  // The length sits above the characters: "A" gives 0x141, "\0A" gives 0x20041.
  std::uint32_t key = static_cast<std::uint32_t>(name.size());  // "\0A" is not "A"
  for (const char c : name) key = (key << 8) | static_cast<unsigned char>(c);
  return key;
}

struct KeyedCode {
  std::uint32_t key;
  std::uint8_t code;
};
constexpr std::size_t kNamedCodeCount = std::size(isa::kRegisterCodes) + std::size(isa::kFlagCodes);
// Built at compile time, registers ahead of flags. The search stops at the first match, so a name
// present in both tables would yield its register code.
constexpr auto kKeyedCodes = [] {
  std::array<KeyedCode, kNamedCodeCount> keyed{};
  std::size_t n = 0;
  for (const isa::NamedCode& entry : isa::kRegisterCodes) keyed[n++] = {NameKey(entry.name), entry.code};
  for (const isa::NamedCode& entry : isa::kFlagCodes) keyed[n++] = {NameKey(entry.name), entry.code};
  return keyed;
}();

// Serves flag names too: the conditional jumps and the flag form of CLR and SET pass their flag
// operand here.
std::uint8_t RegisterCode(const Operand& op) {
  const std::string_view text = op.text;
  // The size is tested before the key is built because four or more characters would shift the
  // length out of the 32-bit key.
  if (!text.empty() && text.size() <= 2) {
    const std::uint32_t key = NameKey(text);
    for (const KeyedCode& entry : kKeyedCodes) {
      if (key == entry.key) return entry.code;
    }
  }
  throw ParserError(std::string(msg::kUndefinedRegister).append(op.text));
}

// Modes that have no memory postbyte leave the switch and reach the throw, so a call also works as
// a check of the mode.
isa::Mode ModeCode(AM method) {
  switch (method) {
    case AM::Immediate: return isa::Mode::Immediate;
    case AM::Direct: return isa::Mode::Direct;
    case AM::RegisterIndirect: return isa::Mode::IndirectCD;
    case AM::IndexRelative: return isa::Mode::Index;
    case AM::IncrementalIndexRelative: return isa::Mode::IndexIncrement;
    case AM::DecrementalIndexRelative: return isa::Mode::IndexDecrement;
    case AM::RegisterRelative: return isa::Mode::IndexCD;
    case AM::StackRelative: return isa::Mode::Stack;
    case AM::NoOperand:
    case AM::Register:
    case AM::Relative:
      break;
  }
  throw ParserError(msg::kUndefinedMethod);
}

// The bytes after the postbyte for a memory-class operand.
void OperandBytes(Emitter& out, AM method, const Operand& op, int immediateBytes) {
  switch (ModeCode(method)) {
    case isa::Mode::Immediate:
      if (immediateBytes == 1) {
        out.Byte(op.value & 0xFF);
      } else {
        out.Word(op.value);
      }
      break;
    case isa::Mode::Direct:
    case isa::Mode::IndexIncrement:  // n * 256 + m: n first
    case isa::Mode::IndexDecrement:
      // For <SK+2>+3 the value is 2 * 256 + 3 = 0x0203, sent as 02 03. A direct address uses the
      // same two-byte order.
      out.Word(op.value);
      break;
    case isa::Mode::IndirectCD:
      break;
    case isa::Mode::Index:
    case isa::Mode::IndexCD:
    case isa::Mode::Stack:
      // The offset has one byte, so the upper half of the value is discarded.
      out.Byte(op.value & 0xFF);
      break;
  }
}

// Operation numbers and branch and control opcodes come from the instruction
// table, the one place they are written.
Operation OperationOf(K kind) { return InfoOf(kind).OperationNumber(); }
std::uint8_t FirstOpcode(K kind) { return InfoOf(kind).opcodes.front(); }

std::uint8_t Opcode(OpClass cls, bool wide, Operation op) {
  return isa::MakeOpcode(cls, wide, static_cast<std::uint8_t>(op));
}

std::uint8_t MemoryPostbyte(AM method, isa::MemoryForm form, std::uint8_t low3) {
  return isa::MemoryPostbyte(ModeCode(method), form, low3);
}

// Two-operand data instructions: register pair, or register and value/memory.
void EncodeTwoOperand(Emitter& out, const Instruction& r, bool wide, int immediateBytes) {
  const Operation op = OperationOf(r.kind);
  const std::uint8_t r1 = RegisterCode(r.operand1);
  if (r.mode2 == AM::Register) {
    out.Byte(Opcode(OpClass::Register, wide, op));
    out.Byte(isa::RegisterPostbyte(isa::RegisterForm::TwoRegisters, r1, RegisterCode(r.operand2)));
    return;
  }
  out.Byte(Opcode(OpClass::Memory, wide, op));
  // The register code shares the postbyte with the mode, so naming the register costs no byte of
  // its own.
  out.Byte(MemoryPostbyte(r.mode2, isa::MemoryForm::RegisterAndMemory, r1));
  OperandBytes(out, r.mode2, r.operand2, immediateBytes);
}

// One register (postbyte 40 + code) or one memory byte (postbyte M*32 + 08).
void EncodeOneOperand(Emitter& out, const Instruction& r, Operation op, bool wide) {
  if (r.mode1 == AM::Register) {
    out.Byte(Opcode(OpClass::Register, wide, op));
    out.Byte(isa::RegisterPostbyte(isa::RegisterForm::OneRegister, 0, RegisterCode(r.operand1)));
    return;
  }
  // The memory form works on one byte, so the width passed in counts only for registers.
  out.Byte(Opcode(OpClass::Memory, false, op));
  out.Byte(MemoryPostbyte(r.mode1, isa::MemoryForm::MemoryOnly, 0));
  OperandBytes(out, r.mode1, r.operand1, 1);
}

// Separates three shapes by the first operand: a bit number followed by its register or memory
// byte, a flag name, or a whole register or memory byte.
void EncodeBitOrFlag(Emitter& out, const Instruction& r) {
  const bool set = r.kind == K::SET;
  if (r.mode1 == AM::Immediate) {
    // The bit number is reduced to 0..7, so 9 selects bit 1.
    const std::uint8_t n = r.operand1.value % 8;
    const Operation op = set ? Operation::SetBit : Operation::ClrBit;
    if (r.mode2 == AM::Register) {
      out.Byte(Opcode(OpClass::Register, false, op));
      out.Byte(isa::RegisterPostbyte(isa::RegisterForm::BitOfRegister, n, RegisterCode(r.operand2)));
    } else {
      out.Byte(Opcode(OpClass::Memory, false, op));
      out.Byte(MemoryPostbyte(r.mode2, isa::MemoryForm::BitNumber, n));
      OperandBytes(out, r.mode2, r.operand2, 1);
    }
    return;
  }
  // Flag names carry the Register mode as well, so they must be caught before the general
  // one-operand path, which would give them a register postbyte.
  if (r.mode1 == AM::Register && r.operand1.IsFlagName()) {
    out.Byte(Opcode(OpClass::Register, false, set ? Operation::SetFlag : Operation::ClrFlag));
    out.Byte(isa::RegisterPostbyte(isa::RegisterForm::OneFlag, 0, RegisterCode(r.operand1)));
    return;
  }
  EncodeOneOperand(out, r, Operation::Clr, false);
}

}  // namespace

// Subtracts in 16 bits, so distances wrap around the ends of memory. From address 0x0110 with
// length 2 to target 0x0100 the difference is 0x0100 - 0x0112 = 0xFFEE, which is -18 and becomes
// EE. Accepted differences are 0 to 0x7F forward and 0xFF80 to 0xFFFF backward, that is -128 to
// 127.
std::uint8_t BranchOffset(std::uint16_t target, std::uint16_t address, int length) {
  const auto offset = static_cast<std::uint16_t>(target - static_cast<std::uint16_t>(address + length));
  if (offset > 0x007F && offset < 0xFF80) throw ParserError(msg::kBranchRange);
  return static_cast<std::uint8_t>(offset & 0xFF);
}

int EncodeInstruction(const Instruction& r, CodeBuffer& buffer) {
  Emitter out(buffer);
  // Width follows the first operand alone, and only when it is a register; the cases below
  // override it where the opcode's width bit is fixed.
  const bool wide = r.hasOperand1 && r.mode1 == AM::Register && r.operand1.ByteSize() != 1;
  const std::uint16_t address = r.address.value;
  if (r.kind == K::None || InfoOf(r.kind).IsDirective()) return 0;
  const InstructionGroup group = InfoOf(r.kind).group;
  if (group == InstructionGroup::NoOperand) {
    out.Byte(FirstOpcode(r.kind));
    return out.Count();
  }
  // BSC is kept out because its target is the second operand and its opcode depends on the first.
  if (group == InstructionGroup::RelativeBranches && r.kind != K::BSC) {
    out.Byte(FirstOpcode(r.kind));
    out.Byte(BranchOffset(r.operand1.value, address, isa::kBranchLength));
    return out.Count();
  }
  switch (r.kind) {
    case K::BSC:
      // The flag's code is added to the opcode itself, which leaves the second byte free for the
      // offset.
      out.Byte(isa::kBranchBase + static_cast<std::uint8_t>(isa::Branch::BSC) + RegisterCode(r.operand1));
      out.Byte(BranchOffset(r.operand2.value, address, isa::kBranchLength));
      break;
    case K::MOV:
    case K::EXC:
      out.Byte(Opcode(OpClass::Register, wide, OperationOf(r.kind)));
      out.Byte(isa::RegisterPostbyte(isa::RegisterForm::TwoRegisters, RegisterCode(r.operand1),
                                     RegisterCode(r.operand2)));
      break;
    case K::CHN:
      EncodeOneOperand(out, r, Operation::Chn, false);
      break;
    case K::LDA:
      // A loaded constant is as wide as its register: two bytes for a wide one, otherwise one.
      EncodeTwoOperand(out, r, wide, wide ? 2 : 1);
      break;
    case K::STA:
      if (r.mode1 == AM::Immediate) {
        // Storing a constant needs opcode, postbyte, value and a two-byte address: five bytes,
        // which is the full CodeBuffer.
        out.Byte(Opcode(OpClass::Memory, false, Operation::StaExc));
        out.Byte(isa::kStaImmediatePostbyte);
        out.Byte(r.operand1.value & 0xFF);
        out.Word(r.operand2.value);
      } else {
        EncodeTwoOperand(out, r, wide, wide ? 2 : 1);
      }
      break;
    case K::ADD: case K::SUB: case K::CMP:
      EncodeTwoOperand(out, r, wide, wide ? 2 : 1);
      break;
    case K::BIT:
      EncodeTwoOperand(out, r, wide, 1);
      break;
    case K::ADC: case K::SUE: case K::MUL: case K::AND: case K::OR: case K::XOR:
      EncodeTwoOperand(out, r, false, 1);
      break;
    case K::DIV:  // dividend AB is built into the opcode's width bit; divisor is one byte
      EncodeTwoOperand(out, r, true, 1);
      break;
    case K::CLR:
    case K::SET:
      EncodeBitOrFlag(out, r);
      break;
    case K::INC: case K::DEC: case K::COM: case K::NEG: case K::LSL: case K::LSR: case K::ASR:
    case K::ROL: case K::ROR:
      EncodeOneOperand(out, r, OperationOf(r.kind), wide);
      break;
    case K::DAA: case K::PSH: case K::PUL:
      EncodeOneOperand(out, r, OperationOf(r.kind), false);
      break;
    case K::JMP:
    case K::JSR:
      // Jumps carry the whole 16-bit target instead of an offset, so no range check applies.
      out.Byte(Opcode(OpClass::Memory, false, OperationOf(r.kind)));
      out.Byte(isa::MemoryPostbyte(isa::Mode::Direct, isa::MemoryForm::MemoryOnly, 0));
      out.Word(r.operand1.value);
      break;
    case K::JMC:
    case K::JSD:
      out.Byte(Opcode(OpClass::Memory, false, OperationOf(r.kind)));
      out.Byte(isa::MemoryPostbyte(isa::Mode::Direct, isa::MemoryForm::ConditionFlag,
                                   RegisterCode(r.operand1)));
      out.Word(r.operand2.value);
      break;
    default:  // directives, operations without operand and branches are done above
      break;
    case K::DBNZ:
      if (r.mode1 == AM::Register) {
        out.Byte(static_cast<std::uint8_t>(isa::Control::DBNZRegister));
        out.Byte(isa::RegisterPostbyte(isa::RegisterForm::OneRegister, 0, RegisterCode(r.operand1)));
        // The offset counts from the end of all three bytes: a loop at 0x0200 back to itself gives
        // 0x0200 - 0x0203, stored as FD.
        out.Byte(BranchOffset(r.operand2.value, address, 3));
      } else {
        // Called only for its throw; the returned mode is not used.
        ModeCode(r.mode1);  // only <address> reaches here after the checks
        out.Byte(static_cast<std::uint8_t>(isa::Control::DBNZMemory));
        // The offset precedes the counter's address here, yet it is still measured from the end of
        // the four bytes.
        out.Byte(BranchOffset(r.operand2.value, address, 4));
        out.Word(r.operand1.value);
      }
      break;
  }
  return out.Count();
}

}  // namespace korvel
