// Decoding and executing single instructions: encodings, addressing modes,
// transfers, jumps, branches, the stack, INT/RTI, DBNZ and bad commands.
#include <string>
#include <utility>

#include "machine_fixture.h"

namespace korvel::testing {
namespace {

// Each Step turns into a test of its own with a newly built fixture, so no row can depend on what
// an earlier one left behind. The derived class is needed because GoogleTest does not let TEST_P
// and TEST_F share a suite, and MachineTest itself is used with TEST_F further down.
class Execute : public MachineTest, public ::testing::WithParamInterface<Step> {};

// The rows carry everything that differs, so a new case is only a new Step in one of the suites
// below. Designated initializers must keep the member order: what, code, before, memory, after,
// memoryAfter, flags. Anything left out of a row falls back to what RunStep does with an empty
// member.
TEST_P(Execute, ReachesTheEndState) { RunStep(GetParam()); }

// The byte sequences an assembler writes for these lines, run as written.
INSTANTIATE_TEST_SUITE_P(
    WorkedEncodings, Execute,
    ::testing::Values(
        Step{.what = "LDA A,$12",
             .code = {0x00, 0x00, 0x12},
             .after = {{RegA, 0x12}},
             .flags = "N0 S0"},
        Step{.what = "LDA AB,$80", .code = {0x20, 0x00, 0x00, 0x80}, .after = {{RegAB, 0x0080}}},
        Step{.what = "LDA B,<$8080>",
             .code = {0x00, 0x21, 0x80, 0x80},
             .memory = {{0x8081, 0xFF}, {0x8080, 0xA5}},
             .after = {{RegB, 0xA5}},
             .flags = "N1 S0"},
        Step{.what = "LDA A,<SK+5>+1",
             .code = {0x00, 0x80, 0x05, 0x01},
             .before = {{RegSK, 0x0200}},
             .memory = {{0x0205, 0x77}},
             .after = {{RegA, 0x77}, {RegSK, 0x0201}}},
        Step{.what = "MOV A,B",
             .code = {0x40, 0x01},
             .before = {{RegB, 0x80}},
             .after = {{RegA, 0x80}},
             .flags = "N1 S0"},
        Step{.what = "ADD AB,CD",
             .code = {0x63, 0x02},
             .before = {{RegAB, 0x1234}, {RegCD, 0x1111}},
             .after = {{RegAB, 0x2345}}},
        Step{.what = "STA $12,<$8080>",
             .code = {0x01, 0x08, 0x12, 0x80, 0x80},
             .memory = {{0x8081, 0xFF}},
             .memoryAfter = {{0x8080, 0x12}}},
        Step{.what = "INC <SK+5>",
             .code = {0x10, 0x68, 0x05},
             .before = {{RegSK, 0x0300}},
             .memory = {{0x0305, 0x41}},
             .memoryAfter = {{0x0305, 0x42}}},
        Step{.what = "CLR 3,A",
             .code = {0x4D, 0xD8},
             .before = {{RegA, 0xFF}},
             .after = {{RegA, 0xF7}}},
        Step{.what = "SET E", .code = {0x4E, 0x80}, .flags = "E1"},
        Step{.what = "JSD S,$8080 taken",
             .code = {0x15, 0x3B, 0x80, 0x80},
             .before = {{RegDK, 0xC8}},
             .after = {{RegPS, 0x8080}, {RegYG, 0x7FFD}},
             .memoryAfter = {{0x7FFE, 0x01}, {0x7FFF, 0x04}}},
        Step{.what = "JSD S,$8080 not taken",
             .code = {0x15, 0x3B, 0x80, 0x80},
             .after = {{RegYG, 0x7FFF}}},
        Step{.what = "DBNZ B, 3 bytes back",
             .code = {0xC6, 0x41, 0xFA},
             .before = {{RegB, 2}},
             .after = {{RegB, 1}, {RegPS, 0x00FD}}},
        Step{.what = "BRA to itself", .code = {0x80, 0xFE}, .after = {{RegPS, 0x0100}}}));

// The top three bits of the second byte pick the mode: 0x20 direct, 0x40 <CD>, 0x60 <SK+n>, 0x80
// <SK+n>+m, 0xA0 <SK+n>-m, 0xC0 <CD+SK+n>, 0xE0 <YG+n>. With -m, SK steps before the address is
// formed: 0x0200 - 2 = 0x01FE, plus n = 3 reads 0x0201. Sums are cut to 16 bits, so 0xFFFF + 1
// reads 0x0000. In the last row the executed bytes come from .memory at 0x7FFD: the high byte 0xAB
// is read at 0x7FFF, the low byte comes out as 0xFF, and PS still advances by four to 0x8001.
INSTANTIATE_TEST_SUITE_P(
    AddressingModes, Execute,
    ::testing::Values(
        Step{.what = "direct",
             .code = {0x00, 0x20, 0x12, 0x34},
             .memory = {{0x1234, 0x9A}},
             .after = {{RegA, 0x9A}}},
        Step{.what = "<CD>",
             .code = {0x00, 0x40},
             .before = {{RegCD, 0x0456}},
             .memory = {{0x0456, 0x33}},
             .after = {{RegA, 0x33}}},
        Step{.what = "<SK+n>",
             .code = {0x00, 0x60, 0x10},
             .before = {{RegSK, 0x0400}},
             .memory = {{0x0410, 0x44}},
             .after = {{RegA, 0x44}}},
        Step{.what = "<SK+n> wraps",
             .code = {0x00, 0x60, 0x01},
             .before = {{RegSK, 0xFFFF}},
             .memory = {{0x0000, 0x45}},
             .after = {{RegA, 0x45}}},
        Step{.what = "<SK+n>+m reads first, then steps SK",
             .code = {0x00, 0x80, 0x00, 0x01},
             .before = {{RegSK, 0x0200}},
             .memory = {{0x0200, 0x11}, {0x01FF, 0x22}},
             .after = {{RegA, 0x11}, {RegSK, 0x0201}}},
        Step{.what = "<SK+n>-m steps SK back first",
             .code = {0x00, 0xA0, 0x00, 0x01},
             .before = {{RegSK, 0x0200}},
             .memory = {{0x0200, 0x11}, {0x01FF, 0x22}},
             .after = {{RegA, 0x22}, {RegSK, 0x01FF}}},
        Step{.what = "<SK+n>-m with n",
             .code = {0x00, 0xA0, 0x03, 0x02},
             .before = {{RegSK, 0x0200}},
             .memory = {{0x0201, 0x66}},
             .after = {{RegA, 0x66}, {RegSK, 0x01FE}}},
        Step{.what = "<CD+SK+n>",
             .code = {0x00, 0xC0, 0x03},
             .before = {{RegCD, 0x0500}, {RegSK, 0x0020}},
             .memory = {{0x0523, 0x55}},
             .after = {{RegA, 0x55}}},
        Step{.what = "<YG+n>",
             .code = {0x00, 0xE0, 0x02},
             .before = {{RegYG, 0x7F00}},
             .memory = {{0x7F02, 0x56}},
             .after = {{RegA, 0x56}}},
        Step{.what = "16-bit load through <SK+n>",
             .code = {0x20, 0x60, 0x00},
             .before = {{RegSK, 0x0600}},
             .memory = {{0x0600, 0x12}, {0x0601, 0x34}},
             .after = {{RegAB, 0x1234}}},
        Step{.what = "16-bit immediate at a unit border keeps the quirk",
             .code = {0x20, 0x00, 0x7F},
             .before = {{RegPS, 0x7FFD}},
             .memory = {{0x7FFD, 0x20}, {0x7FFE, 0x00}, {0x7FFF, 0xAB}},
             .after = {{RegAB, 0xABFF}, {RegPS, 0x8001}}}));

// Loads, MOV and PUL set N and S from the value, while STA and EXC leave DK alone. MOV DK,A with A
// = 0 shows the order: the zero byte arrives first, then S is set for a zero result, and with the
// two top bits reading as one DK becomes 0xC8. Words are stored high byte first, so 0xBEEF puts
// 0xBE at 0x0300. YG points at the next free byte: PSH stores at 0x7FFF and then lowers YG, PUL
// raises YG before it reads.
INSTANTIATE_TEST_SUITE_P(
    Transfers, Execute,
    ::testing::Values(
        Step{.what = "LDA A,#0 sets S and leaves E Y T",
             .code = {0x00, 0x00, 0x00},
             .before = {{RegA, 5}, {RegDK, 0xD3}},
             .after = {{RegA, 0}},
             .flags = "S1 N0 E1 Y1 T1"},
        Step{.what = "LDA AB sign is bit 15",
             .code = {0x20, 0x00, 0x80, 0x00},
             .after = {{RegAB, 0x8000}},
             .flags = "N1 S0"},
        Step{.what = "MOV SK,YG",
             .code = {0x60, 0x2E},
             .before = {{RegYG, 0x1234}},
             .after = {{RegSK, 0x1234}}},
        Step{.what = "MOV DK,A: flags override the moved byte",
             .code = {0x40, 0x20},
             .before = {{RegA, 0x00}},
             .after = {{RegDK, 0xC8}}},
        Step{.what = "EXC B,C",
             .code = {0x41, 0x0A},
             .before = {{RegB, 1}, {RegC, 2}, {RegDK, 0xDF}},
             .after = {{RegB, 2}, {RegC, 1}, {RegDK, 0xDF}}},
        Step{.what = "EXC AB,YG",
             .code = {0x61, 0x06},
             .before = {{RegAB, 0x1111}, {RegYG, 0x2222}},
             .after = {{RegAB, 0x2222}, {RegYG, 0x1111}}},
        Step{.what = "STA A direct, no flag change",
             .code = {0x01, 0x20, 0x02, 0x00},
             .before = {{RegA, 0x00}, {RegDK, 0xC0}},
             .after = {{RegDK, 0xC0}},
             .memoryAfter = {{0x0200, 0x00}}},
        Step{.what = "STA AB with <SK+n>+m",
             .code = {0x21, 0x80, 0x00, 0x02},
             .before = {{RegAB, 0xBEEF}, {RegSK, 0x0300}},
             .after = {{RegSK, 0x0302}},
             .memoryAfter = {{0x0300, 0xBE}, {0x0301, 0xEF}}},
        Step{.what = "STA SK,<SK+0>+2 stores SK before the step",
             .code = {0x21, 0x85, 0x00, 0x02},
             .before = {{RegSK, 0x0300}},
             .after = {{RegSK, 0x0302}},
             .memoryAfter = {{0x0300, 0x03}, {0x0301, 0x00}}},
        Step{.what = "STA into ROM is lost",
             .code = {0x01, 0x20, 0xA0, 0x00},
             .before = {{RegA, 0x12}},
             .memoryAfter = {{0xA000, 0xFF}}},
        Step{.what = "PSH A",
             .code = {0x55, 0x40},
             .before = {{RegA, 0x80}},
             .after = {{RegYG, 0x7FFE}},
             .memoryAfter = {{0x7FFF, 0x80}}},
        Step{.what = "PUL B",
             .code = {0x56, 0x41},
             .before = {{RegYG, 0x7FFE}},
             .memory = {{0x7FFF, 0x80}},
             .after = {{RegB, 0x80}, {RegYG, 0x7FFF}},
             .flags = "N1 S0"}));

// These instructions read and write through one effective address, so a stepping mode must move SK
// once and not once per access. INC <SK+1>-2 from SK = 0x0300 steps to 0x02FE and both reads and
// writes 0x02FF; a second step would put the result elsewhere. 0x7F + 1 = 0x80 sets N and T.
// Clearing one bit keeps DK as it was, but clearing the whole byte sets S and resets E, Y, N and
// T. LSL moves bit 7 of 0x81 into E and leaves 0x02.
INSTANTIATE_TEST_SUITE_P(
    ReadModifyWrite, Execute,
    ::testing::Values(
        Step{.what = "SET 3 with <SK+n>+m moves SK once",
             .code = {0x0F, 0x93, 0x00, 0x01},
             .before = {{RegSK, 0x0200}},
             .after = {{RegSK, 0x0201}},
             .memoryAfter = {{0x0200, 0x08}}},
        Step{.what = "CLR 7 of a memory byte",
             .code = {0x0D, 0x37, 0x02, 0x00},
             .before = {{RegDK, 0xDF}},
             .memory = {{0x0200, 0xFF}},
             .after = {{RegDK, 0xDF}},
             .memoryAfter = {{0x0200, 0x7F}}},
        Step{.what = "INC with <SK+n>-m moves SK once",
             .code = {0x10, 0xA8, 0x01, 0x02},
             .before = {{RegSK, 0x0300}},
             .memory = {{0x02FF, 0x7F}},
             .after = {{RegSK, 0x02FE}},
             .memoryAfter = {{0x02FF, 0x80}},
             .flags = "N1 T1 E0"},
        Step{.what = "CLR of a memory byte",
             .code = {0x0B, 0x28, 0x02, 0x00},
             .before = {{RegDK, 0xD7}},
             .memory = {{0x0200, 0x99}},
             .memoryAfter = {{0x0200, 0x00}},
             .flags = "E0 Y0 N0 S1 T0"},
        Step{.what = "LSL of a memory byte",
             .code = {0x17, 0x28, 0x02, 0x00},
             .memory = {{0x0200, 0x81}},
             .memoryAfter = {{0x0200, 0x02}},
             .flags = "E1 N0 S0"}));

// Branch offsets are signed and count from the following instruction: 0x0102 + 0x10 = 0x0112, and
// 0x80 is -128, giving 0x0082. Calls push the return address low byte first, so 0x0104 ends up as
// 0x01 at 0x7FFE and 0x04 at 0x7FFF, with YG at 0x7FFD. A conditional call may push only when it
// is taken, otherwise the stack would drift. JMC on bit 6 jumps without any setup because that bit
// of DK reads as one.
INSTANTIATE_TEST_SUITE_P(
    JumpsAndCalls, Execute,
    ::testing::Values(
        Step{.what = "JMP",
             .code = {0x1E, 0x28, 0x12, 0x34},
             .after = {{RegPS, 0x1234}, {RegYG, 0x7FFF}}},
        Step{.what = "JSR pushes the next address",
             .code = {0x14, 0x28, 0x02, 0x00},
             .after = {{RegPS, 0x0200}, {RegYG, 0x7FFD}},
             .memoryAfter = {{0x7FFE, 0x01}, {0x7FFF, 0x04}}},
        Step{.what = "JMC E not taken", .code = {0x1F, 0x38, 0x02, 0x00}},
        Step{.what = "JMC E taken",
             .code = {0x1F, 0x38, 0x02, 0x00},
             .before = {{RegDK, 0xC1}},
             .after = {{RegPS, 0x0200}}},
        Step{.what = "JMC on bit 6 always jumps",
             .code = {0x1F, 0x3E, 0x02, 0x00},
             .after = {{RegPS, 0x0200}}},
        Step{.what = "RTS",
             .code = {0xC4},
             .before = {{RegYG, 0x7FFD}},
             .memory = {{0x7FFE, 0x12}, {0x7FFF, 0x34}},
             .after = {{RegPS, 0x1234}, {RegYG, 0x7FFF}}},
        Step{.what = "BEQ taken",
             .code = {0x81, 0x10},
             .before = {{RegDK, 0xC8}},
             .after = {{RegPS, 0x0112}}},
        Step{.what = "BRA by 0 continues", .code = {0x80, 0x00}, .after = {{RegPS, 0x0102}}},
        Step{.what = "BRA backwards", .code = {0x80, 0x80}, .after = {{RegPS, 0x0082}}},
        Step{.what = "BSR",
             .code = {0x8F, 0x10},
             .after = {{RegPS, 0x0112}, {RegYG, 0x7FFD}},
             .memoryAfter = {{0x7FFE, 0x01}, {0x7FFF, 0x02}}},
        Step{.what = "BSC S taken",
             .code = {0x93, 0x10},
             .before = {{RegDK, 0xC8}},
             .after = {{RegPS, 0x0112}, {RegYG, 0x7FFD}}},
        Step{.what = "BSC S not taken pushes nothing",
             .code = {0x93, 0x10},
             .after = {{RegYG, 0x7FFF}}}));

// The count is lowered first and the new value is tested, so 1 falls through while 0 wraps to 0xFF
// and branches. The register form is three bytes with the offset last: 0x0103 + 5 = 0x0108. The
// memory form is four bytes and has the offset before the address, so 0xFC (-4) leads from 0x0104
// back to 0x0100. DK must stay untouched even when the count reaches zero.
INSTANTIATE_TEST_SUITE_P(
    DecrementAndBranch, Execute,
    ::testing::Values(
        Step{.what = "DBNZ A with 1 falls through",
             .code = {0xC6, 0x40, 0x05},
             .before = {{RegA, 1}},
             .after = {{RegA, 0}}},
        Step{.what = "DBNZ A with 0 wraps and branches",
             .code = {0xC6, 0x40, 0x05},
             .before = {{RegA, 0}},
             .after = {{RegA, 0xFF}, {RegPS, 0x0108}}},
        Step{.what = "DBNZ changes no flag",
             .code = {0xC6, 0x43, 0x05},
             .before = {{RegD, 1}, {RegDK, 0xC0}},
             .after = {{RegD, 0}, {RegDK, 0xC0}}},
        Step{.what = "DBNZ memory loops on itself",
             .code = {0xC7, 0xFC, 0x02, 0x00},
             .memory = {{0x0200, 2}},
             .after = {{RegPS, 0x0100}},
             .memoryAfter = {{0x0200, 1}}},
        Step{.what = "DBNZ memory with 1 falls through",
             .code = {0xC7, 0xFC, 0x02, 0x00},
             .memory = {{0x0200, 1}},
             .memoryAfter = {{0x0200, 0}}},
        Step{.what = "DBNZ memory with 0 wraps",
             .code = {0xC7, 0x10, 0x02, 0x00},
             .memory = {{0x0200, 0}},
             .after = {{RegPS, 0x0114}},
             .memoryAfter = {{0x0200, 0xFF}}}));

// INT pushes A, B, C, D, DK, SK and PS in that order, nine bytes in all, which takes YG from
// 0x7FFF to 0x7FF6. The saved PS is 0x0101, just after the one-byte INT. The new PS is read high
// byte first from 0xFFFA. DK stays 0xC5, so INT does not set K, the 0x20 bit that DIN sets and EIN
// clears. RTI pulls the same layout in reverse, including K from the saved 0xE5.
INSTANTIATE_TEST_SUITE_P(
    Control, Execute,
    ::testing::Values(
        Step{.what = "EIN", .code = {0xC0}, .before = {{RegDK, 0xE0}}, .flags = "K0"},
        Step{.what = "DIN", .code = {0xC1}, .flags = "K1"},
        Step{.what = "NOP", .code = {0xC2}, .before = {{RegDK, 0xD5}}, .after = {{RegDK, 0xD5}}},
        Step{.what = "INT saves the machine and jumps through $FFFA",
             .code = {0xC3},
             .before = {{RegA, 1}, {RegB, 2}, {RegC, 3}, {RegD, 4}, {RegDK, 0xC5}, {RegSK, 0x1234}},
             .memory = {{0xFFFA, 0x03}, {0xFFFB, 0x00}},
             .after = {{RegPS, 0x0300}, {RegYG, 0x7FF6}, {RegDK, 0xC5}},
             .memoryAfter = {{0x7FFF, 1}, {0x7FFE, 2}, {0x7FFD, 3}, {0x7FFC, 4}, {0x7FFB, 0xC5}, {0x7FF9, 0x12}, {0x7FFA, 0x34}, {0x7FF7, 0x01}, {0x7FF8, 0x01}}},
        Step{.what = "RTI restores the machine",
             .code = {0xC5},
             .before = {{RegYG, 0x7FF6}},
             .memory = {{0x7FFF, 1}, {0x7FFE, 2}, {0x7FFD, 3}, {0x7FFC, 4}, {0x7FFB, 0xE5}, {0x7FF9, 0x12}, {0x7FFA, 0x34}, {0x7FF7, 0x02}, {0x7FF8, 0x22}},
             .after = {{RegPS, 0x0222}, {RegYG, 0x7FFF}, {RegA, 1}, {RegB, 2}, {RegC, 3}, {RegD, 4}, {RegDK, 0xE5}, {RegSK, 0x1234}}}));

// Each condition with one flag setting that takes it and one that does not.
struct BranchCase {
  std::uint8_t opcode;
  // Only the low five bits are given here; the test adds 0xC0 to the expected value because the
  // two top bits of DK read as one.
  std::uint8_t takenWith;     // DK
  // A condition that can fail for two reasons has two rows. BGT needs S = 0 and N = T: 0x14 is
  // taken, 0x1C fails through S, and 0x04 fails because N and T differ. For the BSC rows this
  // value sets the other four flags, which shows that the call looks at its own flag alone.
  std::uint8_t notTakenWith;  // DK
};

// A fixture of its own is needed because the parameter is a BranchCase, from which the test builds
// the expected PS and YG, instead of a complete Step.
class Branches : public MachineTest, public ::testing::WithParamInterface<BranchCase> {};

TEST_P(Branches, TakenOnlyWhenTheConditionHolds) {
  const BranchCase c = GetParam();
  // Both settings run on the same machine object, so the second run depends on RunStep putting PS
  // and YG back. After a taken call YG is 0x7FFD, yet the run that is not taken expects 0x7FFF.
  for (const auto& [dk, taken] : {std::pair{c.takenWith, true}, std::pair{c.notTakenWith, false}}) {
    // BSR (0x8F) and the BSC opcodes from 0x90 up save a return address; the branches below them
    // do not.
    const bool call = c.opcode >= 0x8F;
    // The instruction is two bytes long at 0x0100, so falling through gives 0x0102, and the offset
    // 0x10 is added to that.
    const std::uint16_t ps = taken ? 0x0112 : 0x0102;
    // The two bytes of the return address come off YG only when a call is really made.
    const std::uint16_t yg = taken && call ? 0x7FFD : 0x7FFF;
    // Listing DK among the expected registers also proves that testing a condition does not alter
    // the flags.
    RunStep(Step{.what = "branch",
                 .code = {c.opcode, 0x10},
                 .before = {{RegDK, dk}},
                 .after = {{RegPS, ps}, {RegYG, yg}, {RegDK, static_cast<std::uint16_t>(dk | 0xC0)}}});
    // Every run has the same name, "branch", so the opcode and DK are added here to tell failures
    // apart. The casts to int make them print as numbers, since a std::uint8_t would print as a
    // character. FAIL returns from the test, so the second setting is skipped once the first has
    // failed.
    if (HasFailure()) FAIL() << std::hex << "opcode " << int(c.opcode) << " DK " << int(dk);
  }
}

// DK bits: E 01, Y 02, N 04, S 08, T 10.
INSTANTIATE_TEST_SUITE_P(Conditions, Branches,
                         ::testing::Values(BranchCase{0x81, 0x08, 0x00},   // BEQ
                                           BranchCase{0x82, 0x00, 0x08},   // BNE
                                           BranchCase{0x83, 0x14, 0x1C},   // BGT: S=0, N=T
                                           BranchCase{0x83, 0x00, 0x04},   // BGT: N!=T
                                           BranchCase{0x84, 0x1C, 0x10},   // BGE
                                           BranchCase{0x85, 0x04, 0x14},   // BLT
                                           BranchCase{0x86, 0x00, 0x08},   // BHI: S
                                           BranchCase{0x86, 0x00, 0x01},   // BHI: E
                                           BranchCase{0x87, 0x08, 0x01},   // BHE
                                           BranchCase{0x88, 0x01, 0x00},   // BLO
                                           BranchCase{0x89, 0x10, 0x00},   // DIO
                                           BranchCase{0x8A, 0x00, 0x10},   // BNO
                                           BranchCase{0x8B, 0x01, 0x00},   // BIC
                                           BranchCase{0x8C, 0x00, 0x01},   // BNC
                                           BranchCase{0x8D, 0x02, 0x00},   // BIH
                                           BranchCase{0x8E, 0x00, 0x02},   // BNH
                                           BranchCase{0x90, 0x01, 0x1E},   // BSC E
                                           BranchCase{0x92, 0x04, 0x1B},   // BSC N
                                           BranchCase{0x93, 0x08, 0x17},   // BSC S
                                           BranchCase{0x94, 0x10, 0x0F}));  // BSC T

// Checks that the two instructions agree on byte order and on the direction of YG, which the
// separate JSR and RTS rows cannot show together.
TEST_F(MachineTest, JsrThenRtsReturnsAfterTheCall) {
  // The called address 0x0200 holds a lone RTS (0xC4), so two instructions make the whole round
  // trip.
  Prepare(Step{.what = "JSR", .code = {0x14, 0x28, 0x02, 0x00}, .memory = {{0x0200, 0xC4}}});
  machine.ExecuteInstruction();
  machine.ExecuteInstruction();
  // The JSR takes four bytes from 0x0100, so the address after it is 0x0104.
  EXPECT_EQ(machine.GetRegister(RegPS), 0x0104);
  EXPECT_EQ(machine.GetRegister(RegYG), 0x7FFF);
}

// Runs a real INT and RTI pair, so the save order and the restore order are tested against each
// other and not only against addresses written by hand.
TEST_F(MachineTest, IntThenRtiRestoresEverything) {
  // The vector at 0xFFFA leads to 0x0300, where the handler is a single RTI (0xC5).
  Prepare(Step{.what = "INT",
               .code = {0xC3},
               .before = {{RegAB, 0x0102}, {RegCD, 0x0304}, {RegDK, 0xD5}, {RegSK, 0xBEEF}},
               .memory = {{0xFFFA, 0x03}, {0xFFFB, 0x00}, {0x0300, 0xC5}}});
  // False here because the next instruction is the RTI and not another INT.
  EXPECT_FALSE(machine.ExecuteInstruction());
  // Wiping the registers makes sure the values checked below can only come from the stack. AB and
  // CD cover A to D. YG must be left alone, since RTI needs it to find the saved bytes.
  machine.SetRegister(0, RegAB);
  machine.SetRegister(0, RegCD);
  machine.SetRegister(0, RegDK);
  machine.SetRegister(0, RegSK);
  machine.ExecuteInstruction();
  // YG back at 0x7FFF shows that RTI pulled exactly the nine bytes INT had pushed.
  ExpectState(Step{.what = "RTI",
                   .code = {0xC3},
                   .after = {{RegAB, 0x0102}, {RegCD, 0x0304}, {RegDK, 0xD5}, {RegSK, 0xBEEF}, {RegYG, 0x7FFF}}});
}

// The result of ExecuteInstruction describes the instruction PS points at afterwards, not the one
// just executed.
TEST_F(MachineTest, ReportsWhetherIntComesNext) {
  Prepare(Step{.what = "NOP then INT", .code = {0xC2, 0xC3, 0xC2}});
  EXPECT_TRUE(machine.ExecuteInstruction());   // PS now on the INT
  EXPECT_FALSE(machine.ExecuteInstruction());  // a step executes the INT itself
  // This test sets no vector, so it relies on the fixture leaving 0xFFFA and 0xFFFB at zero. The
  // trailing NOP at 0x0102 must not be reached.
  EXPECT_EQ(machine.GetRegister(RegPS), 0x0000);
}

// A 16-bit store is two byte writes, and each one that reaches a port B register has to be
// reported by itself.
TEST_F(MachineTest, StoresToPortBFireTheCallbackOncePerRegisterWritten) {
  // The high byte 0xFF goes to 0x8083 and the low byte 0x0F to 0x8084, so one instruction writes
  // two registers.
  Prepare(Step{.what = "STA AB,<$8083>",
               .code = {0x21, 0x20, 0x80, 0x83},
               .before = {{RegAB, 0xFF0F}}});
  machine.ExecuteInstruction();
  EXPECT_EQ(portBChanges, 2);
  EXPECT_EQ(machine.ReadByte(0x8084), 0x0F);
}

// ---- bad commands --------------------------------------------------------

class BadCommand : public MachineTest, public ::testing::WithParamInterface<Step> {};

// A rejected instruction must throw MachineError and leave PS on its first byte, not partway
// through the operands, so that the same instruction is met again on the next step.
TEST_P(BadCommand, FailsAndLeavesPSOnTheInstruction) {
  const Step& s = GetParam();
  Prepare(s);
  // The exception is caught by hand because its text is checked as well, which EXPECT_THROW alone
  // would not do.
  try {
    machine.ExecuteInstruction();
    // ADD_FAILURE records the problem but does not return, so the state checks below still run and
    // show what the instruction changed.
    ADD_FAILURE() << s.what << ": executed";
  } catch (const MachineError& e) {
    EXPECT_EQ(std::string(e.what()), "Simulator error: Bad command in PS.") << s.what;
  }
  // The parameter is const, so the list is copied before PS is added to it.
  std::vector<RegValue> after = s.after;
  // Every row gets this check, so rows should not list PS themselves. Their .after holds only the
  // other registers that matter, such as an SK that has moved or a YG that must not.
  after.push_back({RegPS, kCodeAddress});
  ExpectState(Step{.what = s.what,
                   .code = s.code,
                   .after = after,
                   .memoryAfter = s.memoryAfter,
                   .flags = s.flags});
  // A repeated step fails again at once.
  EXPECT_THROW(machine.ExecuteInstruction(), MachineError) << s.what;
}

// The 0x20 bit of the opcode is W, and branches and control operations reject it: 0xA0 is 0x80
// with W, 0xE0 is 0xC0 with W. BSC with Y runs with DK = 0xFF so that its condition would hold;
// the failure therefore comes from the opcode. The DBNZ row expects A to stay 5, which means the
// postbyte is checked before the count is lowered.
INSTANTIATE_TEST_SUITE_P(
    Opcodes, BadCommand,
    ::testing::Values(Step{.what = "branch with W = 1", .code = {0xA0, 0x00}},
                      Step{.what = "memory operation 02", .code = {0x02, 0x00, 0x00}},
                      Step{.what = "memory operation 0C", .code = {0x0C, 0x28, 0x02, 0x00}},
                      Step{.what = "memory operation 0E", .code = {0x0E, 0x28, 0x02, 0x00}},
                      Step{.what = "memory operation 16", .code = {0x16, 0x28, 0x02, 0x00}},
                      Step{.what = "register operation 1E", .code = {0x5E, 0x40}},
                      Step{.what = "register operation 1F", .code = {0x5F, 0x40}},
                      Step{.what = "BSC with Y", .code = {0x91, 0x00}, .before = {{RegDK, 0xFF}}},
                      Step{.what = "branch condition 15", .code = {0x95, 0x00}},
                      Step{.what = "branch condition 1F", .code = {0x9F, 0x00}},
                      Step{.what = "control operation 8", .code = {0xC8}},
                      Step{.what = "control with W = 1", .code = {0xE0}},
                      Step{.what = "DBNZ postbyte not one-register",
                           .code = {0xC6, 0x00, 0x05},
                           .before = {{RegA, 5}},
                           .after = {{RegA, 5}}},
                      Step{.what = "DBNZ with code 5", .code = {0xC6, 0x45, 0x05}}));

// In register instructions the top two bits of the postbyte give the form: 00 two registers, 01
// one register, 10 flag, 11 bit. In memory instructions bits 3 and 4 do so: 00 register, 01 memory
// only, 10 bit, 11 flag. So 0x28 is direct and memory only, while 0x38 is direct with a flag,
// which JMP rejects. Other rows have a valid form and register code but break a limit of the
// instruction itself, such as SUB with C or PSH C. Where a row lists state, it shows that nothing
// was changed before the failure.
INSTANTIATE_TEST_SUITE_P(
    RegistersAndForms, BadCommand,
    ::testing::Values(
        Step{.what = "16-bit code 1", .code = {0x60, 0x08}},
        Step{.what = "8-bit code 5", .code = {0x40, 0x28}},
        Step{.what = "16-bit code 7 as source", .code = {0x60, 0x07}},
        Step{.what = "MOV in one-register form", .code = {0x40, 0x40}},
        Step{.what = "ADD in bit form", .code = {0x43, 0xC0}},
        Step{.what = "INC in flag form", .code = {0x50, 0x80}},
        Step{.what = "INC in two-register form", .code = {0x50, 0x00}},
        Step{.what = "CLR flag in two-register form", .code = {0x4C, 0x00}},
        Step{.what = "CLR bit in one-register form", .code = {0x4D, 0x40}},
        Step{.what = "SET flag 6", .code = {0x4E, 0x86}},
        Step{.what = "bit of a 16-bit register", .code = {0x6F, 0xC0}},
        Step{.what = "SUB with C", .code = {0x45, 0x10}},
        Step{.what = "ADC with W = 1", .code = {0x64, 0x02}},
        Step{.what = "MUL with B", .code = {0x47, 0x08}},
        Step{.what = "DIV into CD", .code = {0x67, 0x10}},
        Step{.what = "AND into C", .code = {0x48, 0x11}},
        Step{.what = "DAA of C", .code = {0x54, 0x42}},
        Step{.what = "PSH C", .code = {0x55, 0x42}, .after = {{RegYG, 0x7FFF}}},
        Step{.what = "PUL with W = 1", .code = {0x76, 0x40}},
        Step{.what = "CHN with W = 1", .code = {0x62, 0x40}},
        Step{.what = "COM with W = 1",
             .code = {0x72, 0x40},
             .before = {{RegAB, 0x1234}},
             .after = {{RegAB, 0x1234}}},
        Step{.what = "STA with W = 1 and M = 0", .code = {0x21, 0x08, 0x12, 0x34}},
        Step{.what = "JMP not direct", .code = {0x1E, 0x48, 0x02, 0x00}},
        Step{.what = "JMP in flag form", .code = {0x1E, 0x38, 0x02, 0x00}},
        Step{.what = "JMC in memory-only form",
             .code = {0x1F, 0x28, 0x02, 0x00},
             .before = {{RegDK, 0xFF}}},
        Step{.what = "JSR with W = 1",
             .code = {0x34, 0x28, 0x02, 0x00},
             .after = {{RegYG, 0x7FFF}}},
        Step{.what = "INC of a memory byte with W = 1", .code = {0x30, 0x28, 0x02, 0x00}},
        Step{.what = "INC of an immediate", .code = {0x10, 0x08, 0x05}},
        Step{.what = "INC of memory in register form",
             .code = {0x10, 0x20, 0x02, 0x00},
             .memory = {{0x0200, 7}},
             .memoryAfter = {{0x0200, 7}}},
        Step{.what = "SET bit of memory in memory-only form", .code = {0x0F, 0x28, 0x02, 0x00}}));

// A source loaded through <SK+n>+m or <SK+n>-m has moved SK when the
// instruction's own restriction fails; checks made before the load do not.
INSTANTIATE_TEST_SUITE_P(
    StackIndexMoves, BadCommand,
    ::testing::Values(
        Step{.what = "SUB C,<SK+0>+1",
             .code = {0x05, 0x82, 0x00, 0x01},
             .before = {{RegSK, 0x0200}, {RegC, 9}},
             .after = {{RegSK, 0x0201}, {RegC, 9}}},
        Step{.what = "ADC AB,<SK+0>-2",
             .code = {0x24, 0xA0, 0x00, 0x02},
             .before = {{RegSK, 0x0200}},
             .after = {{RegSK, 0x01FE}}},
        Step{.what = "invalid R1 code fails before the load",
             .code = {0x00, 0x85, 0x00, 0x01},
             .before = {{RegSK, 0x0200}},
             .after = {{RegSK, 0x0200}}},
        Step{.what = "INC of memory with W = 1 fails before the access",
             .code = {0x30, 0x88, 0x00, 0x01},
             .before = {{RegSK, 0x0200}},
             .after = {{RegSK, 0x0200}}}));

// ---- what a write tells the views ----------------------------------------

struct NoteCase {
  const char* what;
  // Signed, because the scroll position may be -1, which counts as address 0xFFFF.
  int memoryView;  // first address the memory view shows
  // Places the stack view, whose last byte is at YG + 7: with 0x7FF0 that is 0x7FF7.
  std::uint16_t yg;
  std::vector<std::uint8_t> code;
  // Expected for a write to any of the 16 addresses starting at memoryView, counted modulo
  // 0x10000.
  bool memoryChanged;
  bool stackChanged;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NoteCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.what; }

class NoteWrite : public MachineTest, public ::testing::WithParamInterface<NoteCase> {};

// Both flags are compared in every case, so a write inside one view must also leave the flag of
// the other alone. The test does not clear them itself and needs them to be false after Prepare.
TEST_P(NoteWrite, FlagsTheViewsThatShowTheWrittenAddress) {
  const NoteCase& c = GetParam();
  Prepare(Step{.what = c.what, .code = c.code, .before = {{RegYG, c.yg}}});
  // The view has to be placed before the instruction runs, because the write is compared with the
  // position held at that moment.
  machine.memoryView.Set(c.memoryView);
  machine.ExecuteInstruction();
  EXPECT_EQ(machine.memoryViewChanged.load(), c.memoryChanged) << c.what;
  EXPECT_EQ(machine.stackViewChanged.load(), c.stackChanged) << c.what;
}

// The border rows fix the window: from 0x0100 it ends at 0x010F, so 0x0110 and 0x00FF are outside.
// From 0xFFF8 it wraps and takes in 0x0002, and from -1 its last byte is 0x000E. The push row
// stores at 0x7FF5, inside a memory view starting at 0x7FF0, and still expects no flag, so pushes
// must not go through the noted write path. INC and DBNZ on memory must be noted like an ordinary
// store.
INSTANTIATE_TEST_SUITE_P(
    Views, NoteWrite,
    ::testing::Values(
        NoteCase{"last byte of the memory view", 0x0100, 0x7FF0, {0x01, 0x20, 0x01, 0x0F}, true, false},
        NoteCase{"just past the memory view", 0x0100, 0x7FF0, {0x01, 0x20, 0x01, 0x10}, false, false},
        NoteCase{"just before the memory view", 0x0100, 0x7FF0, {0x01, 0x20, 0x00, 0xFF}, false, false},
        NoteCase{"memory view across $FFFF", 0xFFF8, 0x7FF0, {0x01, 0x20, 0x00, 0x02}, true, false},
        NoteCase{"scroll position -1 reads as $FFFF", -1, 0x7FF0, {0x01, 0x20, 0x00, 0x0E}, true, false},
        NoteCase{"last byte of the stack view", 0x0100, 0x7FF0, {0x01, 0x20, 0x7F, 0xF7}, false, true},
        NoteCase{"just past the stack view", 0x0100, 0x7FF0, {0x01, 0x20, 0x7F, 0xF8}, false, false},
        NoteCase{"a push is not noted", 0x7FF0, 0x7FF5, {0x55, 0x40}, false, false},
        NoteCase{"read-modify-write is noted", 0x0200, 0x7FF0, {0x10, 0x28, 0x02, 0x05}, true, false},
        NoteCase{"DBNZ on memory is noted", 0x0200, 0x7FF0, {0xC7, 0x00, 0x02, 0x05}, true, false},
        NoteCase{"a load is not noted", 0x0200, 0x7FF0, {0x00, 0x20, 0x02, 0x05}, false, false}));

}  // namespace
}  // namespace korvel::testing
