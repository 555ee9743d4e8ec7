// Source lines, tokens, the mnemonic table and operand syntax.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <utility>

#include "assembler/EvaluationError.h"
#include "assembler/InstructionTable.h"
#include "assembler/Mnemonics.h"
#include "assembler/OperandSyntax.h"
#include "assembler/SourceLine.h"
#include "assembler/Tokens.h"
#include "assembler_helpers.h"

namespace korvel {
namespace {

using testing_asm::W;

// Follows a source line through the steps that take it apart. NormaliseLine upper-cases it,
// SplitStatement divides it into fields, LookUpMnemonic sets the instruction kind, and
// SplitOperandField and ParseOperand fill in the operands. The order matters: the mnemonic lookup
// rejects lower case, and the operand functions depend on the kind, so tests that call them
// directly set r.kind first. Non-ASCII literals pass through W, because these functions work on
// Windows-1254 bytes while the test source is UTF-8.
TEST(NormaliseLine, UsesTheTurkishCapitals) {
  EXPECT_EQ(NormaliseLine(W("lda a,5 ; çğıöşü ÇĞIÖŞÜ")), W("LDA A,5 ; ÇĞIÖŞÜ ÇĞIÖŞÜ"));
  EXPECT_EQ(NormaliseLine(W("pia PIA bit")), W("PİA PIA BİT"));  // i becomes İ, I stays
  EXPECT_EQ(NormaliseLine(W("é€ {}~")), W("é€ {}~"));          // everything else unchanged
}

// A maximum of 0 means no limit. Otherwise the last allowed token takes the rest as it stands:
// with a limit of 3, "a  b   c d" gives a, b and "c d", and with a limit of 1 "  x  " loses its
// leading blanks but keeps the trailing ones. Runs of delimiters count as one, so "1,,2," has no
// empty tokens.
TEST(TokensTest, SplitsAtRunsOfDelimitersAndKeepsTheRestInTheLast) {
  auto split = [](std::string_view text, std::uint32_t max, const char* delimiters) {
    const Tokens t(text, max, delimiters, static_cast<int>(std::char_traits<char>::length(delimiters)));
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < t.Count(); ++i) out.push_back(t.Item(i));
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(split("a  b   c d", 3, " "), (V{"a", "b", "c d"}));
  EXPECT_EQ(split("  x  ", 1, " "), (V{"x  "}));
  EXPECT_EQ(split(" \t a\t\tb \t", 0, " \t"), (V{"a", "b"}));
  EXPECT_EQ(split("1,,2,", 0, ","), (V{"1", "2"}));
  EXPECT_EQ(split("a b", 5, " "), (V{"a", "b"}));
  EXPECT_EQ(split(" \t ", 2, " \t"), V{});
  EXPECT_EQ(split("", 0, " "), V{});

  // Two tokens, so the valid indexes are 0 and 1; -1 and 2 are the nearest on either side.
  const Tokens t("a b", 0, " ", 1);
  EXPECT_THROW(t.Item(-1), EvaluationError);
  try {
    t.Item(2);
    FAIL() << "no failure";
  } catch (const EvaluationError& e) {
    EXPECT_STREQ(e.what(), "Index out of range.");
  }
}

TEST(IsValidLabelTest, RejectsLeadingDigitsPrefixesAndOperators) {
  // An empty label and one ending in a colon both count as valid.
  for (const char* good : {"LOOP", "X.1", "LOOP:", "#<>", "A1", ""}) EXPECT_TRUE(IsValidLabel(good)) << good;
  for (const char* bad : {"1ST", "A+B", "X-1", "P*", "$X", "%X", "!X", "A&B", "A/B", "A^B", "A|B"}) {
    EXPECT_FALSE(IsValidLabel(bad)) << bad;
  }
}

TEST(SplitStatementTest, ColumnOneDecidesWhetherTheLineHasALabel) {
  // The operand field keeps its tab and the comment after it; SplitOperandField separates them
  // later. The i of five becomes İ because the whole line is normalised, comment included.
  StatementFields f = SplitStatement(NormaliseLine("LOOP\tLDA\t5\tload five"));
  EXPECT_EQ(f.label, "LOOP");
  EXPECT_EQ(f.mnemonic, "LDA");
  EXPECT_EQ(f.operandField, W("5\tLOAD FİVE"));

  // A lone word in column 1 is a label without a mnemonic; the same word after blanks, below, is a
  // mnemonic without a label.
  f = SplitStatement("START");
  EXPECT_TRUE(f.hasLabel);
  EXPECT_FALSE(f.hasMnemonic);

  f = SplitStatement("  START");
  EXPECT_FALSE(f.hasLabel);
  EXPECT_EQ(f.mnemonic, "START");

  f = SplitStatement(" *X");  // only column 1 makes a comment line
  EXPECT_FALSE(f.isCommentLine);
  EXPECT_EQ(f.mnemonic, "*X");

  // Empty and blank lines are classed as comment lines too.
  for (const char* comment : {"", "*", "* X", " \t "}) EXPECT_TRUE(SplitStatement(comment).isCommentLine);
}

TEST(SplitOperandFieldTest, TheCommentFollowsATabAndCommasSplitOnce) {
  Parser parser;
  Instruction r;
  // The kind must be set before the split, because it decides what the field means: for NOP the
  // whole text becomes the comment.
  r.kind = InstructionKind::LDA;
  SplitOperandField(r, W("5\tLOAD FİVE"), parser.Symbols());
  EXPECT_EQ(r.operandText, "5");
  EXPECT_EQ(r.comment, W("LOAD FİVE"));
  EXPECT_TRUE(r.hasOperand1);
  EXPECT_FALSE(r.hasOperand2);

  Instruction mov;
  mov.kind = InstructionKind::MOV;
  // The blanks around the comma are dropped from the operand texts, while operandText keeps them
  // for display.
  SplitOperandField(mov, "A , B", parser.Symbols());
  EXPECT_EQ(mov.operand1.text, "A");
  EXPECT_EQ(mov.operand2.text, "B");
  EXPECT_EQ(mov.operandText, "A , B");  // as written, spaces kept

  Instruction nop;
  nop.kind = InstructionKind::NOP;
  SplitOperandField(nop, "DO NOTHING", parser.Symbols());
  EXPECT_EQ(nop.comment, "DO NOTHING");
  EXPECT_FALSE(nop.hasOperand1);

  Instruction dat;
  dat.kind = InstructionKind::DAT;
  // Commas in a DAT field do not make extra operands, so three items still pass the operand count
  // check.
  SplitOperandField(dat, "1,2,3", parser.Symbols());
  EXPECT_EQ(dat.operand1.value, 3);
  EXPECT_TRUE(HasValidOperandCount(dat));
}

// Every written form of every kind, spelled in UTF-8, in matching order.
TEST(InstructionTableTest, HoldsEveryWrittenFormInWindows1254) {
  // One group per table row, closed by a bar, with the row's forms separated by blanks. A form
  // that is added, removed or moved in the table has to change here as well.
  const char* expected =
      "ORG BAS BAŞ|EQU EST EŞT|RMB YER|DAT VER|END SON|MOV AKT|LDA YUK YÜK|STA YAZ|EXC TKS|"
      "CHN DGS DĞŞ|ADD TOP|ADC TOPE|SUB CIK ÇIK|SUE CIKE ÇIKE|MUL CAR ÇAR|DIV BOL BÖL|AND VE|"
      "OR VEYA|XOR YADA|CLR SIL SİL|SET KUR|INC İNC ART|DEC AZT|COM TUM TÜM|NEG EKS|DAA ONA|"
      "PSH YIG YIĞ|PUL CEK ÇEK|EIN EİN KIZ KİZ|DIN DİN KEN|NOP GEC GEÇ|LSL SOL|LSR SAG SAĞ|"
      "ASR SAGI SAĞİ|ROL SOLD|ROR SAGD SAĞD|CMP KAR|BIT SIN|BRA DAL|JMP BAG BAĞ|JMC BAGK BAĞK|"
      "BEQ DEE|BNE DED|BGT DEB|BGE DBE|BLT DEK|BHI DEI DEİ|BHE DIE DİE|BLO DEU|DIO DİO DTV|"
      "BIC BİC DEV|BIH BİH DYV|BNO DTY|BNC DEY|BNH DYY|BSR ALT|JSR ALTD|BSC ALTK|JSD ALDK|"
      "DBNZ ADED|INT İNT KES|RTS DON DÖN|RTI RTİ DONK DÖNK|";
  std::string actual;
  for (const InstructionInfo& info : kInstructionTable) {
    for (int i = 0; i < info.FormCount(); ++i) actual.append(i ? " " : "").append(Cp1254ToUtf8(info.forms[i]));
    actual += '|';
  }
  EXPECT_EQ(actual, expected);
  for (std::size_t i = 0; i < kInstructionTable.size(); ++i) {
    // Kinds are numbered from 1 in table order, so row 0 holds kind 1. A new instruction must go
    // to the same position in both the enumeration and the table.
    EXPECT_EQ(static_cast<std::size_t>(kInstructionTable[i].kind), i + 1) << kInstructionTable[i].English();
  }
}

TEST(LookUpMnemonicTest, FindsEveryFormAndRejectsNearMisses) {
  for (const InstructionInfo& info : kInstructionTable) {
    for (int i = 0; i < info.FormCount(); ++i) {
      Instruction r;
      LookUpMnemonic(r, info.forms[i]);
      EXPECT_EQ(r.kind, info.kind) << info.forms[i];
      EXPECT_EQ(r.mnemonic, info.forms[i]);
    }
  }
  // Covers a missing last letter, an extra one and lower case: the lookup does no upper-casing
  // itself and expects a normalised field.
  for (const char* miss : {"BIO", "BİO", "LDAA", "LD", "lda", "bit", ""}) {
    Instruction r;
    try {
      LookUpMnemonic(r, W(miss));
      // Records the failure and goes on, so the remaining words are still tried.
      ADD_FAILURE() << miss << " was accepted";
    } catch (const ParserError& e) {
      EXPECT_EQ(e.message, W(std::string("Undefined command: ") + miss));
    }
  }
}

// Lower case as typed: i for both I and İ (what most keyboards give), or the
// Turkish pairs, ı for I and i for İ.
std::string LowerCase(std::string_view upper, bool turkish) {
  // In UTF-8 these capitals take two bytes, so they are matched as strings before the loop falls
  // back to single bytes. İ becomes i in both modes.
  static const std::pair<const char*, const char*> kPairs[] = {
      {"Ç", "ç"}, {"Ğ", "ğ"}, {"Ö", "ö"}, {"Ş", "ş"}, {"Ü", "ü"}, {"İ", "i"}};
  std::string out;
  for (std::size_t i = 0; i < upper.size();) {
    bool done = false;
    for (const auto& [capital, small] : kPairs) {
      // rfind with position 0 is a starts-with test. SİL matches no pair at S, so S is lowered
      // alone; İ then matches and the index moves on by its two bytes.
      if (upper.substr(i).rfind(capital, 0) == 0) {
        out += small;
        i += std::string_view(capital).size();
        done = true;
        break;
      }
    }
    if (done) continue;
    out += upper[i] == 'I' ? (turkish ? "ı" : "i") : std::string(1, static_cast<char>(std::tolower(upper[i])));
    ++i;
  }
  return out;
}

// A lower-case i is upper-cased to İ, and the English words are spelled with
// I: the mnemonic is found whichever of the two the line holds, while the
// record keeps the line's own upper case (labels and the listing show it).
TEST(LookUpMnemonicTest, FindsEveryFormTypedInLowerCase) {
  for (const InstructionInfo& info : kInstructionTable) {
    for (int i = 0; i < info.FormCount(); ++i) {
      const std::string upper = Cp1254ToUtf8(info.forms[i]);
      // For BIT, the plain mode types bit, which normalises to BİT, and the Turkish mode types
      // bıt, which normalises to BIT. Both must give the same kind, with the mnemonic left as
      // normalised.
      for (const bool turkish : {false, true}) {
        const std::string typed = LowerCase(upper, turkish);
        const std::string field = NormaliseLine(W(typed));
        Instruction r;
        try {
          LookUpMnemonic(r, field);
        } catch (const ParserError& e) {
          ADD_FAILURE() << typed << ": " << Cp1254ToUtf8(e.message);
          // Skips the two checks below, which would report the same failure again on an unfilled
          // record.
          continue;
        }
        EXPECT_EQ(r.kind, info.kind) << typed;
        EXPECT_EQ(r.mnemonic, field) << typed;
      }
    }
  }
  // Reading İ as I joins no two kinds.
  std::map<std::string, InstructionKind> folded;
  for (const InstructionInfo& info : kInstructionTable) {
    for (int i = 0; i < info.FormCount(); ++i) {
      std::string form = info.forms[i];
      // DD is the Windows-1254 code of İ.
      for (char& c : form) c = c == '\xDD' ? 'I' : c;
      // emplace leaves an existing entry alone, so at holds the kind that claimed the spelling
      // first. INC and İNC both fold to INC and pass because they share a kind; two kinds meeting
      // in one spelling would fail.
      const auto [at, added] = folded.emplace(form, info.kind);
      EXPECT_TRUE(added || at->second == info.kind) << Cp1254ToUtf8(info.forms[i]);
    }
  }
}

TEST(LookUpMnemonicTest, ProgramsInLowerCaseAssembleAndListAsUpperCased) {
  MemoryCollection lower;
  MemoryCollection upper;
  testing_asm::Assembly a;
  testing_asm::Assemble(a, testing_asm::SourceLines(
      "start\tbit\ta,$01\n\tbhi\tstart\n\tdiv\tab,2\n\tcik\ta,1\n\tsin\ta,$80\n"
      "\tsagi\ta\n\tsağı\tb\n\tint"), lower);
  // Stops here on errors, since a.listing[0] is read further down and the listing stays empty when
  // the first pass fails.
  ASSERT_EQ(a.ErrorLines(), std::vector<std::string>{});
  testing_asm::Assembly b;
  testing_asm::Assemble(b, testing_asm::SourceLines(
      "START\tBIT\tA,$01\n\tBHI\tSTART\n\tDIV\tAB,2\n\tSUB\tA,1\n\tBIT\tA,$80\n"
      "\tASR\tA\n\tASR\tB\n\tINT"), upper);
  ASSERT_EQ(b.ErrorLines(), std::vector<std::string>{});
  // Compares the first 32 bytes of both machines, so the lower-case and the capital spellings must
  // produce the same code.
  for (std::uint16_t address = 0; address < 0x20; ++address)
    EXPECT_EQ(lower.ReadByte(address), upper.ReadByte(address)) << address;
  EXPECT_NE(Cp1254ToUtf8(a.listing[0]).find("START  BİT"), std::string::npos) << Cp1254ToUtf8(a.listing[0]);
  // A label keeps İ: bit is not BIT.
  testing_asm::Assembly c;
  testing_asm::Assemble(c, testing_asm::SourceLines("start\tbra\tbit\nBIT\tint"), upper);
  EXPECT_EQ(c.ErrorLines(), std::vector<std::string>{W("1: Unresolved symbol: BİT")});
}

TEST(InstructionTableTest, GroupsDriveTheBranchAndFieldPredicates) {
  std::string relative;
  std::string withoutField;
  for (const InstructionInfo& info : kInstructionTable) {
    if (IsRelativeBranch(info.kind)) relative.append(info.English()).append(" ");
    if (!HasOperandField(info.kind)) withoutField.append(info.English()).append(" ");
  }
  // The names appear in table order, each followed by a blank. DBNZ is absent although its operand
  // is parsed as Relative in the cases below, so this predicate does not cover every instruction
  // with a relative operand.
  EXPECT_EQ(relative, "BRA BEQ BNE BGT BGE BLT BHI BHE BLO DIO BIC BIH BNO BNC BNH BSR BSC ");
  EXPECT_EQ(withoutField, "END EIN DIN NOP INT RTS RTI ");
}

// parts lists what the wildcards captured, from left to right, and is empty when the match fails.
struct PatternCase {
  const char* text;
  const char* pattern;
  bool matches;
  std::vector<std::string> parts;
};

// A wildcard takes at least one character and runs to the first occurrence of the character after
// it in the pattern. In "<SK+5>+1" against "<SK+*>+*" the first takes 5 up to the '>', and the
// last takes 1 up to the end. The pattern must use up the whole text, so anything left over is a
// mismatch.
TEST(MatchPatternTest, WildcardsAreNonEmptyAndStopAtTheirDelimiter) {
  const std::vector<PatternCase> cases = {
      {"<SK+5>+1", "<SK+*>+*", true, {"5", "1"}},
      {"<SK+5>", "<SK+*>+*", false, {}},
      {"<SK+5>+", "<SK+*>+*", false, {}},
      {"<SK+5>+1", "<SK+*>", false, {}},
      {"<SK+>", "<SK+*>", false, {}},
      {"<SK+5+1>", "<SK+*>", true, {"5+1"}},
      {"<$10>+2", "<*>", false, {}},
      {"<<1>>", "<*>", false, {}},  // the wildcard stops at the first '>'
      {"<CD>", "<CD>", true, {}},
      {"<CD+SK+3>", "<SK+CD+*>", false, {}},
      {"ab", "a*", true, {"b"}},
      {"a", "a*", false, {}},
      {"", "", true, {}},
  };
  for (const PatternCase& c : cases) {
    // Starts with a leftover entry to show that the function clears the list, on a mismatch as
    // well.
    std::vector<std::string> parts{"stale"};
    EXPECT_EQ(MatchPattern(c.text, c.pattern, parts), c.matches) << c.text << " ~ " << c.pattern;
    EXPECT_EQ(parts, c.parts) << c.text << " ~ " << c.pattern;
  }
}

// value is 0 where resolved is false, and operandTextAfter is the text kept for a later
// evaluation, with blanks removed.
struct OperandCase {
  InstructionKind kind;
  const char* text;
  AddressingMethod mode;
  std::uint16_t value;
  bool resolved;
  const char* operandTextAfter;  // Operand::text
};

void PrintTo(const OperandCase& c, std::ostream* os) { *os << c.text; }

class OperandForms : public ::testing::TestWithParam<OperandCase> {};

TEST_P(OperandForms, ClassifyAndEvaluate) {
  const OperandCase& c = GetParam();
  Parser parser;
  Instruction r;
  r.kind = c.kind;
  // The two flags select the first operand here; the test after the cases passes them the other
  // way round for the second.
  ParseOperand(r, c.text, true, false, parser.Symbols());
  EXPECT_EQ(r.mode1, c.mode);
  EXPECT_EQ(r.operand1.resolved, c.resolved);
  EXPECT_EQ(r.operand1.value, c.value);
  EXPECT_EQ(r.operand1.text, c.operandTextAfter);
  EXPECT_EQ(r.operandText, c.text);
}

using AM = AddressingMethod;
using IK = InstructionKind;
// The incremental and decremental forms pack two numbers into one value, the offset in the high
// byte and the step in the low byte: <SK+$10>+2 gives $1002 and <SK+2>-1 gives $0201. An unknown
// name in either place leaves the operand unresolved with value 0. A bracketed text that fits no
// register pattern is taken as a direct address, so <CD+1> becomes the unresolved expression CD+1.
INSTANTIATE_TEST_SUITE_P(Modes, OperandForms, ::testing::Values(
    OperandCase{IK::LDA, "< SK + 5 >", AM::IndexRelative, 5, true, "5"},
    OperandCase{IK::LDA, "<SK+255>", AM::IndexRelative, 255, true, "255"},
    OperandCase{IK::LDA, "<SK+$10>+2", AM::IncrementalIndexRelative, 0x1002, true, ""},
    OperandCase{IK::LDA, "<SK+2>-1", AM::DecrementalIndexRelative, 0x0201, true, ""},
    OperandCase{IK::LDA, "<SK+LATER>+1", AM::IncrementalIndexRelative, 0, false, ""},
    OperandCase{IK::LDA, "<SK+300>+LATER", AM::IncrementalIndexRelative, 0, false, ""},
    OperandCase{IK::LDA, "<CD+SK+3>", AM::RegisterRelative, 3, true, "3"},
    OperandCase{IK::LDA, "<SK+CD+3>", AM::RegisterRelative, 3, true, "3"},
    OperandCase{IK::LDA, "<YG+LATER>", AM::StackRelative, 0, false, "LATER"},
    OperandCase{IK::LDA, "<CD>", AM::RegisterIndirect, 0, true, ""},
    OperandCase{IK::LDA, "<CD+1>", AM::Direct, 0, false, "CD+1"},
    OperandCase{IK::LDA, "<SALTOKU+2>", AM::Direct, 0xA002, true, "SALTOKU+2"},
    OperandCase{IK::LDA, "SK", AM::Register, 0, true, "SK"},
    OperandCase{IK::LDA, "PS", AM::Immediate, 0, false, "PS"},  // PS is no operand
    OperandCase{IK::LDA, "1 + 2", AM::Immediate, 3, true, "1+2"},
    OperandCase{IK::BRA, "LOOP", AM::Relative, 0, false, "LOOP"},
    OperandCase{IK::DBNZ, "LOOP+1", AM::Relative, 0, false, "LOOP+1"},
    OperandCase{IK::DBNZ, "$10+1", AM::Relative, 0x11, true, "$10+1"}));

TEST(ParseOperandTest, TheSecondOperandExtendsTheListedText) {
  Parser parser;
  Instruction r;
  r.kind = InstructionKind::LDA;
  ParseOperand(r, "A", true, false, parser.Symbols());
  // The second operand is appended after a comma with its own leading blank, giving "A, <SK+1>",
  // so the first operand has to be parsed before it.
  ParseOperand(r, " <SK+1>", false, true, parser.Symbols());
  // With both flags false the call changes neither the text nor the second mode.
  ParseOperand(r, "ignored", false, false, parser.Symbols());
  EXPECT_EQ(r.operandText, "A, <SK+1>");
  EXPECT_EQ(r.mode2, AddressingMethod::IndexRelative);
}

}  // namespace
}  // namespace korvel
