// {source line, bytes} for every instruction kind and operand form, run
// through both passes: the listing's code column, the bytes in memory and the
// length the first pass counted must all agree.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "assembler/Encoder.h"
#include "assembler/InstructionLength.h"
#include "assembler/OperandChecks.h"
#include "assembler_helpers.h"

namespace korvel {
namespace {

using testing_asm::Assemble;
using testing_asm::Assembly;

// Assembles one instruction at a time at address 0 and compares the result with bytes written out
// by hand. Each row of the tables below is one run of the parameterized test, which takes the
// bytes from three places: the listing text, the machine's memory, and the lengths given by
// InstructionLength and EncodeInstruction. Because these are checked against the same row, a
// change to the encoder alone or to the length rules alone makes a row fail. The two BranchOffset
// tests at the end cover the limits of relative jumps, first through both passes and then by
// calling the function directly.
struct EncodingCase {
  const char* line;   // UTF-8, assembled at address 0 after "START"
  const char* bytes;  // as the listing shows them
};

// GoogleTest finds this overload by its argument type and names a failing row by its source line.
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.line; }

std::string MemoryHex(MemoryCollection& m, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    // Room for two digits and the closing NUL.
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", m.ReadByte(static_cast<std::uint16_t>(i)));
    // Blanks go between bytes only, so the text can be compared directly with the bytes column of
    // a row.
    if (i > 0) out += ' ';
    out += hex;
  }
  return out;
}

class Encoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(Encoding, ListingMemoryAndLengthAgree) {
  const EncodingCase& c = GetParam();
  MemoryCollection machine;
  // The longest instruction in the tables has five bytes, so eight marked bytes always leave a
  // marker behind the code.
  for (int i = 0; i < 8; ++i) machine.WriteMemory(0xEE, static_cast<std::uint16_t>(i), 1, true);
  Assembly a;
  // START stands alone and takes no bytes, so the instruction is record 1 at address 0. The two
  // blanks in front keep the mnemonic out of the label column.
  Assemble(a, {"START", testing_asm::W(std::string("  ") + c.line)}, machine);
  // The text after << is evaluated only when the check fails, so element 0 is not read from an
  // empty list.
  ASSERT_TRUE(a.firstErrors.empty()) << a.firstErrors[0].message;
  ASSERT_TRUE(a.secondErrors.empty()) << a.secondErrors[0].message;

  ASSERT_EQ(a.parser.RecordCount(), 2u);
  const Instruction record = a.parser.Record(1);
  const std::string expected = std::string("0000  ") + c.bytes;
  EXPECT_EQ(record.codeText, expected);
  // Every byte is two digits, with a blank between bytes: "00 00 12" has 8 characters and (8 + 1)
  // / 3 = 3, and "C2" gives (2 + 1) / 3 = 1.
  const int length = static_cast<int>((std::string(c.bytes).size() + 1) / 3);
  // Reads one byte more than the instruction has. It must still be the marker EE, so an encoder
  // that writes too much is caught.
  EXPECT_EQ(MemoryHex(machine, length + 1), std::string(c.bytes) + " EE") << "bytes beyond the instruction";
  EXPECT_EQ(InstructionLength(record), length);
  CodeBuffer buffer;
  EXPECT_EQ(EncodeInstruction(record, buffer), length);
}

