// The assembler's vocabulary as plain data, and the one place every fact about
// an instruction kind is written: its written forms, its operand-count class,
// its group, the operand shapes it accepts, a one-line description, the flags
// it changes, the page of the instruction-set window it appears on, the opcode
// bytes of its forms and its shortest and longest length. The assembler
// matches mnemonics and takes its opcodes from this table; the editor's
// highlighter and the instruction-set pages read it too, so they never
// disagree with it. A test walks the table against the encoder and the
// executor.
//
// All names are upper-case Windows-1254 bytes (for example "\xC7IK" is ÇIK).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "isa/Encoding.h"

namespace korvel {

// 0 marks a line without mnemonic; 1-63 in the matching order of the table.
enum class InstructionKind : std::uint32_t {
  None = 0,
  ORG, EQU, RMB, DAT, END,
  MOV, LDA, STA, EXC, CHN,
  ADD, ADC, SUB, SUE, MUL, DIV, AND, OR, XOR,
  CLR, SET,
  INC, DEC, COM, NEG, DAA, PSH, PUL,
  EIN, DIN, NOP,
  LSL, LSR, ASR, ROL, ROR,
  CMP, BIT,
  BRA, JMP, JMC, BEQ, BNE, BGT, BGE, BLT, BHI, BHE, BLO, DIO, BIC, BIH, BNO, BNC, BNH,
  BSR, JSR, BSC, JSD, DBNZ,
  INT, RTS, RTI,
};
inline constexpr int kInstructionKindCount = 63;

enum class OperandCount : std::uint8_t {
  None,      // no operand field
  One,
  Two,
  OneOrTwo,  // CLR, SET
  List,      // DAT: one or more values separated by commas
};

enum class InstructionGroup : std::uint8_t {
  Directives,
  Transfers,
  ArithmeticLogic,
  BitFlag,
  OneOperand,
  NoOperand,
  CompareTest,
  RelativeBranches,
  AbsoluteJumps,
  DecrementBranch,
};

constexpr const char* GroupName(InstructionGroup group) {
  switch (group) {
    case InstructionGroup::Directives: return "Directives";
    case InstructionGroup::Transfers: return "Transfers";
    case InstructionGroup::ArithmeticLogic: return "Arithmetic and logic";
    case InstructionGroup::BitFlag: return "Bit and flag clear and set";
    case InstructionGroup::OneOperand: return "One-operand operations";
    case InstructionGroup::NoOperand: return "Operations without operand";
    case InstructionGroup::CompareTest: return "Compare and test";
    case InstructionGroup::RelativeBranches: return "Relative branches";
    case InstructionGroup::AbsoluteJumps: return "Absolute jumps and calls";
    case InstructionGroup::DecrementBranch: return "Decrement and branch";
  }
  return "";
}

// The pages of the instruction-set window; directives appear on All only.
enum class InstructionPage : std::uint8_t {
  All, Transfer, Arithmetic, Branch, Operation, Compare, Logic, Shift,
};

// The first byte of each machine-code form of a kind, in the order the
// instruction-set window lists them.
class OpcodeList {
 public:
  constexpr OpcodeList(std::initializer_list<std::uint8_t> codes) {
    for (std::uint8_t code : codes) bytes_[count_++] = code;
  }
  constexpr const std::uint8_t* begin() const { return bytes_.data(); }
  constexpr const std::uint8_t* end() const { return bytes_.data() + count_; }
  constexpr bool empty() const { return count_ == 0; }
  constexpr std::uint8_t front() const { return bytes_[0]; }
  constexpr bool Contains(std::uint8_t code) const {
    for (std::uint8_t own : *this)
      if (own == code) return true;
    return false;
  }

 private:
  std::array<std::uint8_t, 5> bytes_{};
  std::size_t count_ = 0;
};

struct InstructionInfo {
  InstructionKind kind;
  // Written forms in matching order; the first is the English one. Unused
  // slots are null.
  std::array<const char*, 4> forms;
  OperandCount operands;
  InstructionGroup group;
  // Accepted operand shapes: r8 = A B C D DK, reg = any register, acc = A or
  // B, flag = S N E T, flag5 = E Y N S T, n = bit number 0-7, imm = plain
  // value, mem = bracketed memory operand, addr = plain or bracketed address,
  // target = relative branch target, val = value known in the first pass.
  const char* shapes;
  const char* description;
  // Flags the instruction may change, as DK letters ("" for none).
  const char* flags;
  InstructionPage page;
  OpcodeList opcodes;  // empty for directives
  // Shortest and longest form in bytes; InstructionLength gives the length
  // of one written instruction, always within these.
  int minLength;
  int maxLength;

