// The machine-code format. The encoder (assembler) and the executor (machine)
// both read these tables, so the two sides cannot drift apart.
#pragma once

#include <cstdint>

#include "isa/MemoryMap.h"

#include "isa/Registers.h"

namespace korvel::isa {

// Opcode byte: bits 7-6 class, bit 5 width, bits 4-0 operation.
enum class OpClass : std::uint8_t {
  Memory = 0,    // postbyte follows; immediate or memory operand
  Register = 1,  // postbyte follows; registers, flags or bit numbers only
  Branch = 2,    // one signed offset byte follows
  Control = 3,
};

constexpr std::uint8_t kWidthBit = 0x20;  // 16-bit operation
constexpr std::uint8_t kOperationMask = 0x1F;

constexpr OpClass ClassOf(std::uint8_t opcode) { return static_cast<OpClass>(opcode >> 6); }
constexpr bool IsWide(std::uint8_t opcode) { return (opcode & kWidthBit) != 0; }
constexpr std::uint8_t OperationOf(std::uint8_t opcode) { return opcode & kOperationMask; }
constexpr std::uint8_t MakeOpcode(OpClass cls, bool wide, std::uint8_t operation) {
  return static_cast<std::uint8_t>((static_cast<unsigned>(cls) << 6) | (wide ? kWidthBit : 0) |
                                   (operation & kOperationMask));
}

// Operation numbers (bits 4-0) of the memory and register classes. Where the
// two classes differ, the name gives the memory meaning first.
enum class Operation : std::uint8_t {
  LdaMov = 0x00,
  StaExc = 0x01,
  Chn = 0x02,  // register class only
  Add = 0x03,
  Adc = 0x04,
  Sub = 0x05,
  Sue = 0x06,
  MulDiv = 0x07,  // MUL when W = 0, DIV when W = 1
  And = 0x08,
  Or = 0x09,
  Xor = 0x0A,
  Clr = 0x0B,      // memory byte or register
  ClrFlag = 0x0C,  // register class only
  ClrBit = 0x0D,
  SetFlag = 0x0E,  // register class only
  SetBit = 0x0F,
  Inc = 0x10,
  Dec = 0x11,
  Com = 0x12,
  Neg = 0x13,
  JsrDaa = 0x14,  // memory: JSR, register: DAA
  JsdPsh = 0x15,  // memory: JSD, register: PSH
  Pul = 0x16,     // register class only
  Lsl = 0x17,
  Lsr = 0x18,
  Asr = 0x19,
  Rol = 0x1A,
  Ror = 0x1B,
  Cmp = 0x1C,
  Bit = 0x1D,
  Jmp = 0x1E,  // memory class only
  Jmc = 0x1F,  // memory class only
};

// Memory-class postbyte: bits 7-5 mode, bits 4-3 form, bits 2-0 register,
// bit number or flag code.
enum class MemoryForm : std::uint8_t {
  RegisterAndMemory = 0,
  MemoryOnly = 1,
  BitNumber = 2,
  ConditionFlag = 3,
};

// Register-class postbyte: bits 7-6 form.
enum class RegisterForm : std::uint8_t {
  TwoRegisters = 0,   // bits 5-3 first register, bits 2-0 second
  OneRegister = 1,    // bits 2-0 register
  OneFlag = 2,        // bits 2-0 flag code
  BitOfRegister = 3,  // bits 5-3 bit number, bits 2-0 register
};

// Addressing mode codes M of the memory class.
enum class Mode : std::uint8_t {
  Immediate = 0,        // value follows
  Direct = 1,           // <address>
  IndirectCD = 2,       // <CD>
  Index = 3,            // <SK+n>
  IndexIncrement = 4,   // <SK+n>+m
  IndexDecrement = 5,   // <SK+n>-m
  IndexCD = 6,          // <CD+SK+n>
  Stack = 7,            // <YG+n>
};

// Operand bytes after the postbyte for modes 1-7 (immediates are sized by the
// instruction).
constexpr std::uint8_t kModeOperandBytes[8] = {0, 2, 0, 1, 2, 2, 1, 1};

constexpr std::uint8_t MemoryPostbyte(Mode mode, MemoryForm form, std::uint8_t low3) {
  return static_cast<std::uint8_t>((static_cast<unsigned>(mode) << 5) |
                                   (static_cast<unsigned>(form) << 3) | (low3 & 7));
}
constexpr Mode ModeOf(std::uint8_t postbyte) { return static_cast<Mode>(postbyte >> 5); }
constexpr MemoryForm MemoryFormOf(std::uint8_t postbyte) {
  return static_cast<MemoryForm>((postbyte >> 3) & 3);
}
constexpr std::uint8_t RegisterPostbyte(RegisterForm form, std::uint8_t high3, std::uint8_t low3) {
  return static_cast<std::uint8_t>((static_cast<unsigned>(form) << 6) | ((high3 & 7) << 3) |
                                   (low3 & 7));
}
constexpr RegisterForm RegisterFormOf(std::uint8_t postbyte) {
  return static_cast<RegisterForm>(postbyte >> 6);
}
// The one postbyte form each register-class operation is encoded with; the
// executor accepts no other. kNoRegisterForm marks numbers with no
// register-class instruction.
constexpr int kNoRegisterForm = -1;
constexpr int kRegisterOperationForm[32] = {
    0, 0, 1, 0, 0, 0, 0, 0,  // MOV EXC CHN ADD ADC SUB SUE MUL/DIV
    0, 0, 0, 1, 2, 3, 2, 3,  // AND OR XOR CLR-reg CLR-flag CLR-bit SET-flag SET-bit
    1, 1, 1, 1, 1, 1, 1, 1,  // INC DEC COM NEG DAA PSH PUL LSL
    1, 1, 1, 1, 0, 0, kNoRegisterForm, kNoRegisterForm,  // LSR ASR ROL ROR CMP BIT - -
};
constexpr int RegisterFormFor(Operation operation) {
  return kRegisterOperationForm[static_cast<unsigned>(operation) & kOperationMask];
}

constexpr std::uint8_t High3(std::uint8_t postbyte) { return (postbyte >> 3) & 7; }
constexpr std::uint8_t Low3(std::uint8_t postbyte) { return postbyte & 7; }

// 3-bit register codes inside instructions. The width bit chooses the column.
constexpr int kInvalidRegister = -1;
constexpr int kRegisterFromCode8[8] = {RegA,  RegB, RegC, RegD, RegDK, kInvalidRegister,
                                       kInvalidRegister, kInvalidRegister};
constexpr int kRegisterFromCode16[8] = {RegAB, kInvalidRegister, RegCD, kInvalidRegister,
                                        kInvalidRegister, RegSK, RegYG, kInvalidRegister};
constexpr int RegisterFromCode(std::uint8_t code, bool wide) {
  return wide ? kRegisterFromCode16[code & 7] : kRegisterFromCode8[code & 7];
}

// Register codes by name, as the encoder writes them.
struct NamedCode {
  const char* name;
  std::uint8_t code;
};
constexpr NamedCode kRegisterCodes[] = {
    {"A", 0}, {"AB", 0}, {"B", 1}, {"C", 2}, {"CD", 2}, {"D", 3}, {"DK", 4}, {"SK", 5}, {"YG", 6},
};
// Flag codes are the DK bit numbers.
constexpr NamedCode kFlagCodes[] = {
    {"E", FlagE}, {"Y", FlagY}, {"N", FlagN}, {"S", FlagS}, {"T", FlagT},
};

// Branch class: opcode 0x80 + condition number, then a signed offset byte.
enum class Branch : std::uint8_t {
  BRA = 0x00,
  BEQ = 0x01,
  BNE = 0x02,
  BGT = 0x03,
  BGE = 0x04,
  BLT = 0x05,
  BHI = 0x06,
  BHE = 0x07,
  BLO = 0x08,
  DIO = 0x09,
  BNO = 0x0A,
  BIC = 0x0B,
  BNC = 0x0C,
  BIH = 0x0D,
  BNH = 0x0E,
  BSR = 0x0F,
  BSC = 0x10,  // + flag code (E, N, S, T; Y = 0x11 is never valid)
};
constexpr std::uint8_t kBranchBase = 0x80;
constexpr std::uint8_t kLastBranchCondition = 0x14;
constexpr std::uint8_t kBranchLength = 2;

// Control class opcodes.
enum class Control : std::uint8_t {
  EIN = 0xC0,
  DIN = 0xC1,
  NOP = 0xC2,
  INT = 0xC3,
  RTS = 0xC4,
  RTI = 0xC5,
  DBNZRegister = 0xC6,  // C6, 40 + register code, offset
  DBNZMemory = 0xC7,    // C7, offset, address high, address low
};
constexpr std::uint8_t kLastControl = 0xC7;

// Fixed postbytes the encoder writes for common forms.
constexpr std::uint8_t kOneRegisterPostbyte = 0x40;    // form 01, register in bits 2-0
constexpr std::uint8_t kOneFlagPostbyte = 0x80;        // form 10, flag in bits 2-0
constexpr std::uint8_t kBitOfRegisterPostbyte = 0xC0;  // form 11
constexpr std::uint8_t kStaImmediatePostbyte = 0x08;   // STA of an immediate byte

}  // namespace korvel::isa