// The first byte shows a pattern that the later tables repeat: a 16-bit register adds 20 and a
// register as second operand adds 40. ADD is 03 with A and a constant, 23 with AB and a constant,
// 43 between 8-bit registers and 63 between 16-bit ones. DBNZ B,$FFFD is three bytes long, so its
// offset is -3 - 3 = -6, or FA.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, Encoding, ::testing::Values(
    EncodingCase{"LDA A,$12", "00 00 12"},
    EncodingCase{"LDA AB,$80", "20 00 00 80"},
    EncodingCase{"LDA B,<$8080>", "00 21 80 80"},
    EncodingCase{"LDA A,<SK+5>+1", "00 80 05 01"},
    EncodingCase{"MOV A,B", "40 01"},
    EncodingCase{"ADD AB,CD", "63 02"},
    EncodingCase{"STA $12,<$8080>", "01 08 12 80 80"},
    EncodingCase{"INC <SK+5>", "10 68 05"},
    EncodingCase{"CLR 3,A", "4D D8"},
    EncodingCase{"SET E", "4E 80"},
    EncodingCase{"JSD S,$8080", "15 3B 80 80"},
    EncodingCase{"DBNZ B,$FFFD", "C6 41 FA"},
    EncodingCase{"BRA START", "80 FE"}));

// Between two registers the second byte is the target's number times 8 plus the source's number:
// MOV SK,YG gives 5 * 8 + 6 = 2E. After <SK+n> a step of +1 or -1 is stored as 01 both times, and
// its sign lies in the mode byte, 80 or A0. STA reads a bare address and one in angle brackets
// alike. YÜK and yaz give the same bytes as LDA and STA, in either case of letters.
INSTANTIATE_TEST_SUITE_P(Transfers, Encoding, ::testing::Values(
    EncodingCase{"MOV AB,CD", "60 02"},
    EncodingCase{"MOV SK,YG", "60 2E"},
    EncodingCase{"MOV DK,A", "40 20"},
    EncodingCase{"EXC A,B", "41 01"},
    EncodingCase{"EXC AB,CD", "61 02"},
    EncodingCase{"CHN C", "42 42"},
    EncodingCase{"LDA A,$1234", "00 00 34"},  // an 8-bit register takes the low byte
    EncodingCase{"LDA AB,$1234", "20 00 12 34"},
    EncodingCase{"LDA DK,5", "00 04 05"},
    EncodingCase{"LDA SK,$1234", "20 05 12 34"},
    EncodingCase{"LDA YG,<$10>", "20 26 00 10"},
    EncodingCase{"LDA A,<CD>", "00 40"},
    EncodingCase{"LDA A,< SK + 5 >", "00 60 05"},
    EncodingCase{"LDA A,<SK+2>-1", "00 A0 02 01"},
    EncodingCase{"LDA A,<CD+SK+3>", "00 C0 03"},
    EncodingCase{"LDA A,<SK+CD+3>", "00 C0 03"},
    EncodingCase{"LDA A,<YG+4>", "00 E0 04"},
    EncodingCase{"LDA A,-1", "00 00 FF"},
    EncodingCase{"STA A,$8080", "01 20 80 80"},
    EncodingCase{"STA A,<$8080>", "01 20 80 80"},
    EncodingCase{"STA AB,<$10>", "21 20 00 10"},
    EncodingCase{"STA B,<CD>", "01 41"},
    EncodingCase{"STA C,<YG+1>", "01 E2 01"},
    EncodingCase{"STA $1234,$10", "01 08 34 00 10"},
    EncodingCase{"YÜK A,5", "00 00 05"},
    EncodingCase{"yaz a,<$10>", "01 20 00 10"}));

