// Numbers, left-to-right expressions and the symbol table.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "assembler/EvaluationError.h"
#include "assembler/Operand.h"
#include "assembler/Parser.h"
#include "assembler/SymbolTable.h"
#include "assembler_helpers.h"

namespace korvel {
namespace {

using testing_asm::W;

// Evaluates operand texts against a symbol table and checks the resulting value or failure. In the
// parameterised cases Evaluate builds an Operand and turns either exception into an Outcome,
// Describe renders the actual and the expected Outcome as text, and the two strings are compared.
// Case texts and expected messages are written in UTF-8 and pass through W first, since the
// assembler reads Windows-1254. The plain tests after them cover a retried operand, operand sizes
// and the table itself, whose first insertions fill the reserved places.
struct ParserFailure {
  std::string message;
};
struct GeneralFailure {
  std::string message;
};
using Outcome = std::variant<std::uint16_t, ParserFailure, GeneralFailure>;

struct ExpressionCase {
  const char* text;  // UTF-8
  // When false, an operator in the text is a ParserError: "5|1" is refused instead of giving 5.
  bool expressionAllowed;
  Outcome expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; without it a failing case is shown as raw bytes.
void PrintTo(const ExpressionCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

Outcome Evaluate(const std::string& text, bool expressionAllowed) {
  // Built on the first call and shared by the cases after it; being const, it lets no case add a
  // symbol that another would see.
  static const Parser parser;  // its table holds the reserved and predefined names
  try {
    return Operand(text, parser.Symbols(), expressionAllowed).value;
  } catch (const ParserError& e) {
    return ParserFailure{e.message};
  } catch (const EvaluationError& e) {
    return GeneralFailure{e.what()};
  }
}

// The prefix names the kind of failure, so two failures with the same message but different
// exception types still compare unequal.
std::string Describe(const Outcome& o) {
  if (const auto* v = std::get_if<std::uint16_t>(&o)) return "value " + std::to_string(*v);
  if (const auto* p = std::get_if<ParserFailure>(&o)) return "ParserError \"" + p->message + "\"";
  return "general failure \"" + std::get<GeneralFailure>(o).message + "\"";
}

class Expressions : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(Expressions, EvaluateAsWritten) {
  const ExpressionCase& c = GetParam();
  // GetParam returns a const reference, so the messages are converted in a copy.
  Outcome expected = c.expected;
  if (auto* p = std::get_if<ParserFailure>(&expected)) p->message = W(p->message);
  if (auto* g = std::get_if<GeneralFailure>(&expected)) g->message = W(g->message);
  EXPECT_EQ(Describe(Evaluate(W(c.text), c.expressionAllowed)), Describe(expected));
}

// Operators apply strictly left to right in 16 bits: 2+3*4 is (2+3)*4 = 20, and $F0&$3C|1^3 goes
// $30, $31, $32. Results wrap, so $8000+$8000 is 0, and division is unsigned, so $FFFF/2 is $7FFF.
// An operator at the end is a ParserError, while a missing number before an operator is a general
// failure.
INSTANTIATE_TEST_SUITE_P(Arithmetic, Expressions, ::testing::Values(
    ExpressionCase{"2+3*4", true, std::uint16_t{20}},  // no precedence
    ExpressionCase{"-1", true, std::uint16_t{0xFFFF}},
    ExpressionCase{"+5", true, std::uint16_t{5}},
    ExpressionCase{"1-2", true, std::uint16_t{0xFFFF}},
    ExpressionCase{"$FFFF/2", true, std::uint16_t{0x7FFF}},
    ExpressionCase{"7/2", true, std::uint16_t{3}},
    ExpressionCase{"$FF*$101", true, std::uint16_t{0xFFFF}},
    ExpressionCase{"$8000+$8000", true, std::uint16_t{0}},
    ExpressionCase{"$F0&$3C|1^3", true, std::uint16_t{0x32}},
    ExpressionCase{"5/0", true, GeneralFailure{"Division by zero"}},
    ExpressionCase{"-", true, ParserFailure{"Missing mathematical or logical symbol: -"}},
    ExpressionCase{"5+", true, ParserFailure{"Missing mathematical or logical symbol: 5+"}},
    ExpressionCase{"5++3", true, GeneralFailure{"Missing number in expression: 5++3"}},
    ExpressionCase{"--5", true, GeneralFailure{"Missing number in expression: --5"}},
    ExpressionCase{"", true, ParserFailure{"Number with zero length!"}},
    ExpressionCase{"-5", false, ParserFailure{"More than one number not allowed: -5"}},
    ExpressionCase{"5|1", false, ParserFailure{"More than one number not allowed: 5|1"}},
    ExpressionCase{"(5)", true, GeneralFailure{"Unresolved symbol: (5)"}}));

// Long numbers keep their low 16 bits: 70000 - 65536 = 4464 = $1170. Decimal input stops at the
// largest signed 32-bit number, so 2147483648 fails. Hexadecimal and binary texts are read from a
// limited tail, which is why the leading X of %X1... is ignored but the 2 of %21... is in reach
// and fails. After ! each decimal digit fills four bits, so !99 is $0099.
INSTANTIATE_TEST_SUITE_P(Numbers, Expressions, ::testing::Values(
    ExpressionCase{"$1F", true, std::uint16_t{31}},
    ExpressionCase{"$1f", true, std::uint16_t{31}},
    ExpressionCase{"$12345", true, std::uint16_t{0x2345}},
    ExpressionCase{"$XY01234", true, std::uint16_t{0x1234}},  // only five characters examined
    ExpressionCase{"$G1234", true, ParserFailure{"Unresolved hexadecimal number: $G1234"}},
    ExpressionCase{"$XG123", true, ParserFailure{"Unresolved hexadecimal number: $XG123"}},
    ExpressionCase{"$", true, ParserFailure{"Unresolved constant number."}},
    ExpressionCase{"%101", true, std::uint16_t{5}},
    ExpressionCase{"%X11111111111111111", true, std::uint16_t{0xFFFF}},
    ExpressionCase{"%21111111111111111", true, ParserFailure{"Unresolved binary number: %21111111111111111"}},
    ExpressionCase{"%12", true, ParserFailure{"Unresolved binary number: %12"}},
    ExpressionCase{"%", true, ParserFailure{"Unresolved constant."}},
    ExpressionCase{"!0099", true, std::uint16_t{0x0099}},
    ExpressionCase{"!99", true, std::uint16_t{0x0099}},
    ExpressionCase{"!12345", true, std::uint16_t{0x2345}},
    ExpressionCase{"!12A", true, ParserFailure{"Unresolved packed decimal number: !12A"}},
    ExpressionCase{"!", true, ParserFailure{"Unresolved constant."}},
    ExpressionCase{"70000", true, std::uint16_t{0x1170}},
    ExpressionCase{"2147483647", true, std::uint16_t{0xFFFF}},
    ExpressionCase{"2147483648", true, ParserFailure{"Unresolved decimal number: 2147483648"}},
    ExpressionCase{"12A", true, ParserFailure{"Unresolved decimal number: 12A"}},
    ExpressionCase{"1+12A", true, ParserFailure{"Unresolved decimal number: 12A"}}));

INSTANTIATE_TEST_SUITE_P(Symbols, Expressions, ::testing::Values(
    ExpressionCase{"PİA+1", true, std::uint16_t{0x8081}},
    ExpressionCase{"SALTOKU", true, std::uint16_t{0xA000}},
    ExpressionCase{"YÖNLEN.B", true, std::uint16_t{0x8084}},
    ExpressionCase{"DENETİM", true, std::uint16_t{0x8088}},
    ExpressionCase{"PIA", true, GeneralFailure{"Unresolved symbol: PIA"}},
    ExpressionCase{"A+1", true, GeneralFailure{"Unresolved symbol: A"}},  // registers are no values
    ExpressionCase{"2+NOWHERE*0", true, GeneralFailure{"Unresolved symbol: NOWHERE"}}));

TEST(OperandEvaluate, AFailureKeepsTheTextForALaterAttempt) {
  // No places are reserved, so LATER goes in as an ordinary value below.
  SymbolTable table(0);
  Operand op;
  op.text = "LATER+1";
  op.resolved = false;
  EXPECT_THROW(op.Evaluate(table), EvaluationError);
  EXPECT_FALSE(op.resolved);
  EXPECT_EQ(op.text, "LATER+1");
  table.Insert("LATER", Operand(0x41));
  // The same object is evaluated again from its kept text: $41 + 1 = $42. Had the failure cleared
  // the text, a name defined further down could not be filled in later.
  op.Evaluate(table);
  EXPECT_TRUE(op.resolved);
  EXPECT_EQ(op.value, 0x42);
}

TEST(OperandByteSize, FollowsTheRegisterNameOrTheValue) {
  auto named = [](const char* text) {
    Operand op;
    op.text = text;
    return op.ByteSize();
  };
  // Without a value, the size comes from the name in text; E yields 0.
  EXPECT_EQ(named("DK"), 1);
  EXPECT_EQ(named("CD"), 2);
  EXPECT_EQ(named("E"), 0);
  // The value decides here: $00FF is the largest that counts as one byte, and $0100 already needs
  // two.
  EXPECT_EQ(Operand(0x0100).ByteSize(), 2);
  EXPECT_EQ(Operand(0x00FF).ByteSize(), 1);
}

TEST(SymbolTableTest, ReservedNamesAreRegistersOnlyAndPredefinedNamesAreValues) {
  Parser parser;
  const SymbolTable& table = parser.Symbols();
  Operand out(7);
  // With both flags set the lookup finds registers, with both clear it finds values; a name of the
  // other sort is reported as absent.
  EXPECT_TRUE(table.Lookup("A", out, true, true));
  EXPECT_FALSE(table.Lookup("A", out, false, false));
  EXPECT_FALSE(table.Lookup(W("PİA"), out, true, true));
  // An assertion rather than an expectation, because out.value means nothing if the lookup fails.
  ASSERT_TRUE(table.Lookup(W("PİA"), out, false, false));
  EXPECT_EQ(out.value, 0x8080);
  EXPECT_TRUE(table.Exists("YG", true, false));
  // The 30 entries include the 14 reserved ones, which leaves 16 predefined values. Adding a name
  // to the parser's table means changing these counts.
  EXPECT_EQ(table.ReservedCount(), 14);
  EXPECT_EQ(table.Entries().size(), 30u);
}

TEST(SymbolTableTest, InsertRefusesAnyNamePresentAndKeepsTheFirstValue) {
  // One reserved place: the first insertion, A, fills it and becomes a register, so LOOP after it
  // is a user name.
  SymbolTable table(1);
  EXPECT_TRUE(table.Insert("A", Operand()));
  EXPECT_FALSE(table.Insert("A", Operand(1)));  // reserved
  Operand first(0x1234);
  // Gives the stored operand a text of its own, so the check below can tell whether more than the
  // number came back.
  first.text = "$1234";
  EXPECT_TRUE(table.Insert("LOOP", first));
  EXPECT_FALSE(table.Insert("LOOP", Operand(9)));
  Operand out;
  ASSERT_TRUE(table.Lookup("LOOP", out, false, false));
  EXPECT_EQ(out.value, 0x1234);
  EXPECT_EQ(out.text, "$1234");  // all three members are copied
  EXPECT_TRUE(out.resolved);
  EXPECT_FALSE(table.Lookup("LOOP", out, true, true));  // user names are not registers
  EXPECT_FALSE(table.Lookup("loop", out, false, false));  // case-sensitive
  // Refused insertions leave no trace: just A and LOOP are stored.
  EXPECT_EQ(table.Entries().size(), 2u);
}

// The index is hashed and regrown as names arrive: every name must stay
// findable through the growths, names of every length up to past two hash
// words must keep apart (prefixes of each other, a last byte apart, a NUL
// inside), and a reserved name longer than a register name is still one.
TEST(SymbolTableTest, EveryNameStaysFoundThroughTheIndexGrowth) {
  // The first two insertions, A and LONGREG, take the reserved places; the names after them are
  // values.
  SymbolTable table(2);
  ASSERT_TRUE(table.Insert("A", Operand()));
  ASSERT_TRUE(table.Insert("LONGREG", Operand()));
  std::vector<std::string> names;
  for (int length = 1; length <= 20; ++length) {
    // Length 3 gives LLL and LLM, so a name is tested against its own prefixes and against one
    // that differs in the last byte alone.
    names.push_back(std::string(static_cast<std::size_t>(length), 'L'));
    names.push_back(std::string(static_cast<std::size_t>(length - 1), 'L') + 'M');
  }
  // The explicit length is needed, since building a string from a plain literal would stop at the
  // NUL and give L, a duplicate.
  names.push_back(std::string("L\0M", 3));
  for (int i = 0; i < 3000; ++i) names.push_back("B" + std::to_string(i));
  for (std::size_t i = 0; i < names.size(); ++i) {
    ASSERT_TRUE(table.Insert(names[i], Operand(static_cast<std::uint16_t>(i)))) << i;
  }
  // Lookups wait until the insertions are done, so early names have been through the later growths
  // too. Each value is the name's own position, which exposes an entry found under the wrong name.
  for (std::size_t i = 0; i < names.size(); ++i) {
    const SymbolTable::SymbolTableEntry* entry = table.FindValue(names[i]);
    ASSERT_NE(entry, nullptr) << i;
    EXPECT_EQ(entry->value.value, static_cast<std::uint16_t>(i));
    EXPECT_FALSE(table.Exists(names[i], true, true)) << i;  // user names are not registers
  }
  for (const char* absent : {"B3000", "B03", "ML", "LLLLLLLLLLLLLLLLLLLLL"}) {
    EXPECT_EQ(table.FindValue(absent), nullptr) << absent;
  }
  // A comparison that stopped at the NUL would take this for the stored L.
  EXPECT_FALSE(table.Exists(std::string("L\0N", 3), false, false));
  EXPECT_TRUE(table.Exists("LONGREG", true, true));
  EXPECT_FALSE(table.Exists("LONGREG", false, false));
  EXPECT_FALSE(table.Insert("LONGREG", Operand()));
}

}  // namespace
}  // namespace korvel
