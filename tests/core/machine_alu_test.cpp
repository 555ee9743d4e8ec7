// Results and flags of the arithmetic, logic, shift and flag instructions.
// Flags an instruction must leave alone start opposite to what a wrong
// computation would give them.
#include "machine/Alu.h"
#include "machine_fixture.h"

namespace OrnekKVL::testing {
namespace {

class Alu : public MachineTest, public ::testing::WithParamInterface<Step> {};

TEST_P(Alu, ResultAndFlags) { RunStep(GetParam()); }

// DK bits: K 20, T 10, S 08, N 04, Y 02, E 01 (C0 always set).
INSTANTIATE_TEST_SUITE_P(
    AddSubtract, Alu,
    ::testing::Values(
        Step{"ADD A 01+FF", {0x03, 0x00, 0xFF}, {{RegA, 0x01}}, {}, {{RegA, 0x00}}, {},
             "E1 Y1 N0 S1 T0"},
        Step{"ADD A 7F+01", {0x03, 0x00, 0x01}, {{RegA, 0x7F}}, {}, {{RegA, 0x80}}, {},
             "E0 Y1 N1 S0 T1"},
        Step{"ADD B 80+80", {0x03, 0x01, 0x80}, {{RegB, 0x80}}, {}, {{RegB, 0x00}}, {},
             "E1 Y0 N0 S1 T1"},
        Step{"ADD A,B", {0x43, 0x01}, {{RegA, 0x08}, {RegB, 0x08}}, {}, {{RegA, 0x10}}, {},
             "E0 Y1 N0 S0 T0"},
        Step{"ADC A FF+00+E", {0x04, 0x00, 0x00}, {{RegA, 0xFF}, {RegDK, 0xC1}}, {}, {{RegA, 0x00}},
             {}, "E1 Y1 S1 N0 T0"},
        Step{"ADC A 0F+0F+E", {0x04, 0x00, 0x0F}, {{RegA, 0x0F}, {RegDK, 0xC1}}, {}, {{RegA, 0x1F}},
             {}, "E0 Y1 S0"},
        Step{"ADC A 05+FF+E carries out", {0x04, 0x00, 0xFF}, {{RegA, 0x05}, {RegDK, 0xC1}}, {},
             {{RegA, 0x05}}, {}, "E1 Y1 S0 N0 T0"},
        Step{"ADD AB FFFF+0001 leaves Y", {0x23, 0x00, 0x00, 0x01}, {{RegAB, 0xFFFF}}, {},
             {{RegAB, 0x0000}}, {}, "E1 S1 Y0 N0 T0"},
        Step{"ADD AB 7FFF+0001", {0x23, 0x00, 0x00, 0x01}, {{RegAB, 0x7FFF}, {RegDK, 0xC2}}, {},
             {{RegAB, 0x8000}}, {}, "E0 Y1 N1 S0 T1"},
        Step{"SUB A 00-01 leaves Y", {0x05, 0x00, 0x01}, {{RegA, 0x00}}, {}, {{RegA, 0xFF}}, {},
             "E1 N1 T0 S0 Y0"},
        Step{"SUB A 80-01", {0x05, 0x00, 0x01}, {{RegA, 0x80}}, {}, {{RegA, 0x7F}}, {},
             "E0 N0 T1 S0"},
        Step{"SUB A 01-80", {0x05, 0x00, 0x80}, {{RegA, 0x01}}, {}, {{RegA, 0x81}}, {},
             "E1 N1 T1 S0"},
        Step{"SUB AB 0000-0001", {0x25, 0x00, 0x00, 0x01}, {{RegAB, 0x0000}}, {},
             {{RegAB, 0xFFFF}}, {}, "E1 N1 S0 T0"},
        Step{"SUE A 10-0F-E", {0x06, 0x00, 0x0F}, {{RegA, 0x10}, {RegDK, 0xC1}}, {}, {{RegA, 0x00}},
             {}, "E0 S1"},
        Step{"SUE A 00-00-E", {0x06, 0x00, 0x00}, {{RegA, 0x00}, {RegDK, 0xC1}}, {}, {{RegA, 0xFF}},
             {}, "E1 N1 S0"},
        Step{"SUE A 05-FF-E borrows", {0x06, 0x00, 0xFF}, {{RegA, 0x05}, {RegDK, 0xC1}}, {},
             {{RegA, 0x05}}, {}, "E1 S0 T0"},
        Step{"SUE B,A 05-05 without E", {0x46, 0x08}, {{RegA, 0x05}, {RegB, 0x05}}, {},
             {{RegB, 0x00}}, {}, "E0 S1"},
        Step{"CMP A 10 with 01", {0x1C, 0x00, 0x01}, {{RegA, 0x10}}, {}, {{RegA, 0x10}}, {},
             "E0 Y1 S0 N0"},
        Step{"CMP A 10 with 10", {0x1C, 0x00, 0x10}, {{RegA, 0x10}, {RegDK, 0xC3}}, {},
             {{RegA, 0x10}}, {}, "E0 Y0 S1"},
        Step{"CMP A,B 01 with 02", {0x5C, 0x01}, {{RegA, 0x01}, {RegB, 0x02}}, {}, {}, {},
             "E1 N1 S0 Y1"},
        Step{"CMP SK 16-bit leaves Y", {0x3C, 0x05, 0x12, 0x34}, {{RegSK, 0x1234}, {RegDK, 0xC2}},
             {}, {{RegSK, 0x1234}}, {}, "S1 E0 Y1"},
        Step{"CMP SK,<SK+0>+2 compares SK before the step", {0x3C, 0x85, 0x00, 0x02},
             {{RegSK, 0x0300}}, {{0x0300, 0x03}, {0x0301, 0x00}}, {{RegSK, 0x0302}}, {}, "S1"},
        Step{"CMP DK is allowed", {0x1C, 0x04, 0xC0}, {}, {}, {}, {}, "S1"}));

INSTANTIATE_TEST_SUITE_P(
    MultiplyDivide, Alu,
    ::testing::Values(
        Step{"MUL A,B", {0x47, 0x01}, {{RegA, 0x10}, {RegB, 0x10}}, {}, {{RegAB, 0x0100}}, {},
             "N0 S0"},
        Step{"MUL A,#FF of FF", {0x07, 0x00, 0xFF}, {{RegA, 0xFF}, {RegDK, 0xD3}}, {},
             {{RegAB, 0xFE01}}, {}, "N1 S0 E1 Y1 T1"},
        Step{"MUL by zero", {0x07, 0x00, 0x00}, {{RegA, 0x12}}, {}, {{RegAB, 0x0000}}, {}, "S1"},
        Step{"DIV AB,#2", {0x27, 0x00, 0x02}, {{RegAB, 0x0107}, {RegDK, 0xD0}}, {},
             {{RegAB, 0x0083}, {RegC, 0x01}}, {}, "N0 S0 T0"},
        Step{"DIV AB,#0 keeps AB and C", {0x27, 0x00, 0x00},
             {{RegAB, 0x0107}, {RegC, 0x55}, {RegDK, 0xCF}}, {}, {{RegAB, 0x0107}, {RegC, 0x55}}, {},
             "N0 S0 T1 E1 Y1"},
        Step{"DIV AB,D", {0x67, 0x03}, {{RegAB, 0x8000}, {RegD, 0x01}}, {}, {{RegAB, 0x8000}, {RegC, 0}},
             {}, "N1 S0"},
        Step{"DIV AB,<$0200> reads one byte", {0x27, 0x20, 0x02, 0x00}, {{RegAB, 0x0010}},
             {{0x0200, 0x20}, {0x0201, 0x01}}, {{RegAB, 0x0000}, {RegC, 0x10}}, {}, "S1"}));

INSTANTIATE_TEST_SUITE_P(
    Logic, Alu,
    ::testing::Values(
        Step{"AND A,#0F", {0x08, 0x00, 0x0F}, {{RegA, 0x3C}, {RegDK, 0xD3}}, {}, {{RegA, 0x0C}}, {},
             "N0 S0 E1 Y1 T1"},
        Step{"OR B,A", {0x49, 0x08}, {{RegA, 0x80}, {RegB, 0x01}}, {}, {{RegB, 0x81}}, {}, "N1 S0"},
        Step{"XOR A,#FF", {0x0A, 0x00, 0xFF}, {{RegA, 0xFF}}, {}, {{RegA, 0x00}}, {}, "N0 S1"},
        Step{"BIT C,#80", {0x1D, 0x02, 0x80}, {{RegC, 0x80}}, {}, {{RegC, 0x80}}, {}, "N1 S0"},
        Step{"BIT D,A", {0x5D, 0x18}, {{RegD, 0x0F}, {RegA, 0xF0}}, {}, {{RegD, 0x0F}}, {}, "S1"}));

INSTANTIATE_TEST_SUITE_P(
    OneOperand, Alu,
    ::testing::Values(
        Step{"CLR A", {0x4B, 0x40}, {{RegA, 0x05}, {RegDK, 0xF7}}, {}, {{RegA, 0x00}}, {},
             "E0 Y0 N0 S1 T0 K1"},
        Step{"CLR DK", {0x4B, 0x44}, {{RegDK, 0xFF}}, {}, {{RegDK, 0xC8}}},
        Step{"INC A FF", {0x50, 0x40}, {{RegA, 0xFF}}, {}, {{RegA, 0x00}}, {}, "E1 S1 N0 T1"},
        Step{"INC A 7F", {0x50, 0x40}, {{RegA, 0x7F}}, {}, {{RegA, 0x80}}, {}, "E0 N1 T1 S0"},
        Step{"INC A 10 leaves Y", {0x50, 0x40}, {{RegA, 0x10}, {RegDK, 0xC2}}, {}, {{RegA, 0x11}}, {},
             "E0 T0 Y1"},
        Step{"DEC A 00", {0x51, 0x40}, {{RegA, 0x00}}, {}, {{RegA, 0xFF}}, {}, "E1 N1 T1 S0"},
        Step{"DEC A 10", {0x51, 0x40}, {{RegA, 0x10}}, {}, {{RegA, 0x0F}}, {}, "E0 T0"},
        Step{"INC SK FFFF", {0x70, 0x45}, {{RegSK, 0xFFFF}}, {}, {{RegSK, 0x0000}}, {}, "E1 S1 T1"},
        Step{"DEC AB 8000", {0x71, 0x40}, {{RegAB, 0x8000}}, {}, {{RegAB, 0x7FFF}}, {}, "E0 N0 T1"},
        Step{"INC YG moves the stack view", {0x70, 0x46}, {{RegYG, 0x7FFF}}, {}, {{RegYG, 0x8000}}},
        Step{"NEG A 00", {0x53, 0x40}, {{RegA, 0x00}}, {}, {{RegA, 0x00}}, {}, "S1 N0"},
        Step{"NEG A 01", {0x53, 0x40}, {{RegA, 0x01}, {RegDK, 0xD3}}, {}, {{RegA, 0xFF}}, {},
             "N1 S0 E1 Y1 T1"},
        Step{"COM A 0F", {0x52, 0x40}, {{RegA, 0x0F}}, {}, {{RegA, 0xF0}}, {}, "N1 S0 E0"},
        Step{"CHN C", {0x42, 0x42}, {{RegC, 0x1F}}, {}, {{RegC, 0xF1}}, {}, "N1 S0"},
        Step{"DAA A 0F", {0x54, 0x40}, {{RegA, 0x0F}}, {}, {{RegA, 0x15}}, {}, "E0 Y0"},
        Step{"DAA A 9A", {0x54, 0x40}, {{RegA, 0x9A}}, {}, {{RegA, 0x00}}, {}, "E0"},
        Step{"DAA B after half carry", {0x54, 0x41}, {{RegB, 0x12}, {RegDK, 0xC2}}, {},
             {{RegB, 0x18}}, {}, "E0 Y0"},
        Step{"DAA A after carry leaves N S T", {0x54, 0x40}, {{RegA, 0x12}, {RegDK, 0xDD}}, {},
             {{RegA, 0x72}}, {}, "E0 Y0 N1 S1 T1"}));

INSTANTIATE_TEST_SUITE_P(
    Shifts, Alu,
    ::testing::Values(
        Step{"LSL A 81", {0x57, 0x40}, {{RegA, 0x81}}, {}, {{RegA, 0x02}}, {}, "E1 N0 S0"},
        Step{"LSR A 01", {0x58, 0x40}, {{RegA, 0x01}}, {}, {{RegA, 0x00}}, {}, "E1 N0 S1"},
        Step{"ASR A 81", {0x59, 0x40}, {{RegA, 0x81}}, {}, {{RegA, 0xC0}}, {}, "E1 N1"},
        Step{"ROL A 80 with E", {0x5A, 0x40}, {{RegA, 0x80}, {RegDK, 0xC1}}, {}, {{RegA, 0x01}}, {},
             "E1 N0 S0"},
        Step{"ROL A 00 with E", {0x5A, 0x40}, {{RegA, 0x00}, {RegDK, 0xC1}}, {}, {{RegA, 0x01}}, {},
             "E0"},
        Step{"ROR A 00 with E", {0x5B, 0x40}, {{RegA, 0x00}, {RegDK, 0xC1}}, {}, {{RegA, 0x80}}, {},
             "E0 N1"},
        Step{"ROR A 01 without E", {0x5B, 0x40}, {{RegA, 0x01}, {RegDK, 0xD2}}, {}, {{RegA, 0x00}},
             {}, "E1 S1 Y1 T1"},
        Step{"LSL DK: flags override the shifted byte", {0x57, 0x44}, {{RegDK, 0xC1}}, {},
             {{RegDK, 0xC7}}}));

INSTANTIATE_TEST_SUITE_P(
    FlagsAndBits, Alu,
    ::testing::Values(
        Step{"CLR K", {0x4C, 0x85}, {{RegDK, 0xFF}}, {}, {{RegDK, 0xDF}}},
        Step{"SET T", {0x4E, 0x84}, {}, {}, {{RegDK, 0xD0}}},
        Step{"SET 7,B changes no flag", {0x4F, 0xF9}, {{RegB, 0x00}}, {}, {{RegB, 0x80}, {RegDK, 0xC0}}},
        Step{"CLR 0,DK clears E", {0x4D, 0xC4}, {{RegDK, 0xFF}}, {}, {{RegDK, 0xFE}}},
        Step{"CLR 7,DK cannot clear bit 7", {0x4D, 0xFC}, {{RegDK, 0xC0}}, {}, {{RegDK, 0xC0}}}));

}  // namespace
}  // namespace OrnekKVL::testing