// The width of a constant follows the target register, so ADD AB,5 stores 00 05. DIV is the
// exception: its divisor is one byte although AB has 16 bits, and $1234 is cut to 34. The order of
// registers matters, as ADD B,A gives 1 * 8 + 0 = 08.
INSTANTIATE_TEST_SUITE_P(ArithmeticAndLogic, Encoding, ::testing::Values(
    EncodingCase{"ADD A,5", "03 00 05"},
    EncodingCase{"ADD AB,$1234", "23 00 12 34"},
    EncodingCase{"ADD AB,5", "23 00 00 05"},
    EncodingCase{"ADD B,A", "43 08"},
    EncodingCase{"ADD A,DK", "43 04"},
    EncodingCase{"ADD A,<$10>", "03 20 00 10"},
    EncodingCase{"ADC A,5", "04 00 05"},
    EncodingCase{"ADC B,A", "44 08"},
    EncodingCase{"SUB A,1", "05 00 01"},
    EncodingCase{"SUB AB,CD", "65 02"},
    EncodingCase{"ÇIK B,<SK+1>+2", "05 81 01 02"},
    EncodingCase{"SUE B,<CD>", "06 41"},
    EncodingCase{"MUL A,B", "47 01"},
    EncodingCase{"MUL A,$05", "07 00 05"},
    EncodingCase{"MUL A,<$10>", "07 20 00 10"},
    EncodingCase{"DIV AB,B", "67 01"},
    EncodingCase{"DIV AB,5", "27 00 05"},
    EncodingCase{"DIV AB,$1234", "27 00 34"},
    EncodingCase{"DIV AB,<$10>", "27 20 00 10"},
    EncodingCase{"AND A,$F0", "08 00 F0"},
    EncodingCase{"OR B,C", "49 0A"},
    EncodingCase{"XOR A,<SK+1>", "0A 60 01"},
    EncodingCase{"CMP A,5", "1C 00 05"},
    EncodingCase{"CMP AB,$1234", "3C 00 12 34"},
    EncodingCase{"CMP A,B", "5C 01"},
    EncodingCase{"CMP SK,YG", "7C 2E"},
    EncodingCase{"CMP C,<CD>", "1C 42"},
    EncodingCase{"BIT A,$01", "1D 00 01"},
    EncodingCase{"BIT C,D", "5D 13"}));

// For a bit of a register the second byte is C0 plus the bit number times 8 plus the register
// number: SET 7,B gives C0 + 38 + 1 = F9. With an address the bit number is in the low digits
// instead, so CLR 3,<$10> has 33. CLR and SET of a flag use other first bytes than CLR of a
// register, 4C and 4E against 4B.
INSTANTIATE_TEST_SUITE_P(BitsFlagsAndOneOperand, Encoding, ::testing::Values(
    EncodingCase{"CLR 3,<$10>", "0D 33 00 10"},
    EncodingCase{"CLR 0,<CD>", "0D 50"},
    EncodingCase{"SET 7,B", "4F F9"},
    EncodingCase{"SET 0,<SK+2>", "0F 70 02"},
    EncodingCase{"CLR A", "4B 40"},
    EncodingCase{"CLR DK", "4B 44"},
    EncodingCase{"CLR <$10>", "0B 28 00 10"},
    EncodingCase{"CLR E", "4C 80"},
    EncodingCase{"SET T", "4E 84"},
    EncodingCase{"SİL Y", "4C 81"},
    EncodingCase{"INC A", "50 40"},
    EncodingCase{"inc a", "50 40"},
    EncodingCase{"INC AB", "70 40"},
    EncodingCase{"INC SK", "70 45"},
    EncodingCase{"INC YG", "70 46"},
    EncodingCase{"DEC CD", "71 42"},
    EncodingCase{"DEC <CD>", "11 48"},
    EncodingCase{"COM B", "52 41"},
    EncodingCase{"NEG <SK+1>+2", "13 88 01 02"},
    EncodingCase{"LSL A", "57 40"},
    EncodingCase{"LSR D", "58 43"},
    EncodingCase{"ASR <$10>", "19 28 00 10"},
    EncodingCase{"ROL DK", "5A 44"},
    EncodingCase{"ROR <YG+3>", "1B E8 03"},
    EncodingCase{"DAA A", "54 40"},
    EncodingCase{"PSH B", "55 41"},
    EncodingCase{"PUL A", "56 40"}));

