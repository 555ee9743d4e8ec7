// The assembler's vocabulary as plain data: every instruction kind with all of
// its written forms, its operand-count class, its group, the operand shapes it
// accepts, a one-line description and the flags it changes. The assembler
// matches mnemonics against this table; the editor's highlighter and the
// instruction-set pages read it too, so they never disagree with it.
//
// All names are upper-case Windows-1254 bytes (for example "\xC7IK" is ÇIK).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace OrnekKVL {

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

// Windows-1254 capitals used below: C7 Ç, D0 Ğ, D6 Ö, DC Ü, DD İ, DE Ş. Literals
// are split after an escape wherever a hexadecimal digit follows it.
inline constexpr std::array<InstructionInfo, kInstructionKindCount> kInstructionTable = {{
    {K::ORG, {"ORG", "BAS", "BA\xDE"}, C::One, G::Directives, "val",
     "Sets the address of the next line.", ""},
    {K::EQU, {"EQU", "EST", "E\xDET"}, C::One, G::Directives, "val",
     "Gives the line's label the value of the operand.", ""},
    {K::RMB, {"RMB", "YER"}, C::One, G::Directives, "val",
     "Reserves that many bytes without writing them.", ""},
    {K::DAT, {"DAT", "VER"}, C::List, G::Directives, "values separated by commas",
     "Stores one byte per value.", ""},
    {K::END, {"END", "SON"}, C::None, G::Directives, "",
     "Ends the source; later lines are not read.", ""},
    {K::MOV, {"MOV", "AKT"}, C::Two, G::Transfers, "reg, reg",
     "Copies the second register into the first.", "N S"},
    {K::LDA, {"LDA", "YUK", "Y\xDCK"}, C::Two, G::Transfers, "reg, imm or mem",
     "Loads a register from a value or memory.", "N S"},
    {K::STA, {"STA", "YAZ"}, C::Two, G::Transfers, "reg, mem or addr; imm, addr",
     "Stores a register, or an immediate byte, into memory.", ""},
    {K::EXC, {"EXC", "TKS"}, C::Two, G::Transfers, "reg, reg",
     "Exchanges two registers.", ""},
    {K::CHN, {"CHN", "DGS", "D\xD0\xDE"}, C::One, G::Transfers, "r8",
     "Exchanges the two halves of an 8-bit register.", "N S"},
    {K::ADD, {"ADD", "TOP"}, C::Two, G::ArithmeticLogic, "acc or AB, imm, reg or mem",
     "Adds the second operand to the first.", "E Y N S T"},
    {K::ADC, {"ADC", "TOPE"}, C::Two, G::ArithmeticLogic, "acc, imm, reg or mem",
     "Adds the second operand and the carry to the first.", "E Y N S T"},
    {K::SUB, {"SUB", "CIK", "\xC7IK"}, C::Two, G::ArithmeticLogic, "acc or AB, imm, reg or mem",
     "Subtracts the second operand from the first.", "E N S T"},
    {K::SUE, {"SUE", "CIKE", "\xC7IKE"}, C::Two, G::ArithmeticLogic, "acc, imm, reg or mem",
     "Subtracts the second operand and the borrow from the first.", "E N S T"},
    {K::MUL, {"MUL", "CAR", "\xC7" "AR"}, C::Two, G::ArithmeticLogic, "A, imm, reg or mem",
     "Multiplies A by an 8-bit value into AB.", "N S"},
    {K::DIV, {"DIV", "BOL", "B\xD6L"}, C::Two, G::ArithmeticLogic, "AB, imm, r8 or mem",
     "Divides AB by an 8-bit value: quotient in AB, remainder in C.", "N S T"},
    {K::AND, {"AND", "VE"}, C::Two, G::ArithmeticLogic, "acc, imm, reg or mem",
     "Bitwise and into an accumulator.", "N S"},
    {K::OR, {"OR", "VEYA"}, C::Two, G::ArithmeticLogic, "acc, imm, reg or mem",
     "Bitwise or into an accumulator.", "N S"},
    {K::XOR, {"XOR", "YADA"}, C::Two, G::ArithmeticLogic, "acc, imm, reg or mem",
     "Bitwise exclusive or into an accumulator.", "N S"},
    {K::CLR, {"CLR", "SIL", "S\xDDL"}, C::OneOrTwo, G::BitFlag, "n, r8 or mem; flag5; r8; mem",
     "Clears a bit, a flag, an 8-bit register or a memory byte (the last two set S, clear E Y N T).",
     "E Y N S T"},
    {K::SET, {"SET", "KUR"}, C::OneOrTwo, G::BitFlag, "n, r8 or mem; flag5",
     "Sets a bit or a flag (no other flag changes).", ""},
    {K::INC, {"INC", "\xDDNC", "ART"}, C::One, G::OneOperand, "reg or mem",
     "Adds one.", "E N S T"},
    {K::DEC, {"DEC", "AZT"}, C::One, G::OneOperand, "reg or mem",
     "Subtracts one.", "E N S T"},
    {K::COM, {"COM", "TUM", "T\xDCM"}, C::One, G::OneOperand, "r8 or mem",
     "Inverts every bit.", "N S"},
    {K::NEG, {"NEG", "EKS"}, C::One, G::OneOperand, "r8 or mem",
     "Negates (two's complement).", "N S"},
    {K::DAA, {"DAA", "ONA"}, C::One, G::OneOperand, "acc",
     "Adjusts an accumulator to packed decimal after an addition.", "E Y"},
    {K::PSH, {"PSH", "YIG", "YI\xD0"}, C::One, G::OneOperand, "acc",
     "Pushes an accumulator onto the stack.", ""},
    {K::PUL, {"PUL", "CEK", "\xC7" "EK"}, C::One, G::OneOperand, "acc",
     "Pulls an accumulator from the stack.", "N S"},
    {K::EIN, {"EIN", "E\xDDN", "KIZ", "K\xDDZ"}, C::None, G::NoOperand, "",
     "Enables interrupts (clears K).", "K"},
    {K::DIN, {"DIN", "D\xDDN", "KEN"}, C::None, G::NoOperand, "",
     "Disables interrupts (sets K).", "K"},
    {K::NOP, {"NOP", "GEC", "GE\xC7"}, C::None, G::NoOperand, "",
     "Does nothing.", ""},
    {K::LSL, {"LSL", "SOL"}, C::One, G::OneOperand, "r8 or mem",
     "Shifts left; bit 7 goes to E.", "E N S"},
    {K::LSR, {"LSR", "SAG", "SA\xD0"}, C::One, G::OneOperand, "r8 or mem",
     "Shifts right; bit 0 goes to E.", "E N S"},
    {K::ASR, {"ASR", "SAGI", "SA\xD0\xDD"}, C::One, G::OneOperand, "r8 or mem",
     "Shifts right keeping the sign; bit 0 goes to E.", "E N S"},
    {K::ROL, {"ROL", "SOLD"}, C::One, G::OneOperand, "r8 or mem",
     "Rotates left through E.", "E N S"},
    {K::ROR, {"ROR", "SAGD", "SA\xD0" "D"}, C::One, G::OneOperand, "r8 or mem",
     "Rotates right through E.", "E N S"},
    {K::CMP, {"CMP", "KAR"}, C::Two, G::CompareTest, "reg, imm, reg or mem",
     "Compares by subtraction without storing the result.", "E Y N S T"},
    {K::BIT, {"BIT", "SIN"}, C::Two, G::CompareTest, "r8, imm, r8 or mem",
     "Tests bits by a bitwise and without storing the result.", "N S"},
    {K::BRA, {"BRA", "DAL"}, C::One, G::RelativeBranches, "target",
     "Branches always.", ""},
    {K::JMP, {"JMP", "BAG", "BA\xD0"}, C::One, G::AbsoluteJumps, "addr",
     "Jumps to an address.", ""},
    {K::JMC, {"JMC", "BAGK", "BA\xD0K"}, C::Two, G::AbsoluteJumps, "flag, addr",
     "Jumps to an address when the flag is 1.", ""},
    {K::BEQ, {"BEQ", "DEE"}, C::One, G::RelativeBranches, "target",
     "Branches when S = 1 (equal).", ""},
    {K::BNE, {"BNE", "DED"}, C::One, G::RelativeBranches, "target",
     "Branches when S = 0 (not equal).", ""},
    {K::BGT, {"BGT", "DEB"}, C::One, G::RelativeBranches, "target",
     "Branches when greater (signed): S = 0 and N = T.", ""},
    {K::BGE, {"BGE", "DBE"}, C::One, G::RelativeBranches, "target",
     "Branches when greater or equal (signed): N = T.", ""},
    {K::BLT, {"BLT", "DEK"}, C::One, G::RelativeBranches, "target",
     "Branches when less (signed): N differs from T.", ""},
    {K::BHI, {"BHI", "DEI", "DE\xDD"}, C::One, G::RelativeBranches, "target",
     "Branches when higher (unsigned): E = 0 and S = 0.", ""},
    {K::BHE, {"BHE", "DIE", "D\xDD" "E"}, C::One, G::RelativeBranches, "target",
     "Branches when higher or equal (unsigned): E = 0.", ""},
    {K::BLO, {"BLO", "DEU"}, C::One, G::RelativeBranches, "target",
     "Branches when lower (unsigned): E = 1.", ""},
    {K::DIO, {"DIO", "D\xDDO", "DTV"}, C::One, G::RelativeBranches, "target",
     "Branches on overflow: T = 1.", ""},
    {K::BIC, {"BIC", "B\xDD" "C", "DEV"}, C::One, G::RelativeBranches, "target",
     "Branches on carry: E = 1.", ""},
    {K::BIH, {"BIH", "B\xDDH", "DYV"}, C::One, G::RelativeBranches, "target",
     "Branches on half carry: Y = 1.", ""},
    {K::BNO, {"BNO", "DTY"}, C::One, G::RelativeBranches, "target",
     "Branches on no overflow: T = 0.", ""},
    {K::BNC, {"BNC", "DEY"}, C::One, G::RelativeBranches, "target",
     "Branches on no carry: E = 0.", ""},
    {K::BNH, {"BNH", "DYY"}, C::One, G::RelativeBranches, "target",
     "Branches on no half carry: Y = 0.", ""},
    {K::BSR, {"BSR", "ALT"}, C::One, G::RelativeBranches, "target",
     "Calls a subroutine at a relative target.", ""},
    {K::JSR, {"JSR", "ALTD"}, C::One, G::AbsoluteJumps, "addr",
     "Calls a subroutine at an address.", ""},
    {K::BSC, {"BSC", "ALTK"}, C::Two, G::RelativeBranches, "flag, target",
     "Calls a subroutine at a relative target when the flag is 1.", ""},
    {K::JSD, {"JSD", "ALDK"}, C::Two, G::AbsoluteJumps, "flag, addr",
     "Calls a subroutine at an address when the flag is 1.", ""},
    {K::DBNZ, {"DBNZ", "ADED"}, C::Two, G::DecrementBranch,
     "r8 other than DK, or an address in angle brackets; target",
     "Decrements and branches unless the result is zero.", ""},
    {K::INT, {"INT", "\xDDNT", "KES"}, C::None, G::NoOperand, "",
     "Saves the registers on the stack and jumps through the vector at $FFFA.", ""},
    {K::RTS, {"RTS", "DON", "D\xD6N"}, C::None, G::NoOperand, "",
     "Returns from a subroutine.", ""},
    {K::RTI, {"RTI", "RT\xDD", "DONK", "D\xD6NK"}, C::None, G::NoOperand, "",
     "Returns from an interrupt, restoring the registers.", "E Y N S T K"},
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

}  // namespace OrnekKVL
