// Decoding and executing single instructions: encodings, addressing modes,
// transfers, jumps, branches, the stack, INT/RTI, DBNZ and bad commands.
#include <string>
#include <utility>

#include "machine_fixture.h"

namespace OrnekKVL::testing {
namespace {

class Execute : public MachineTest, public ::testing::WithParamInterface<Step> {};

TEST_P(Execute, ReachesTheEndState) { RunStep(GetParam()); }

// The byte sequences an assembler writes for these lines, run as written.
INSTANTIATE_TEST_SUITE_P(
    WorkedEncodings, Execute,
    ::testing::Values(
        Step{"LDA A,$12", {0x00, 0x00, 0x12}, {}, {}, {{RegA, 0x12}}, {}, "N0 S0"},
        Step{"LDA AB,$80", {0x20, 0x00, 0x00, 0x80}, {}, {}, {{RegAB, 0x0080}}},
        Step{"LDA B,<$8080>", {0x00, 0x21, 0x80, 0x80}, {}, {{0x8081, 0xFF}, {0x8080, 0xA5}},
             {{RegB, 0xA5}}, {}, "N1 S0"},
        Step{"LDA A,<SK+5>+1", {0x00, 0x80, 0x05, 0x01}, {{RegSK, 0x0200}}, {{0x0205, 0x77}},
             {{RegA, 0x77}, {RegSK, 0x0201}}},
        Step{"MOV A,B", {0x40, 0x01}, {{RegB, 0x80}}, {}, {{RegA, 0x80}}, {}, "N1 S0"},
        Step{"ADD AB,CD", {0x63, 0x02}, {{RegAB, 0x1234}, {RegCD, 0x1111}}, {}, {{RegAB, 0x2345}}},
        Step{"STA $12,<$8080>", {0x01, 0x08, 0x12, 0x80, 0x80}, {}, {{0x8081, 0xFF}}, {},
             {{0x8080, 0x12}}},
        Step{"INC <SK+5>", {0x10, 0x68, 0x05}, {{RegSK, 0x0300}}, {{0x0305, 0x41}}, {}, {{0x0305, 0x42}}},
        Step{"CLR 3,A", {0x4D, 0xD8}, {{RegA, 0xFF}}, {}, {{RegA, 0xF7}}},
        Step{"SET E", {0x4E, 0x80}, {}, {}, {}, {}, "E1"},
        Step{"JSD S,$8080 taken", {0x15, 0x3B, 0x80, 0x80}, {{RegDK, 0xC8}}, {},
             {{RegPS, 0x8080}, {RegYG, 0x7FFD}}, {{0x7FFE, 0x01}, {0x7FFF, 0x04}}},
        Step{"JSD S,$8080 not taken", {0x15, 0x3B, 0x80, 0x80}, {}, {}, {{RegYG, 0x7FFF}}},
        Step{"DBNZ B, 3 bytes back", {0xC6, 0x41, 0xFA}, {{RegB, 2}}, {},
             {{RegB, 1}, {RegPS, 0x00FD}}},
        Step{"BRA to itself", {0x80, 0xFE}, {}, {}, {{RegPS, 0x0100}}}));

INSTANTIATE_TEST_SUITE_P(
    AddressingModes, Execute,
    ::testing::Values(
        Step{"direct", {0x00, 0x20, 0x12, 0x34}, {}, {{0x1234, 0x9A}}, {{RegA, 0x9A}}},
        Step{"<CD>", {0x00, 0x40}, {{RegCD, 0x0456}}, {{0x0456, 0x33}}, {{RegA, 0x33}}},
        Step{"<SK+n>", {0x00, 0x60, 0x10}, {{RegSK, 0x0400}}, {{0x0410, 0x44}}, {{RegA, 0x44}}},
        Step{"<SK+n> wraps", {0x00, 0x60, 0x01}, {{RegSK, 0xFFFF}}, {{0x0000, 0x45}}, {{RegA, 0x45}}},
        Step{"<SK+n>+m reads first, then steps SK", {0x00, 0x80, 0x00, 0x01}, {{RegSK, 0x0200}},
             {{0x0200, 0x11}, {0x01FF, 0x22}}, {{RegA, 0x11}, {RegSK, 0x0201}}},
        Step{"<SK+n>-m steps SK back first", {0x00, 0xA0, 0x00, 0x01}, {{RegSK, 0x0200}},
             {{0x0200, 0x11}, {0x01FF, 0x22}}, {{RegA, 0x22}, {RegSK, 0x01FF}}},
        Step{"<SK+n>-m with n", {0x00, 0xA0, 0x03, 0x02}, {{RegSK, 0x0200}}, {{0x0201, 0x66}},
             {{RegA, 0x66}, {RegSK, 0x01FE}}},
        Step{"<CD+SK+n>", {0x00, 0xC0, 0x03}, {{RegCD, 0x0500}, {RegSK, 0x0020}}, {{0x0523, 0x55}},
             {{RegA, 0x55}}},
        Step{"<YG+n>", {0x00, 0xE0, 0x02}, {{RegYG, 0x7F00}}, {{0x7F02, 0x56}}, {{RegA, 0x56}}},
        Step{"16-bit load through <SK+n>", {0x20, 0x60, 0x00}, {{RegSK, 0x0600}},
             {{0x0600, 0x12}, {0x0601, 0x34}}, {{RegAB, 0x1234}}},
        Step{"16-bit immediate at a unit border keeps the quirk", {0x20, 0x00, 0x7F},
             {{RegPS, 0x7FFD}}, {{0x7FFD, 0x20}, {0x7FFE, 0x00}, {0x7FFF, 0xAB}},
             {{RegAB, 0xABFF}, {RegPS, 0x8001}}}));

INSTANTIATE_TEST_SUITE_P(
    Transfers, Execute,
    ::testing::Values(
        Step{"LDA A,#0 sets S and leaves E Y T", {0x00, 0x00, 0x00}, {{RegA, 5}, {RegDK, 0xD3}}, {},
             {{RegA, 0}}, {}, "S1 N0 E1 Y1 T1"},
        Step{"LDA AB sign is bit 15", {0x20, 0x00, 0x80, 0x00}, {}, {}, {{RegAB, 0x8000}}, {}, "N1 S0"},
        Step{"MOV SK,YG", {0x60, 0x2E}, {{RegYG, 0x1234}}, {}, {{RegSK, 0x1234}}},
        Step{"MOV DK,A: flags override the moved byte", {0x40, 0x20}, {{RegA, 0x00}}, {},
             {{RegDK, 0xC8}}},
        Step{"EXC B,C", {0x41, 0x0A}, {{RegB, 1}, {RegC, 2}, {RegDK, 0xDF}}, {},
             {{RegB, 2}, {RegC, 1}, {RegDK, 0xDF}}},
        Step{"EXC AB,YG", {0x61, 0x06}, {{RegAB, 0x1111}, {RegYG, 0x2222}}, {},
             {{RegAB, 0x2222}, {RegYG, 0x1111}}},
        Step{"STA A direct, no flag change", {0x01, 0x20, 0x02, 0x00}, {{RegA, 0x00}, {RegDK, 0xC0}},
             {}, {{RegDK, 0xC0}}, {{0x0200, 0x00}}},
        Step{"STA AB with <SK+n>+m", {0x21, 0x80, 0x00, 0x02}, {{RegAB, 0xBEEF}, {RegSK, 0x0300}}, {},
             {{RegSK, 0x0302}}, {{0x0300, 0xBE}, {0x0301, 0xEF}}},
        Step{"STA SK,<SK+0>+2 stores SK before the step", {0x21, 0x85, 0x00, 0x02},
             {{RegSK, 0x0300}}, {}, {{RegSK, 0x0302}}, {{0x0300, 0x03}, {0x0301, 0x00}}},
        Step{"STA into ROM is lost", {0x01, 0x20, 0xA0, 0x00}, {{RegA, 0x12}}, {}, {},
             {{0xA000, 0xFF}}},
        Step{"PSH A", {0x55, 0x40}, {{RegA, 0x80}}, {}, {{RegYG, 0x7FFE}}, {{0x7FFF, 0x80}}},
        Step{"PUL B", {0x56, 0x41}, {{RegYG, 0x7FFE}}, {{0x7FFF, 0x80}}, {{RegB, 0x80}, {RegYG, 0x7FFF}},
             {}, "N1 S0"}));

INSTANTIATE_TEST_SUITE_P(
    ReadModifyWrite, Execute,
    ::testing::Values(
        Step{"SET 3 with <SK+n>+m moves SK once", {0x0F, 0x93, 0x00, 0x01}, {{RegSK, 0x0200}}, {},
             {{RegSK, 0x0201}}, {{0x0200, 0x08}}},
        Step{"CLR 7 of a memory byte", {0x0D, 0x37, 0x02, 0x00}, {{RegDK, 0xDF}}, {{0x0200, 0xFF}},
             {{RegDK, 0xDF}}, {{0x0200, 0x7F}}},
        Step{"INC with <SK+n>-m moves SK once", {0x10, 0xA8, 0x01, 0x02}, {{RegSK, 0x0300}},
             {{0x02FF, 0x7F}}, {{RegSK, 0x02FE}}, {{0x02FF, 0x80}}, "N1 T1 E0"},
        Step{"CLR of a memory byte", {0x0B, 0x28, 0x02, 0x00}, {{RegDK, 0xD7}}, {{0x0200, 0x99}}, {},
             {{0x0200, 0x00}}, "E0 Y0 N0 S1 T0"},
        Step{"LSL of a memory byte", {0x17, 0x28, 0x02, 0x00}, {}, {{0x0200, 0x81}}, {},
             {{0x0200, 0x02}}, "E1 N0 S0"}));

INSTANTIATE_TEST_SUITE_P(
    JumpsAndCalls, Execute,
    ::testing::Values(
        Step{"JMP", {0x1E, 0x28, 0x12, 0x34}, {}, {}, {{RegPS, 0x1234}, {RegYG, 0x7FFF}}},
        Step{"JSR pushes the next address", {0x14, 0x28, 0x02, 0x00}, {}, {},
             {{RegPS, 0x0200}, {RegYG, 0x7FFD}}, {{0x7FFE, 0x01}, {0x7FFF, 0x04}}},
        Step{"JMC E not taken", {0x1F, 0x38, 0x02, 0x00}, {}, {}, {}},
        Step{"JMC E taken", {0x1F, 0x38, 0x02, 0x00}, {{RegDK, 0xC1}}, {}, {{RegPS, 0x0200}}},
        Step{"JMC on bit 6 always jumps", {0x1F, 0x3E, 0x02, 0x00}, {}, {}, {{RegPS, 0x0200}}},
        Step{"RTS", {0xC4}, {{RegYG, 0x7FFD}}, {{0x7FFE, 0x12}, {0x7FFF, 0x34}},
             {{RegPS, 0x1234}, {RegYG, 0x7FFF}}},
        Step{"BEQ taken", {0x81, 0x10}, {{RegDK, 0xC8}}, {}, {{RegPS, 0x0112}}},
        Step{"BRA by 0 continues", {0x80, 0x00}, {}, {}, {{RegPS, 0x0102}}},
        Step{"BRA backwards", {0x80, 0x80}, {}, {}, {{RegPS, 0x0082}}},
        Step{"BSR", {0x8F, 0x10}, {}, {}, {{RegPS, 0x0112}, {RegYG, 0x7FFD}},
             {{0x7FFE, 0x01}, {0x7FFF, 0x02}}},
        Step{"BSC S taken", {0x93, 0x10}, {{RegDK, 0xC8}}, {}, {{RegPS, 0x0112}, {RegYG, 0x7FFD}}},
        Step{"BSC S not taken pushes nothing", {0x93, 0x10}, {}, {}, {{RegYG, 0x7FFF}}}));

INSTANTIATE_TEST_SUITE_P(
    DecrementAndBranch, Execute,
    ::testing::Values(
        Step{"DBNZ A with 1 falls through", {0xC6, 0x40, 0x05}, {{RegA, 1}}, {}, {{RegA, 0}}},
        Step{"DBNZ A with 0 wraps and branches", {0xC6, 0x40, 0x05}, {{RegA, 0}}, {},
             {{RegA, 0xFF}, {RegPS, 0x0108}}},
        Step{"DBNZ changes no flag", {0xC6, 0x43, 0x05}, {{RegD, 1}, {RegDK, 0xC0}}, {},
             {{RegD, 0}, {RegDK, 0xC0}}},
        Step{"DBNZ memory loops on itself", {0xC7, 0xFC, 0x02, 0x00}, {}, {{0x0200, 2}},
             {{RegPS, 0x0100}}, {{0x0200, 1}}},
        Step{"DBNZ memory with 1 falls through", {0xC7, 0xFC, 0x02, 0x00}, {}, {{0x0200, 1}}, {},
             {{0x0200, 0}}},
        Step{"DBNZ memory with 0 wraps", {0xC7, 0x10, 0x02, 0x00}, {}, {{0x0200, 0}},
             {{RegPS, 0x0114}}, {{0x0200, 0xFF}}}));

INSTANTIATE_TEST_SUITE_P(
    Control, Execute,
    ::testing::Values(
        Step{"EIN", {0xC0}, {{RegDK, 0xE0}}, {}, {}, {}, "K0"},
        Step{"DIN", {0xC1}, {}, {}, {}, {}, "K1"},
        Step{"NOP", {0xC2}, {{RegDK, 0xD5}}, {}, {{RegDK, 0xD5}}},
        Step{"INT saves the machine and jumps through $FFFA", {0xC3},
             {{RegA, 1}, {RegB, 2}, {RegC, 3}, {RegD, 4}, {RegDK, 0xC5}, {RegSK, 0x1234}},
             {{0xFFFA, 0x03}, {0xFFFB, 0x00}},
             {{RegPS, 0x0300}, {RegYG, 0x7FF6}, {RegDK, 0xC5}},
             {{0x7FFF, 1}, {0x7FFE, 2}, {0x7FFD, 3}, {0x7FFC, 4}, {0x7FFB, 0xC5},
              {0x7FF9, 0x12}, {0x7FFA, 0x34}, {0x7FF7, 0x01}, {0x7FF8, 0x01}}},
        Step{"RTI restores the machine", {0xC5}, {{RegYG, 0x7FF6}},
             {{0x7FFF, 1}, {0x7FFE, 2}, {0x7FFD, 3}, {0x7FFC, 4}, {0x7FFB, 0xE5},
              {0x7FF9, 0x12}, {0x7FFA, 0x34}, {0x7FF7, 0x02}, {0x7FF8, 0x22}},
             {{RegPS, 0x0222}, {RegYG, 0x7FFF}, {RegA, 1}, {RegB, 2}, {RegC, 3}, {RegD, 4},
              {RegDK, 0xE5}, {RegSK, 0x1234}}}));

// Each condition with one flag setting that takes it and one that does not.
struct BranchCase {
  std::uint8_t opcode;
  std::uint8_t takenWith;     // DK
  std::uint8_t notTakenWith;  // DK
};

class Branches : public MachineTest, public ::testing::WithParamInterface<BranchCase> {};

TEST_P(Branches, TakenOnlyWhenTheConditionHolds) {
  const BranchCase c = GetParam();
  for (const auto& [dk, taken] : {std::pair{c.takenWith, true}, std::pair{c.notTakenWith, false}}) {
    const bool call = c.opcode >= 0x8F;
    const std::uint16_t ps = taken ? 0x0112 : 0x0102;
    const std::uint16_t yg = taken && call ? 0x7FFD : 0x7FFF;
    RunStep(Step{"branch", {c.opcode, 0x10}, {{RegDK, dk}}, {},
                 {{RegPS, ps}, {RegYG, yg}, {RegDK, static_cast<std::uint16_t>(dk | 0xC0)}}});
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

TEST_F(MachineTest, JsrThenRtsReturnsAfterTheCall) {
  Prepare(Step{"JSR", {0x14, 0x28, 0x02, 0x00}, {}, {{0x0200, 0xC4}}});
  machine.ExecuteInstruction();
  machine.ExecuteInstruction();
  EXPECT_EQ(machine.GetRegister(RegPS), 0x0104);
  EXPECT_EQ(machine.GetRegister(RegYG), 0x7FFF);
}

TEST_F(MachineTest, IntThenRtiRestoresEverything) {
  Prepare(Step{"INT", {0xC3},
               {{RegAB, 0x0102}, {RegCD, 0x0304}, {RegDK, 0xD5}, {RegSK, 0xBEEF}},
               {{0xFFFA, 0x03}, {0xFFFB, 0x00}, {0x0300, 0xC5}}});
  EXPECT_FALSE(machine.ExecuteInstruction());
  machine.SetRegister(0, RegAB);
  machine.SetRegister(0, RegCD);
  machine.SetRegister(0, RegDK);
  machine.SetRegister(0, RegSK);
  machine.ExecuteInstruction();
  ExpectState(Step{"RTI", {0xC3}, {}, {},
                   {{RegAB, 0x0102}, {RegCD, 0x0304}, {RegDK, 0xD5}, {RegSK, 0xBEEF},
                    {RegYG, 0x7FFF}}});
}

TEST_F(MachineTest, ReportsWhetherIntComesNext) {
  Prepare(Step{"NOP then INT", {0xC2, 0xC3, 0xC2}});
  EXPECT_TRUE(machine.ExecuteInstruction());   // PS now on the INT
  EXPECT_FALSE(machine.ExecuteInstruction());  // a step executes the INT itself
  EXPECT_EQ(machine.GetRegister(RegPS), 0x0000);
}

TEST_F(MachineTest, StoresToPortBFireTheCallbackOncePerRegisterWritten) {
  Prepare(Step{"STA AB,<$8083>", {0x21, 0x20, 0x80, 0x83}, {{RegAB, 0xFF0F}}});
  machine.ExecuteInstruction();
  EXPECT_EQ(portBChanges, 2);
  EXPECT_EQ(machine.ReadByte(0x8084), 0x0F);
}

// ---- bad commands --------------------------------------------------------

class BadCommand : public MachineTest, public ::testing::WithParamInterface<Step> {};

TEST_P(BadCommand, FailsAndLeavesPSOnTheInstruction) {
  const Step& s = GetParam();
  Prepare(s);
  try {
    machine.ExecuteInstruction();
    ADD_FAILURE() << s.what << ": executed";
  } catch (const MachineError& e) {
    EXPECT_EQ(std::string(e.what()), "Simulator error: Bad command in PS.") << s.what;
  }
  std::vector<RegValue> after = s.after;
  after.push_back({RegPS, kCodeAddress});
  ExpectState(Step{s.what, s.code, {}, {}, after, s.memoryAfter, s.flags});
  // A repeated step fails again at once.
  EXPECT_THROW(machine.ExecuteInstruction(), MachineError) << s.what;
}

INSTANTIATE_TEST_SUITE_P(
    Opcodes, BadCommand,
    ::testing::Values(Step{"branch with W = 1", {0xA0, 0x00}},
                      Step{"memory operation 02", {0x02, 0x00, 0x00}},
                      Step{"memory operation 0C", {0x0C, 0x28, 0x02, 0x00}},
                      Step{"memory operation 0E", {0x0E, 0x28, 0x02, 0x00}},
                      Step{"memory operation 16", {0x16, 0x28, 0x02, 0x00}},
                      Step{"register operation 1E", {0x5E, 0x40}},
                      Step{"register operation 1F", {0x5F, 0x40}},
                      Step{"BSC with Y", {0x91, 0x00}, {{RegDK, 0xFF}}},
                      Step{"branch condition 15", {0x95, 0x00}},
                      Step{"branch condition 1F", {0x9F, 0x00}},
                      Step{"control operation 8", {0xC8}},
                      Step{"control with W = 1", {0xE0}},
                      Step{"DBNZ postbyte not one-register", {0xC6, 0x00, 0x05}, {{RegA, 5}}, {},
                           {{RegA, 5}}},
                      Step{"DBNZ with code 5", {0xC6, 0x45, 0x05}}));

INSTANTIATE_TEST_SUITE_P(
    RegistersAndForms, BadCommand,
    ::testing::Values(
        Step{"16-bit code 1", {0x60, 0x08}},
        Step{"8-bit code 5", {0x40, 0x28}},
        Step{"16-bit code 7 as source", {0x60, 0x07}},
        Step{"MOV in one-register form", {0x40, 0x40}},
        Step{"ADD in bit form", {0x43, 0xC0}},
        Step{"INC in flag form", {0x50, 0x80}},
        Step{"INC in two-register form", {0x50, 0x00}},
        Step{"CLR flag in two-register form", {0x4C, 0x00}},
        Step{"CLR bit in one-register form", {0x4D, 0x40}},
        Step{"SET flag 6", {0x4E, 0x86}},
        Step{"bit of a 16-bit register", {0x6F, 0xC0}},
        Step{"SUB with C", {0x45, 0x10}},
        Step{"ADC with W = 1", {0x64, 0x02}},
        Step{"MUL with B", {0x47, 0x08}},
        Step{"DIV into CD", {0x67, 0x10}},
        Step{"AND into C", {0x48, 0x11}},
        Step{"DAA of C", {0x54, 0x42}},
        Step{"PSH C", {0x55, 0x42}, {}, {}, {{RegYG, 0x7FFF}}},
        Step{"PUL with W = 1", {0x76, 0x40}},
        Step{"CHN with W = 1", {0x62, 0x40}},
        Step{"COM with W = 1", {0x72, 0x40}, {{RegAB, 0x1234}}, {}, {{RegAB, 0x1234}}},
        Step{"STA with W = 1 and M = 0", {0x21, 0x08, 0x12, 0x34}},
        Step{"JMP not direct", {0x1E, 0x48, 0x02, 0x00}},
        Step{"JMP in flag form", {0x1E, 0x38, 0x02, 0x00}},
        Step{"JMC in memory-only form", {0x1F, 0x28, 0x02, 0x00}, {{RegDK, 0xFF}}},
        Step{"JSR with W = 1", {0x34, 0x28, 0x02, 0x00}, {}, {}, {{RegYG, 0x7FFF}}},
        Step{"INC of a memory byte with W = 1", {0x30, 0x28, 0x02, 0x00}},
        Step{"INC of an immediate", {0x10, 0x08, 0x05}},
        Step{"INC of memory in register form", {0x10, 0x20, 0x02, 0x00}, {}, {{0x0200, 7}}, {},
             {{0x0200, 7}}},
        Step{"SET bit of memory in memory-only form", {0x0F, 0x28, 0x02, 0x00}}));

// A source loaded through <SK+n>+m or <SK+n>-m has moved SK when the
// instruction's own restriction fails; checks made before the load do not.
INSTANTIATE_TEST_SUITE_P(
    StackIndexMoves, BadCommand,
    ::testing::Values(
        Step{"SUB C,<SK+0>+1", {0x05, 0x82, 0x00, 0x01}, {{RegSK, 0x0200}, {RegC, 9}}, {},
             {{RegSK, 0x0201}, {RegC, 9}}},
        Step{"ADC AB,<SK+0>-2", {0x24, 0xA0, 0x00, 0x02}, {{RegSK, 0x0200}}, {},
             {{RegSK, 0x01FE}}},
        Step{"invalid R1 code fails before the load", {0x00, 0x85, 0x00, 0x01}, {{RegSK, 0x0200}},
             {}, {{RegSK, 0x0200}}},
        Step{"INC of memory with W = 1 fails before the access", {0x30, 0x88, 0x00, 0x01},
             {{RegSK, 0x0200}}, {}, {{RegSK, 0x0200}}}));

// ---- what a write tells the views ----------------------------------------

struct NoteCase {
  const char* what;
  int memoryView;  // first address the memory view shows
  std::uint16_t yg;
  std::vector<std::uint8_t> code;
  bool memoryChanged;
  bool stackChanged;
};
void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.what; }

class NoteWrite : public MachineTest, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(NoteWrite, FlagsTheViewsThatShowTheWrittenAddress) {
  const NoteCase& c = GetParam();
  Prepare(Step{c.what, c.code, {{RegYG, c.yg}}});
  machine.memoryView.Set(c.memoryView);
  machine.ExecuteInstruction();
  EXPECT_EQ(machine.memoryViewChanged.load(), c.memoryChanged) << c.what;
  EXPECT_EQ(machine.stackViewChanged.load(), c.stackChanged) << c.what;
}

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
}  // namespace OrnekKVL::testing