// START is address 0, so the two-byte branches to it hold -2, or FE. The memory form of DBNZ is
// four bytes long, so its offset is -4, or FC, and stands before the address, while the register
// form is three bytes long and ends with FD. BSC adds the flag's number to 90, and JMC and JSD add
// the same number to 38: S is 3, giving 93 and 3B.
INSTANTIATE_TEST_SUITE_P(ControlJumpsAndBranches, Encoding, ::testing::Values(
    EncodingCase{"EIN", "C0"},
    EncodingCase{"DIN", "C1"},
    EncodingCase{"NOP", "C2"},
    EncodingCase{"INT", "C3"},
    EncodingCase{"RTS", "C4"},
    EncodingCase{"RTI", "C5"},
    EncodingCase{"JMP $8080", "1E 28 80 80"},
    EncodingCase{"JMP <$1234>", "1E 28 12 34"},
    EncodingCase{"JSR $1234", "14 28 12 34"},
    EncodingCase{"JMC S,$8080", "1F 3B 80 80"},
    EncodingCase{"JMC T,$10", "1F 3C 00 10"},
    EncodingCase{"JSD E,<$10>", "15 38 00 10"},
    EncodingCase{"BEQ START", "81 FE"},
    EncodingCase{"BNE START", "82 FE"},
    EncodingCase{"BGT START", "83 FE"},
    EncodingCase{"BGE START", "84 FE"},
    EncodingCase{"BLT START", "85 FE"},
    EncodingCase{"BHI START", "86 FE"},
    EncodingCase{"BHE START", "87 FE"},
    EncodingCase{"BLO START", "88 FE"},
    EncodingCase{"DIO START", "89 FE"},
    EncodingCase{"BNO START", "8A FE"},
    EncodingCase{"BIC START", "8B FE"},
    EncodingCase{"BNC START", "8C FE"},
    EncodingCase{"BIH START", "8D FE"},
    EncodingCase{"BNH START", "8E FE"},
    EncodingCase{"BSR START", "8F FE"},
    EncodingCase{"BSC E,START", "90 FE"},
    EncodingCase{"BSC N,START", "92 FE"},
    EncodingCase{"BSC S,START", "93 FE"},
    EncodingCase{"BSC T,START", "94 FE"},
    EncodingCase{"BRA 2", "80 00"},       // the next instruction
    EncodingCase{"BRA 129", "80 7F"},     // 127 past the end
    EncodingCase{"BRA $FF82", "80 80"},   // 128 before the end
    EncodingCase{"DBNZ <$10>,START", "C7 FC 00 10"},
    EncodingCase{"DBNZ A,START", "C6 40 FD"},
    EncodingCase{"DBNZ D,START+3", "C6 43 00"}));

TEST(BranchOffset, OutOfReachTargetsFailInTheSecondPass) {
  for (const char* line : {"  BRA 130", "  BRA $FF81", "  DBNZ A,131", "  DBNZ <$10>,$FF83"}) {
    MemoryCollection machine;
    Assembly a;
    Assemble(a, {"START", line}, machine);
    ASSERT_TRUE(a.firstErrors.empty()) << line;
    ASSERT_EQ(a.secondErrors.size(), 1u) << line;
    EXPECT_EQ(a.secondErrors[0].line, 1);
    EXPECT_EQ(a.secondErrors[0].message, "Branch should be at most 8 bits");
  }
}

// The arguments are target, address of the instruction and its length. The limits are 0x0181 -
// 0x0102 = 127, stored as 7F, and 0x0082 - 0x0102 = -128, stored as 80.
TEST(BranchOffset, ReachIsCountedFromTheEndOfTheInstruction) {
  EXPECT_EQ(BranchOffset(0x0100, 0x0100, 2), 0xFE);
  EXPECT_EQ(BranchOffset(0x0100, 0x0100, 4), 0xFC);
  EXPECT_EQ(BranchOffset(0x0000, 0xFFFE, 2), 0x00);  // wraps like the machine
  EXPECT_EQ(BranchOffset(0x0181, 0x0100, 2), 0x7F);
  EXPECT_EQ(BranchOffset(0x0082, 0x0100, 2), 0x80);
}

}  // namespace
}  // namespace korvel