  constexpr bool IsDirective() const { return group == InstructionGroup::Directives; }
  // The operation number (bits 4-0) of a memory- or register-class kind; for
  // branch and control kinds the first opcode itself.
  constexpr isa::Operation OperationNumber() const {
    return static_cast<isa::Operation>(isa::OperationOf(opcodes.front()));
  }
  constexpr const char* English() const { return forms[0]; }
  constexpr int FormCount() const {
    int n = 0;
    while (n < 4 && forms[n] != nullptr) ++n;
    return n;
  }
};

namespace table_detail {
using G = InstructionGroup;
using C = OperandCount;
using K = InstructionKind;
using P = InstructionPage;
using O = isa::Operation;
using Br = isa::Branch;
using Ct = isa::Control;

constexpr std::uint8_t Opcode(isa::OpClass opClass, bool wide, O operation) {
  return isa::MakeOpcode(opClass, wide, static_cast<std::uint8_t>(operation));
}
constexpr std::uint8_t Mem(O operation) { return Opcode(isa::OpClass::Memory, false, operation); }
constexpr std::uint8_t Mem16(O operation) { return Opcode(isa::OpClass::Memory, true, operation); }
constexpr std::uint8_t Reg(O operation) { return Opcode(isa::OpClass::Register, false, operation); }
constexpr std::uint8_t Reg16(O operation) { return Opcode(isa::OpClass::Register, true, operation); }
constexpr std::uint8_t Branch(Br condition) {
  return static_cast<std::uint8_t>(isa::kBranchBase + static_cast<std::uint8_t>(condition));
}
// BSC has one opcode per condition flag; the assembler accepts E, N, S and T.
constexpr std::uint8_t ConditionalCall(FlagBit flag) {
  return static_cast<std::uint8_t>(Branch(Br::BSC) + flag);
}
constexpr std::uint8_t Control(Ct control) { return static_cast<std::uint8_t>(control); }

// Windows-1254 capitals used below: C7 Ç, D0 Ğ, D6 Ö, DC Ü, DD İ, DE Ş. Literals
// are split after an escape wherever a hexadecimal digit follows it.
inline constexpr std::array<InstructionInfo, kInstructionKindCount> kInstructionTable = {{
    {K::ORG, {"ORG", "BAS", "BA\xDE"}, C::One, G::Directives, "val",
     "Sets the address of the next line.", "",
     P::All, {}, 0, 0},
    {K::EQU, {"EQU", "EST", "E\xDET"}, C::One, G::Directives, "val",
     "Gives the line's label the value of the operand.", "",
     P::All, {}, 0, 0},
    {K::RMB, {"RMB", "YER"}, C::One, G::Directives, "val",
     "Reserves that many bytes without writing them.", "",
     P::All, {}, 0, 0},
    {K::DAT, {"DAT", "VER"}, C::List, G::Directives, "values separated by commas",
     "Stores one byte per value.", "",
     P::All, {}, 0, 0},
    {K::END, {"END", "SON"}, C::None, G::Directives, "",
     "Ends the source; later lines are not read.", "",
     P::All, {}, 0, 0},
    {K::MOV, {"MOV", "AKT"}, C::Two, G::Transfers, "reg, reg",
     "Copies the second register into the first.", "N S",
     P::Transfer, {Reg(O::LdaMov), Reg16(O::LdaMov)}, 2, 2},
    {K::LDA, {"LDA", "YUK", "Y\xDCK"}, C::Two, G::Transfers, "reg, imm or mem",
     "Loads a register from a value or memory.", "N S",
     P::Transfer, {Mem(O::LdaMov), Mem16(O::LdaMov)}, 2, 4},
    {K::STA, {"STA", "YAZ"}, C::Two, G::Transfers, "reg, mem or addr; imm, addr",
     "Stores a register, or an immediate byte, into memory.", "",
     P::Transfer, {Mem(O::StaExc), Mem16(O::StaExc)}, 2, 5},
    {K::EXC, {"EXC", "TKS"}, C::Two, G::Transfers, "reg, reg",
     "Exchanges two registers.", "",
     P::Transfer, {Reg(O::StaExc), Reg16(O::StaExc)}, 2, 2},
    {K::CHN, {"CHN", "DGS", "D\xD0\xDE"}, C::One, G::Transfers, "r8",
     "Exchanges the two halves of an 8-bit register.", "N S",
     P::Transfer, {Reg(O::Chn)}, 2, 2},
    {K::ADD, {"ADD", "TOP"}, C::Two, G::ArithmeticLogic, "acc or AB, imm, reg or mem",
     "Adds the second operand to the first.", "E Y N S T",
     P::Arithmetic, {Mem(O::Add), Mem16(O::Add), Reg(O::Add), Reg16(O::Add)}, 2, 4},
    {K::ADC, {"ADC", "TOPE"}, C::Two, G::ArithmeticLogic, "acc, imm, reg or mem",
     "Adds the second operand and the carry to the first.", "E Y N S T",
     P::Arithmetic, {Mem(O::Adc), Reg(O::Adc)}, 2, 4},
    {K::SUB, {"SUB", "CIK", "\xC7IK"}, C::Two, G::ArithmeticLogic, "acc or AB, imm, reg or mem",
     "Subtracts the second operand from the first.", "E N S T",
     P::Arithmetic, {Mem(O::Sub), Mem16(O::Sub), Reg(O::Sub), Reg16(O::Sub)}, 2, 4},
    {K::SUE, {"SUE", "CIKE", "\xC7IKE"}, C::Two, G::ArithmeticLogic, "acc, imm, reg or mem",
     "Subtracts the second operand and the borrow from the first.", "E N S T",
     P::Arithmetic, {Mem(O::Sue), Reg(O::Sue)}, 2, 4},
    {K::MUL, {"MUL", "CAR", "\xC7" "AR"}, C::Two, G::ArithmeticLogic, "A, imm, reg or mem",
     "Multiplies A by an 8-bit value into AB.", "N S",
     P::Arithmetic, {Mem(O::MulDiv), Reg(O::MulDiv)}, 2, 4},
    {K::DIV, {"DIV", "BOL", "B\xD6L"}, C::Two, G::ArithmeticLogic, "AB, imm, r8 or mem",
     "Divides AB by an 8-bit value: quotient in AB, remainder in C.", "N S T",
     P::Arithmetic, {Mem16(O::MulDiv), Reg16(O::MulDiv)}, 2, 4},
    {K::AND, {"AND", "VE"}, C::Two, G::ArithmeticLogic, "acc, imm, reg or mem",
     "Bitwise and into an accumulator.", "N S",
     P::Logic, {Mem(O::And), Reg(O::And)}, 2, 4},
    {K::OR, {"OR", "VEYA"}, C::Two, G::ArithmeticLogic, "acc, imm, reg or mem",
     "Bitwise or into an accumulator.", "N S",
     P::Logic, {Mem(O::Or), Reg(O::Or)}, 2, 4},
    {K::XOR, {"XOR", "YADA"}, C::Two, G::ArithmeticLogic, "acc, imm, reg or mem",
     "Bitwise exclusive or into an accumulator.", "N S",
     P::Logic, {Mem(O::Xor), Reg(O::Xor)}, 2, 4},
    {K::CLR, {"CLR", "SIL", "S\xDDL"}, C::OneOrTwo, G::BitFlag, "n, r8 or mem; flag5; r8; mem",
     "Clears a bit, a flag, an 8-bit register or a memory byte (the last two set S, clear E Y N T).",
     "E Y N S T",
     P::Operation, {Mem(O::Clr), Reg(O::Clr), Reg(O::ClrFlag), Mem(O::ClrBit), Reg(O::ClrBit)}, 2, 4},
    {K::SET, {"SET", "KUR"}, C::OneOrTwo, G::BitFlag, "n, r8 or mem; flag5",
     "Sets a bit or a flag (no other flag changes).", "",
     P::Operation, {Reg(O::SetFlag), Mem(O::SetBit), Reg(O::SetBit)}, 2, 4},
    {K::INC, {"INC", "\xDDNC", "ART"}, C::One, G::OneOperand, "reg or mem",
     "Adds one.", "E N S T",
     P::Arithmetic, {Mem(O::Inc), Reg(O::Inc), Reg16(O::Inc)}, 2, 4},
    {K::DEC, {"DEC", "AZT"}, C::One, G::OneOperand, "reg or mem",
     "Subtracts one.", "E N S T",
     P::Arithmetic, {Mem(O::Dec), Reg(O::Dec), Reg16(O::Dec)}, 2, 4},
    {K::COM, {"COM", "TUM", "T\xDCM"}, C::One, G::OneOperand, "r8 or mem",
     "Inverts every bit.", "N S",
     P::Logic, {Mem(O::Com), Reg(O::Com)}, 2, 4},
    {K::NEG, {"NEG", "EKS"}, C::One, G::OneOperand, "r8 or mem",
     "Negates (two's complement).", "N S",
     P::Arithmetic, {Mem(O::Neg), Reg(O::Neg)}, 2, 4},
    {K::DAA, {"DAA", "ONA"}, C::One, G::OneOperand, "acc",
     "Adjusts an accumulator to packed decimal after an addition.", "E Y",
     P::Arithmetic, {Reg(O::JsrDaa)}, 2, 2},
    {K::PSH, {"PSH", "YIG", "YI\xD0"}, C::One, G::OneOperand, "acc",
     "Pushes an accumulator onto the stack.", "",
     P::Transfer, {Reg(O::JsdPsh)}, 2, 2},
    {K::PUL, {"PUL", "CEK", "\xC7" "EK"}, C::One, G::OneOperand, "acc",
     "Pulls an accumulator from the stack.", "N S",
     P::Transfer, {Reg(O::Pul)}, 2, 2},
    {K::EIN, {"EIN", "E\xDDN", "KIZ", "K\xDDZ"}, C::None, G::NoOperand, "",
     "Enables interrupts (clears K).", "K",
     P::Operation, {Control(Ct::EIN)}, 1, 1},
    {K::DIN, {"DIN", "D\xDDN", "KEN"}, C::None, G::NoOperand, "",
     "Disables interrupts (sets K).", "K",
     P::Operation, {Control(Ct::DIN)}, 1, 1},
    {K::NOP, {"NOP", "GEC", "GE\xC7"}, C::None, G::NoOperand, "",
     "Does nothing.", "",
     P::Operation, {Control(Ct::NOP)}, 1, 1},
    {K::LSL, {"LSL", "SOL"}, C::One, G::OneOperand, "r8 or mem",
     "Shifts left; bit 7 goes to E.", "E N S",
     P::Shift, {Mem(O::Lsl), Reg(O::Lsl)}, 2, 4},
    {K::LSR, {"LSR", "SAG", "SA\xD0"}, C::One, G::OneOperand, "r8 or mem",
     "Shifts right; bit 0 goes to E.", "E N S",
     P::Shift, {Mem(O::Lsr), Reg(O::Lsr)}, 2, 4},
    {K::ASR, {"ASR", "SAGI", "SA\xD0\xDD"}, C::One, G::OneOperand, "r8 or mem",
     "Shifts right keeping the sign; bit 0 goes to E.", "E N S",
     P::Shift, {Mem(O::Asr), Reg(O::Asr)}, 2, 4},
    {K::ROL, {"ROL", "SOLD"}, C::One, G::OneOperand, "r8 or mem",
     "Rotates left through E.", "E N S",
     P::Shift, {Mem(O::Rol), Reg(O::Rol)}, 2, 4},
    {K::ROR, {"ROR", "SAGD", "SA\xD0" "D"}, C::One, G::OneOperand, "r8 or mem",
     "Rotates right through E.", "E N S",
     P::Shift, {Mem(O::Ror), Reg(O::Ror)}, 2, 4},
    {K::CMP, {"CMP", "KAR"}, C::Two, G::CompareTest, "reg, imm, reg or mem",
     "Compares by subtraction without storing the result.", "E Y N S T",
     P::Compare, {Mem(O::Cmp), Mem16(O::Cmp), Reg(O::Cmp), Reg16(O::Cmp)}, 2, 4},
    {K::BIT, {"BIT", "SIN"}, C::Two, G::CompareTest, "r8, imm, r8 or mem",
     "Tests bits by a bitwise and without storing the result.", "N S",
     P::Compare, {Mem(O::Bit), Reg(O::Bit)}, 2, 4},
    {K::BRA, {"BRA", "DAL"}, C::One, G::RelativeBranches, "target",
     "Branches always.", "",
     P::Branch, {Branch(Br::BRA)}, 2, 2},
    {K::JMP, {"JMP", "BAG", "BA\xD0"}, C::One, G::AbsoluteJumps, "addr",
     "Jumps to an address.", "",
     P::Branch, {Mem(O::Jmp)}, 4, 4},
    {K::JMC, {"JMC", "BAGK", "BA\xD0K"}, C::Two, G::AbsoluteJumps, "flag, addr",
     "Jumps to an address when the flag is 1.", "",
     P::Branch, {Mem(O::Jmc)}, 4, 4},
    {K::BEQ, {"BEQ", "DEE"}, C::One, G::RelativeBranches, "target",
     "Branches when S = 1 (equal).", "",
     P::Branch, {Branch(Br::BEQ)}, 2, 2},
    {K::BNE, {"BNE", "DED"}, C::One, G::RelativeBranches, "target",
     "Branches when S = 0 (not equal).", "",
     P::Branch, {Branch(Br::BNE)}, 2, 2},
    {K::BGT, {"BGT", "DEB"}, C::One, G::RelativeBranches, "target",
     "Branches when greater (signed): S = 0 and N = T.", "",
     P::Branch, {Branch(Br::BGT)}, 2, 2},
    {K::BGE, {"BGE", "DBE"}, C::One, G::RelativeBranches, "target",
     "Branches when greater or equal (signed): N = T.", "",
     P::Branch, {Branch(Br::BGE)}, 2, 2},
    {K::BLT, {"BLT", "DEK"}, C::One, G::RelativeBranches, "target",
     "Branches when less (signed): N differs from T.", "",
     P::Branch, {Branch(Br::BLT)}, 2, 2},
    {K::BHI, {"BHI", "DEI", "DE\xDD"}, C::One, G::RelativeBranches, "target",
     "Branches when higher (unsigned): E = 0 and S = 0.", "",
     P::Branch, {Branch(Br::BHI)}, 2, 2},
    {K::BHE, {"BHE", "DIE", "D\xDD" "E"}, C::One, G::RelativeBranches, "target",
     "Branches when higher or equal (unsigned): E = 0.", "",
     P::Branch, {Branch(Br::BHE)}, 2, 2},
    {K::BLO, {"BLO", "DEU"}, C::One, G::RelativeBranches, "target",
     "Branches when lower (unsigned): E = 1.", "",
     P::Branch, {Branch(Br::BLO)}, 2, 2},
    {K::DIO, {"DIO", "D\xDDO", "DTV"}, C::One, G::RelativeBranches, "target",
     "Branches on overflow: T = 1.", "",
     P::Branch, {Branch(Br::DIO)}, 2, 2},
    {K::BIC, {"BIC", "B\xDD" "C", "DEV"}, C::One, G::RelativeBranches, "target",
     "Branches on carry: E = 1.", "",
     P::Branch, {Branch(Br::BIC)}, 2, 2},
    {K::BIH, {"BIH", "B\xDDH", "DYV"}, C::One, G::RelativeBranches, "target",
     "Branches on half carry: Y = 1.", "",
     P::Branch, {Branch(Br::BIH)}, 2, 2},
    {K::BNO, {"BNO", "DTY"}, C::One, G::RelativeBranches, "target",
     "Branches on no overflow: T = 0.", "",
     P::Branch, {Branch(Br::BNO)}, 2, 2},
    {K::BNC, {"BNC", "DEY"}, C::One, G::RelativeBranches, "target",
     "Branches on no carry: E = 0.", "",
     P::Branch, {Branch(Br::BNC)}, 2, 2},
    {K::BNH, {"BNH", "DYY"}, C::One, G::RelativeBranches, "target",
     "Branches on no half carry: Y = 0.", "",
     P::Branch, {Branch(Br::BNH)}, 2, 2},
    {K::BSR, {"BSR", "ALT"}, C::One, G::RelativeBranches, "target",
     "Calls a subroutine at a relative target.", "",
     P::Branch, {Branch(Br::BSR)}, 2, 2},
    {K::JSR, {"JSR", "ALTD"}, C::One, G::AbsoluteJumps, "addr",
     "Calls a subroutine at an address.", "",
     P::Branch, {Mem(O::JsrDaa)}, 4, 4},
    {K::BSC, {"BSC", "ALTK"}, C::Two, G::RelativeBranches, "flag, target",
     "Calls a subroutine at a relative target when the flag is 1.", "",
     P::Branch,
     {ConditionalCall(FlagE), ConditionalCall(FlagN), ConditionalCall(FlagS), ConditionalCall(FlagT)}, 2, 2},
    {K::JSD, {"JSD", "ALDK"}, C::Two, G::AbsoluteJumps, "flag, addr",
     "Calls a subroutine at an address when the flag is 1.", "",
     P::Branch, {Mem(O::JsdPsh)}, 4, 4},
    {K::DBNZ, {"DBNZ", "ADED"}, C::Two, G::DecrementBranch,
     "r8 other than DK, or an address in angle brackets; target",
     "Decrements and branches unless the result is zero.", "",
     P::Branch, {Control(Ct::DBNZRegister), Control(Ct::DBNZMemory)}, 3, 4},
    {K::INT, {"INT", "\xDDNT", "KES"}, C::None, G::NoOperand, "",
     "Saves the registers on the stack and jumps through the vector at $FFFA.", "",
     P::Operation, {Control(Ct::INT)}, 1, 1},
    {K::RTS, {"RTS", "DON", "D\xD6N"}, C::None, G::NoOperand, "",
     "Returns from a subroutine.", "",
     P::Operation, {Control(Ct::RTS)}, 1, 1},
    {K::RTI, {"RTI", "RT\xDD", "DONK", "D\xD6NK"}, C::None, G::NoOperand, "",
     "Returns from an interrupt, restoring the registers.", "E Y N S T K",
     P::Operation, {Control(Ct::RTI)}, 1, 1},
}};
}  // namespace table_detail
using table_detail::kInstructionTable;

// kind 1..63; None has no entry.
constexpr const InstructionInfo& InfoOf(InstructionKind kind) {
  return kInstructionTable[static_cast<std::size_t>(kind) - 1];
}

// The reserved names: the only register operands, in the symbol table's order.
inline constexpr std::array<const char*, 14> kRegisterNames = {
    "A", "B", "C", "D", "AB", "CD", "SK", "YG", "DK", "E", "Y", "N", "S", "T"};

struct PredefinedSymbol {
  const char* name;  // Windows-1254
  std::uint16_t value;
  const char* meaning;
};

inline constexpr std::array<PredefinedSymbol, 16> kPredefinedSymbols = {{
    {"P\xDD" "A", 0x8080, "first PIA register"},
    {"P\xDD" "A.A", 0x8080, "PIA port A data"},
    {"\xDDSKELE.A", 0x8080, "PIA port A data"},
    {"Y\xD6NLEN.A", 0x8081, "PIA port A direction"},
    {"DURDEN.A", 0x8082, "PIA port A control"},
    {"P\xDD" "A.B", 0x8083, "PIA port B data"},
    {"\xDDSKELE.B", 0x8083, "PIA port B data"},
    {"Y\xD6NLEN.B", 0x8084, "PIA port B direction"},
    {"DURDEN.B", 0x8085, "PIA port B control"},
    {"OKUYAZ", 0x0000, "start of the read-write memory"},
    {"SALTOKU", 0xA000, "start of the read-only memory"},
    {"AS\xDD" "A", 0x8086, "first register of a serial interface (not fitted)"},
    {"VER\xDD" "C\xDD", 0x8086, "serial interface, transmit data (not fitted)"},
    {"ALICI", 0x8086, "serial interface, receive data (not fitted)"},
    {"DURUM", 0x8087, "serial interface status (not fitted)"},
    {"DENET\xDDM", 0x8088, "serial interface control (not fitted)"},
}};

}  // namespace korvel