namespace OrnekKVL::alu {
namespace {

// The executor's INC and DEC take shortcuts (a table for bytes, a test for
// the few words where E, S or T change); both must agree with Step on every
// value.
TEST(StepShortcuts, AgreeWithStepOnEveryValue) {
  for (const bool increment : {true, false}) {
    for (unsigned d = 0; d < 0x10000; ++d) {
      const auto value = static_cast<std::uint16_t>(d);
      const Result slow = Step<16>(value, increment);
      const Result fast = StepFast<16>(value, increment);
      ASSERT_EQ(fast.value, slow.value) << std::hex << d << " " << increment;
      ASSERT_EQ(fast.flags.mask, slow.flags.mask) << std::hex << d << " " << increment;
      ASSERT_EQ(fast.flags.bits, slow.flags.bits) << std::hex << d << " " << increment;
      if (d < 0x100) {
        const Result slow8 = Step<8>(value, increment);
        const Result fast8 = StepFast<8>(value, increment);
        ASSERT_EQ(fast8.value, slow8.value) << std::hex << d;
        ASSERT_EQ(fast8.flags.mask, slow8.flags.mask) << std::hex << d;
        ASSERT_EQ(fast8.flags.bits, slow8.flags.bits) << std::hex << d;
      }
    }
  }
}

}  // namespace
}  // namespace OrnekKVL::alu
