#include "ui/InstructionReference.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

#include "assembler/SourceText.h"
#include "isa/Encoding.h"
#include "ui/DataFiles.h"
#include "ui/ErrorBox.h"
#include "ui/Language.h"
#include "ui/ShellOpen.h"

static void InitAppResources() { Q_INIT_RESOURCE(app); }

namespace korvel {

namespace {

using OrnekKVL::InstructionInfo;
using OrnekKVL::InstructionKind;
namespace isa = OrnekKVL::isa;
using isa::Operation;

// Texts of the pages, translated with the user interface.
struct Text {
  Q_DECLARE_TR_FUNCTIONS(InstructionReference)
};

// The texts of the instruction table that the pages show, listed for the
// translation tools: the pages translate the table's own texts, and a test
// checks that every description of the table has its translation.
[[maybe_unused]] constexpr const char* kInstructionTableTexts[] = {
    QT_TRANSLATE_NOOP("InstructionReference", "Sets the address of the next line."),
    QT_TRANSLATE_NOOP("InstructionReference", "Gives the line's label the value of the operand."),
    QT_TRANSLATE_NOOP("InstructionReference", "Reserves that many bytes without writing them."),
    QT_TRANSLATE_NOOP("InstructionReference", "Stores one byte per value."),
    QT_TRANSLATE_NOOP("InstructionReference", "Ends the source; later lines are not read."),
    QT_TRANSLATE_NOOP("InstructionReference", "Copies the second register into the first."),
    QT_TRANSLATE_NOOP("InstructionReference", "Loads a register from a value or memory."),
    QT_TRANSLATE_NOOP("InstructionReference", "Stores a register, or an immediate byte, into memory."),
    QT_TRANSLATE_NOOP("InstructionReference", "Exchanges two registers."),
    QT_TRANSLATE_NOOP("InstructionReference", "Exchanges the two halves of an 8-bit register."),
    QT_TRANSLATE_NOOP("InstructionReference", "Adds the second operand to the first."),
    QT_TRANSLATE_NOOP("InstructionReference", "Adds the second operand and the carry to the first."),
    QT_TRANSLATE_NOOP("InstructionReference", "Subtracts the second operand from the first."),
    QT_TRANSLATE_NOOP("InstructionReference", "Subtracts the second operand and the borrow from the first."),
    QT_TRANSLATE_NOOP("InstructionReference", "Multiplies A by an 8-bit value into AB."),
    QT_TRANSLATE_NOOP("InstructionReference", "Divides AB by an 8-bit value: quotient in AB, remainder in C."),
    QT_TRANSLATE_NOOP("InstructionReference", "Bitwise and into an accumulator."),
    QT_TRANSLATE_NOOP("InstructionReference", "Bitwise or into an accumulator."),
    QT_TRANSLATE_NOOP("InstructionReference", "Bitwise exclusive or into an accumulator."),
    QT_TRANSLATE_NOOP("InstructionReference", "Clears a bit, a flag, an 8-bit register or a memory byte (the last two set S, clear E Y N T)."),
    QT_TRANSLATE_NOOP("InstructionReference", "Sets a bit or a flag (no other flag changes)."),
    QT_TRANSLATE_NOOP("InstructionReference", "Adds one."),
    QT_TRANSLATE_NOOP("InstructionReference", "Subtracts one."),
    QT_TRANSLATE_NOOP("InstructionReference", "Inverts every bit."),
    QT_TRANSLATE_NOOP("InstructionReference", "Negates (two's complement)."),
    QT_TRANSLATE_NOOP("InstructionReference", "Adjusts an accumulator to packed decimal after an addition."),
    QT_TRANSLATE_NOOP("InstructionReference", "Pushes an accumulator onto the stack."),
    QT_TRANSLATE_NOOP("InstructionReference", "Pulls an accumulator from the stack."),
    QT_TRANSLATE_NOOP("InstructionReference", "Enables interrupts (clears K)."),
    QT_TRANSLATE_NOOP("InstructionReference", "Disables interrupts (sets K)."),
    QT_TRANSLATE_NOOP("InstructionReference", "Does nothing."),
    QT_TRANSLATE_NOOP("InstructionReference", "Shifts left; bit 7 goes to E."),
    QT_TRANSLATE_NOOP("InstructionReference", "Shifts right; bit 0 goes to E."),
    QT_TRANSLATE_NOOP("InstructionReference", "Shifts right keeping the sign; bit 0 goes to E."),
    QT_TRANSLATE_NOOP("InstructionReference", "Rotates left through E."),
    QT_TRANSLATE_NOOP("InstructionReference", "Rotates right through E."),
    QT_TRANSLATE_NOOP("InstructionReference", "Compares by subtraction without storing the result."),
    QT_TRANSLATE_NOOP("InstructionReference", "Tests bits by a bitwise and without storing the result."),
    QT_TRANSLATE_NOOP("InstructionReference", "Branches always."),
    QT_TRANSLATE_NOOP("InstructionReference", "Jumps to an address."),
    QT_TRANSLATE_NOOP("InstructionReference", "Jumps to an address when the flag is 1."),
    QT_TRANSLATE_NOOP("InstructionReference", "Branches when S = 1 (equal)."),
    QT_TRANSLATE_NOOP("InstructionReference", "Branches when S = 0 (not equal)."),
    QT_TRANSLATE_NOOP("InstructionReference", "Branches when greater (signed): S = 0 and N = T."),
    QT_TRANSLATE_NOOP("InstructionReference", "Branches when greater or equal (signed): N = T."),
    QT_TRANSLATE_NOOP("InstructionReference", "Branches when less (signed): N differs from T."),
    QT_TRANSLATE_NOOP("InstructionReference", "Branches when higher (unsigned): E = 0 and S = 0."),
    QT_TRANSLATE_NOOP("InstructionReference", "Branches when higher or equal (unsigned): E = 0."),
    QT_TRANSLATE_NOOP("InstructionReference", "Branches when lower (unsigned): E = 1."),
    QT_TRANSLATE_NOOP("InstructionReference", "Branches on overflow: T = 1."),
    QT_TRANSLATE_NOOP("InstructionReference", "Branches on carry: E = 1."),
    QT_TRANSLATE_NOOP("InstructionReference", "Branches on half carry: Y = 1."),
    QT_TRANSLATE_NOOP("InstructionReference", "Branches on no overflow: T = 0."),
    QT_TRANSLATE_NOOP("InstructionReference", "Branches on no carry: E = 0."),
    QT_TRANSLATE_NOOP("InstructionReference", "Branches on no half carry: Y = 0."),
    QT_TRANSLATE_NOOP("InstructionReference", "Calls a subroutine at a relative target."),
    QT_TRANSLATE_NOOP("InstructionReference", "Calls a subroutine at an address."),
    QT_TRANSLATE_NOOP("InstructionReference", "Calls a subroutine at a relative target when the flag is 1."),
    QT_TRANSLATE_NOOP("InstructionReference", "Calls a subroutine at an address when the flag is 1."),
    QT_TRANSLATE_NOOP("InstructionReference", "Decrements and branches unless the result is zero."),
    QT_TRANSLATE_NOOP("InstructionReference", "Saves the registers on the stack and jumps through the vector at $FFFA."),
    QT_TRANSLATE_NOOP("InstructionReference", "Returns from a subroutine."),
    QT_TRANSLATE_NOOP("InstructionReference", "Returns from an interrupt, restoring the registers."),
    QT_TRANSLATE_NOOP("InstructionReference", "values separated by commas"),
    QT_TRANSLATE_NOOP("InstructionReference", "reg, imm or mem"),
    QT_TRANSLATE_NOOP("InstructionReference", "reg, mem or addr; imm, addr"),
    QT_TRANSLATE_NOOP("InstructionReference", "acc or AB, imm, reg or mem"),
    QT_TRANSLATE_NOOP("InstructionReference", "acc, imm, reg or mem"),
    QT_TRANSLATE_NOOP("InstructionReference", "A, imm, reg or mem"),
    QT_TRANSLATE_NOOP("InstructionReference", "AB, imm, r8 or mem"),
    QT_TRANSLATE_NOOP("InstructionReference", "n, r8 or mem; flag5; r8; mem"),
    QT_TRANSLATE_NOOP("InstructionReference", "n, r8 or mem; flag5"),
    QT_TRANSLATE_NOOP("InstructionReference", "reg or mem"),
    QT_TRANSLATE_NOOP("InstructionReference", "r8 or mem"),
    QT_TRANSLATE_NOOP("InstructionReference", "reg, imm, reg or mem"),
    QT_TRANSLATE_NOOP("InstructionReference", "r8, imm, r8 or mem"),
    QT_TRANSLATE_NOOP("InstructionReference", "r8 other than DK, or an address in angle brackets; target"),
};

QString FromCp1254(const char* text) { return QString::fromStdString(OrnekKVL::Cp1254ToUtf8(text)); }

QString Hex(unsigned value) { return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper(); }

std::uint8_t Mem(Operation operation, bool wide = false) {
  return isa::MakeOpcode(isa::OpClass::Memory, wide, static_cast<std::uint8_t>(operation));
}
std::uint8_t Reg(Operation operation, bool wide = false) {
  return isa::MakeOpcode(isa::OpClass::Register, wide, static_cast<std::uint8_t>(operation));
}
std::uint8_t BranchOpcode(isa::Branch branch) {
  return static_cast<std::uint8_t>(isa::kBranchBase + static_cast<std::uint8_t>(branch));
}
std::uint8_t ControlOpcode(isa::Control control) { return static_cast<std::uint8_t>(control); }

std::vector<std::uint8_t> Opcodes(InstructionKind kind) {
  using K = InstructionKind;
  using B = isa::Branch;
  using C = isa::Control;
  switch (kind) {
    case K::None:
    case K::ORG:
    case K::EQU:
    case K::RMB:
    case K::DAT:
    case K::END:
      return {};
    case K::MOV:
      return {Reg(Operation::LdaMov), Reg(Operation::LdaMov, true)};
    case K::LDA:
      return {Mem(Operation::LdaMov), Mem(Operation::LdaMov, true)};
    case K::STA:
      return {Mem(Operation::StaExc), Mem(Operation::StaExc, true)};
    case K::EXC:
      return {Reg(Operation::StaExc), Reg(Operation::StaExc, true)};
    case K::CHN:
      return {Reg(Operation::Chn)};
    case K::ADD:
      return {Mem(Operation::Add), Mem(Operation::Add, true), Reg(Operation::Add), Reg(Operation::Add, true)};
    case K::SUB:
      return {Mem(Operation::Sub), Mem(Operation::Sub, true), Reg(Operation::Sub), Reg(Operation::Sub, true)};
    case K::CMP:
      return {Mem(Operation::Cmp), Mem(Operation::Cmp, true), Reg(Operation::Cmp), Reg(Operation::Cmp, true)};
    case K::ADC:
      return {Mem(Operation::Adc), Reg(Operation::Adc)};
    case K::SUE:
      return {Mem(Operation::Sue), Reg(Operation::Sue)};
    case K::MUL:
      return {Mem(Operation::MulDiv), Reg(Operation::MulDiv)};
    case K::DIV:
      return {Mem(Operation::MulDiv, true), Reg(Operation::MulDiv, true)};
    case K::AND:
      return {Mem(Operation::And), Reg(Operation::And)};
    case K::OR:
      return {Mem(Operation::Or), Reg(Operation::Or)};
    case K::XOR:
      return {Mem(Operation::Xor), Reg(Operation::Xor)};
    case K::BIT:
      return {Mem(Operation::Bit), Reg(Operation::Bit)};
    case K::CLR:
      return {Mem(Operation::Clr), Reg(Operation::Clr), Reg(Operation::ClrFlag), Mem(Operation::ClrBit),
              Reg(Operation::ClrBit)};
    case K::SET:
      return {Reg(Operation::SetFlag), Mem(Operation::SetBit), Reg(Operation::SetBit)};
    case K::INC:
      return {Mem(Operation::Inc), Reg(Operation::Inc), Reg(Operation::Inc, true)};
    case K::DEC:
      return {Mem(Operation::Dec), Reg(Operation::Dec), Reg(Operation::Dec, true)};
    case K::COM:
      return {Mem(Operation::Com), Reg(Operation::Com)};
    case K::NEG:
      return {Mem(Operation::Neg), Reg(Operation::Neg)};
    case K::LSL:
      return {Mem(Operation::Lsl), Reg(Operation::Lsl)};
    case K::LSR:
      return {Mem(Operation::Lsr), Reg(Operation::Lsr)};
    case K::ASR:
      return {Mem(Operation::Asr), Reg(Operation::Asr)};
    case K::ROL:
      return {Mem(Operation::Rol), Reg(Operation::Rol)};
    case K::ROR:
      return {Mem(Operation::Ror), Reg(Operation::Ror)};
    case K::DAA:
      return {Reg(Operation::JsrDaa)};
    case K::PSH:
      return {Reg(Operation::JsdPsh)};
    case K::PUL:
      return {Reg(Operation::Pul)};
    case K::JMP:
      return {Mem(Operation::Jmp)};
    case K::JMC:
      return {Mem(Operation::Jmc)};
    case K::JSR:
      return {Mem(Operation::JsrDaa)};
    case K::JSD:
      return {Mem(Operation::JsdPsh)};
    case K::EIN:
      return {ControlOpcode(C::EIN)};
    case K::DIN:
      return {ControlOpcode(C::DIN)};
    case K::NOP:
      return {ControlOpcode(C::NOP)};
    case K::INT:
      return {ControlOpcode(C::INT)};
    case K::RTS:
      return {ControlOpcode(C::RTS)};
    case K::RTI:
      return {ControlOpcode(C::RTI)};
    case K::DBNZ:
      return {ControlOpcode(C::DBNZRegister), ControlOpcode(C::DBNZMemory)};
    case K::BRA:
      return {BranchOpcode(B::BRA)};
    case K::BEQ:
      return {BranchOpcode(B::BEQ)};
    case K::BNE:
      return {BranchOpcode(B::BNE)};
    case K::BGT:
      return {BranchOpcode(B::BGT)};
    case K::BGE:
      return {BranchOpcode(B::BGE)};
    case K::BLT:
      return {BranchOpcode(B::BLT)};
    case K::BHI:
      return {BranchOpcode(B::BHI)};
    case K::BHE:
      return {BranchOpcode(B::BHE)};
    case K::BLO:
      return {BranchOpcode(B::BLO)};
    case K::DIO:
      return {BranchOpcode(B::DIO)};
    case K::BNO:
      return {BranchOpcode(B::BNO)};
    case K::BIC:
      return {BranchOpcode(B::BIC)};
    case K::BNC:
      return {BranchOpcode(B::BNC)};
    case K::BIH:
      return {BranchOpcode(B::BIH)};
    case K::BNH:
      return {BranchOpcode(B::BNH)};
    case K::BSR:
      return {BranchOpcode(B::BSR)};
    case K::BSC: {
      // One opcode per condition flag; the assembler accepts E, N, S and T.
      std::vector<std::uint8_t> codes;
      for (std::uint8_t flag : {OrnekKVL::FlagE, OrnekKVL::FlagN, OrnekKVL::FlagS, OrnekKVL::FlagT})
        codes.push_back(static_cast<std::uint8_t>(BranchOpcode(B::BSC) + flag));
      return codes;
    }
  }
  return {};
}

// Lengths of the memory-operand forms: opcode, postbyte and the mode's bytes.
int MemoryFormLength(bool longest) {
  int best = longest ? 0 : 255;
  for (int mode = 1; mode < 8; ++mode) {
    const int length = 2 + isa::kModeOperandBytes[mode];
    best = longest ? std::max(best, length) : std::min(best, length);
  }
  return best;
}

QString Range(int low, int high) {
  return low == high ? QString::number(low) : QStringLiteral("%1-%2").arg(low).arg(high);
}

}  // namespace

ReferencePage PageOf(InstructionKind kind) {
  using K = InstructionKind;
  switch (kind) {
    case K::None:
    case K::ORG:
    case K::EQU:
    case K::RMB:
    case K::DAT:
    case K::END:
      return ReferencePage::All;
    case K::MOV:
    case K::LDA:
    case K::STA:
    case K::EXC:
    case K::CHN:
    case K::PSH:
    case K::PUL:
      return ReferencePage::Transfer;
    case K::ADD:
    case K::ADC:
    case K::SUB:
    case K::SUE:
    case K::MUL:
    case K::DIV:
    case K::INC:
    case K::DEC:
    case K::NEG:
    case K::DAA:
      return ReferencePage::Arithmetic;
    case K::AND:
    case K::OR:
    case K::XOR:
    case K::COM:
      return ReferencePage::Logic;
    case K::LSL:
    case K::LSR:
    case K::ASR:
    case K::ROL:
    case K::ROR:
      return ReferencePage::Shift;
    case K::CMP:
    case K::BIT:
      return ReferencePage::Compare;
    case K::CLR:
    case K::SET:
    case K::EIN:
    case K::DIN:
    case K::NOP:
    case K::INT:
    case K::RTS:
    case K::RTI:
      return ReferencePage::Operation;
    case K::BRA:
    case K::JMP:
    case K::JMC:
    case K::BEQ:
    case K::BNE:
    case K::BGT:
    case K::BGE:
    case K::BLT:
    case K::BHI:
    case K::BHE:
    case K::BLO:
    case K::DIO:
    case K::BIC:
    case K::BIH:
    case K::BNO:
    case K::BNC:
    case K::BNH:
    case K::BSR:
    case K::JSR:
    case K::BSC:
    case K::JSD:
    case K::DBNZ:
      return ReferencePage::Branch;
  }
  return ReferencePage::All;
}

std::vector<InstructionKind> KindsOn(ReferencePage page) {
  std::vector<InstructionKind> kinds;
  for (const InstructionInfo& info : OrnekKVL::kInstructionTable)
    if (page == ReferencePage::All || PageOf(info.kind) == page) kinds.push_back(info.kind);
  return kinds;
}

QString OpcodesText(InstructionKind kind) {
  const std::vector<std::uint8_t> codes = Opcodes(kind);
  if (codes.empty()) return QStringLiteral("-");
  QStringList parts;
  for (std::uint8_t code : codes) parts.append(Hex(code));
  return parts.join(QLatin1Char(' '));
}

QString LengthText(InstructionKind kind) {
  using K = InstructionKind;
  using G = OrnekKVL::InstructionGroup;
  const InstructionInfo& info = OrnekKVL::InfoOf(kind);
  const int memoryLow = MemoryFormLength(false);
  const int memoryHigh = MemoryFormLength(true);
  // Register forms: opcode and postbyte.
  constexpr int registerForm = 2;
  switch (kind) {
    case K::STA:
      return Range(std::min(registerForm, memoryLow), 5);  // an immediate byte and an address
    case K::DBNZ:
      return QStringLiteral("3-4");
    case K::JMP:
    case K::JMC:
    case K::JSR:
    case K::JSD:
      return QString::number(2 + isa::kModeOperandBytes[static_cast<int>(isa::Mode::Direct)]);
    default:
      break;
  }
  switch (info.group) {
    case G::Directives:
      return QStringLiteral("0");
    case G::NoOperand:
      return QStringLiteral("1");
    case G::RelativeBranches:
      return QString::number(isa::kBranchLength);
    case G::Transfers:
    case G::ArithmeticLogic:
    case G::BitFlag:
    case G::OneOperand:
    case G::CompareTest:
    case G::AbsoluteJumps:
    case G::DecrementBranch:
      break;
  }
  const std::vector<std::uint8_t> codes = Opcodes(kind);
  const bool memoryForm = std::any_of(codes.begin(), codes.end(), [](std::uint8_t code) {
    return isa::ClassOf(code) == isa::OpClass::Memory;
  });
  if (!memoryForm) return QString::number(registerForm);
  // A 16-bit immediate takes opcode, postbyte and two value bytes.
  return Range(std::min(registerForm, memoryLow), std::max(memoryHigh, 4));
}

QString PageFileName(ReferencePage page) {
  switch (page) {
    case ReferencePage::All:
      return QStringLiteral("instructions-all.html");
    case ReferencePage::Transfer:
      return QStringLiteral("instructions-transfer.html");
    case ReferencePage::Arithmetic:
      return QStringLiteral("instructions-arithmetic.html");
    case ReferencePage::Branch:
      return QStringLiteral("instructions-branch.html");
    case ReferencePage::Operation:
      return QStringLiteral("instructions-operation.html");
    case ReferencePage::Compare:
      return QStringLiteral("instructions-compare.html");
    case ReferencePage::Logic:
      return QStringLiteral("instructions-logic.html");
    case ReferencePage::Shift:
      return QStringLiteral("instructions-shift.html");
  }
  return {};
}

namespace {

QString PageTitle(ReferencePage page) {
  switch (page) {
    case ReferencePage::All:
      return Text::tr("Instruction List");
    case ReferencePage::Transfer:
      return Text::tr("Transfer");
    case ReferencePage::Arithmetic:
      return Text::tr("Arithmetic");
    case ReferencePage::Branch:
      return Text::tr("Branch");
    case ReferencePage::Operation:
      return Text::tr("Operation");
    case ReferencePage::Compare:
      return Text::tr("Compare");
    case ReferencePage::Logic:
      return Text::tr("Logic");
    case ReferencePage::Shift:
      return Text::tr("Shift");
  }
  return {};
}

const char* kPageStyle =
    "body{font-family:sans-serif;margin:1.5em;color:#14233c;background:#f5f8fc}"
    "h1{color:#0b3d91;border-bottom:3px solid #2f6fd0;padding-bottom:.2em}"
    "h2{color:#0b3d91;margin-top:1.4em}"
    "table{border-collapse:collapse;margin:.5em 0 1em 0;background:#fff}"
    "th{background:#2f6fd0;color:#fff;text-align:left;padding:.3em .6em}"
    "td{border-bottom:1px solid #d3deee;padding:.25em .6em;vertical-align:top}"
    "td.m{font-family:monospace;font-weight:bold;color:#0b3d91}"
    "td.c{font-family:monospace}"
    "nav a{margin-right:.8em}";

QString HtmlEscape(const QString& text) { return text.toHtmlEscaped(); }

QString Navigation() {
  QString html = QStringLiteral("<nav>");
  for (ReferencePage page : kReferencePages)
    html += QStringLiteral("<a href=\"%1\">%2</a>").arg(PageFileName(page), HtmlEscape(PageTitle(page)));
  html += QStringLiteral("<a href=\"%1\">%2</a></nav>")
              .arg(QLatin1String(kMachinePageFileName), HtmlEscape(Text::tr("The Korvel machine")));
  return html;
}

QString InstructionRows(const std::vector<InstructionKind>& kinds) {
  QString html =
      QStringLiteral(
          "<table><tr><th>%1</th><th>%2</th><th>%3</th><th>%4</th><th>%5</th><th>%6</th><th>%7</th></tr>")
          .arg(HtmlEscape(Text::tr("English")), HtmlEscape(Text::tr("Turkish")),
               HtmlEscape(Text::tr("Operands")), HtmlEscape(Text::tr("Opcodes")),
               HtmlEscape(Text::tr("Bytes")), HtmlEscape(Text::tr("Flags")),
               HtmlEscape(Text::tr("Description")));
  for (InstructionKind kind : kinds) {
    const InstructionInfo& info = OrnekKVL::InfoOf(kind);
    QStringList turkish;
    for (int i = 1; i < info.FormCount(); ++i)
      turkish.append(FromCp1254(info.forms[static_cast<std::size_t>(i)]));
    html += QStringLiteral(
                "<tr><td class=\"m\">%1</td><td class=\"m\">%2</td><td class=\"c\">%3</td>"
                "<td class=\"c\">%4</td><td>%5</td><td class=\"c\">%6</td><td>%7</td></tr>")
                .arg(HtmlEscape(FromCp1254(info.English())), HtmlEscape(turkish.join(QStringLiteral(", "))),
                     HtmlEscape(Text::tr(info.shapes)), OpcodesText(kind), LengthText(kind),
                     HtmlEscape(QString::fromLatin1(info.flags)), HtmlEscape(Text::tr(info.description)));
  }
  html += QStringLiteral("</table>");
  return html;
}

QString Legend() {
  QString html =
      QStringLiteral("<h2>%1</h2><table><tr><th>%2</th><th>%3</th><th>%4</th></tr>")
          .arg(HtmlEscape(Text::tr("Addressing modes")), HtmlEscape(Text::tr("Mode")),
               HtmlEscape(Text::tr("Written as")), HtmlEscape(Text::tr("Bytes after the postbyte")));
  struct ModeRow {
    isa::Mode mode;
    const char* name;
    const char* written;
  };
  const ModeRow modes[] = {
      {isa::Mode::Immediate, QT_TRANSLATE_NOOP("InstructionReference", "immediate"), "value"},
      {isa::Mode::Direct, QT_TRANSLATE_NOOP("InstructionReference", "direct"), "<address>"},
      {isa::Mode::IndirectCD, QT_TRANSLATE_NOOP("InstructionReference", "register indirect"), "<CD>"},
      {isa::Mode::Index, QT_TRANSLATE_NOOP("InstructionReference", "index relative"), "<SK+n>"},
      {isa::Mode::IndexIncrement, QT_TRANSLATE_NOOP("InstructionReference", "incremental index relative"),
       "<SK+n>+m"},
      {isa::Mode::IndexDecrement, QT_TRANSLATE_NOOP("InstructionReference", "decremental index relative"),
       "<SK+n>-m"},
      {isa::Mode::IndexCD, QT_TRANSLATE_NOOP("InstructionReference", "register and index relative"),
       "<CD+SK+n>"},
      {isa::Mode::Stack, QT_TRANSLATE_NOOP("InstructionReference", "stack relative"), "<YG+n>"},
  };
  for (const ModeRow& row : modes) {
    const int index = static_cast<int>(row.mode);
    const QString bytes = row.mode == isa::Mode::Immediate ? Text::tr("1 or 2 (the value)")
                                                           : QString::number(isa::kModeOperandBytes[index]);
    html += QStringLiteral("<tr><td>%1 (M=%2)</td><td class=\"c\">%3</td><td>%4</td></tr>")
                .arg(HtmlEscape(Text::tr(row.name)))
                .arg(index)
                .arg(HtmlEscape(QString::fromLatin1(row.written)), bytes);
  }
  html += QStringLiteral("</table>");
  html += QStringLiteral("<h2>%1</h2><p>%2</p>")
              .arg(HtmlEscape(Text::tr("Operand notation")),
                   HtmlEscape(Text::tr(
                       "r8 = A, B, C, D or DK; reg = any register; acc = A or B; flag = S, N, E or T; "
                       "flag5 = E, Y, N, S or T; n = a bit number 0-7; imm = a value; mem = a memory "
                       "operand in angle brackets; addr = an address, plain or in angle brackets; "
                       "target = a branch target; val = a value known in the first pass.")));
  html += QStringLiteral("<p>%1</p>")
              .arg(HtmlEscape(Text::tr(
                  "Opcodes $00-$3F take a value or a memory operand, $40-$7F registers, flags or bit "
                  "numbers only; an opcode $20 higher is the 16-bit form. $80-$94 are the relative "
                  "branches, $C0-$C7 the control instructions.")));
  return html;
}

QString PageStart(const QString& title) {
  return QStringLiteral(
             "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title><style>%2</style>"
             "</head><body>")
      .arg(HtmlEscape(title), QLatin1String(kPageStyle));
}

}  // namespace

QString PageHtml(ReferencePage page) {
  const QString title = Text::tr("Korvel instruction set") + QStringLiteral(": ") + PageTitle(page);
  QString html = PageStart(title) + Navigation() + QStringLiteral("<h1>%1</h1>").arg(HtmlEscape(title));
  html += QStringLiteral("<p>%1</p>").arg(HtmlEscape(Text::tr("Attention: Program begins with START label")));
  if (page == ReferencePage::All) {
    // Grouped as the instruction-set window's buttons.
    for (ReferencePage group : kReferencePages) {
      const std::vector<InstructionKind> kinds =
          group == ReferencePage::All ? std::vector<InstructionKind>{} : KindsOn(group);
      if (group == ReferencePage::All) {
        std::vector<InstructionKind> directives;
        for (const InstructionInfo& info : OrnekKVL::kInstructionTable)
          if (PageOf(info.kind) == ReferencePage::All) directives.push_back(info.kind);
        html += QStringLiteral("<h2>%1</h2>").arg(HtmlEscape(Text::tr("Directives"))) +
                InstructionRows(directives);
      } else {
        html += QStringLiteral("<h2>%1</h2>").arg(HtmlEscape(PageTitle(group))) + InstructionRows(kinds);
      }
    }
  } else {
    html += InstructionRows(KindsOn(page));
  }
  html += Legend() + QStringLiteral("</body></html>");
  return html;
}

QString MachinePageHtml() {
  InitAppResources();
  // The page is written in each language of the interface. An installed copy
  // (share/korvel/pages) may be replaced by the school's own page; the one
  // built into the program is the fallback.
  const QString name = CurrentLanguage() == kLocaleTurkish ? QStringLiteral("korvel-machine.tr.html")
                                                           : QLatin1String(kMachinePageFileName);
  QString path = FindDataFile(QStringLiteral("pages"), name);
  if (path.isEmpty()) path = QStringLiteral(":/app/website/") + name;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

namespace {
QString& ReferenceDirectoryOverride() {
  static QString directory;
  return directory;
}

QString WritePage(const QString& fileName, const QString& html) {
  const QString directory = ReferenceDirectory();
  QDir().mkpath(directory);
  const QString path = QDir(directory).filePath(fileName);
  QSaveFile file(path);
  const QByteArray bytes = html.toUtf8();
  bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
  if (ok) ok = file.commit();
  if (!ok) {
    ShowErrorBox(nullptr, QCoreApplication::translate("InstructionReference", "Cannot save file \"%1\". %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    return {};
  }
  return path;
}
}  // namespace

QString ReferenceDirectory() {
  if (!ReferenceDirectoryOverride().isEmpty()) return ReferenceDirectoryOverride();
  QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  if (base.isEmpty()) base = QDir::temp().filePath(QStringLiteral("korvel"));
  return QDir(base).filePath(QStringLiteral("reference"));
}

void SetReferenceDirectory(const QString& directory) { ReferenceDirectoryOverride() = directory; }

QString WriteReferencePage(ReferencePage page) { return WritePage(PageFileName(page), PageHtml(page)); }

QString WriteMachinePage() {
  // The machine page links to the instruction list, so both are written.
  if (WriteReferencePage(ReferencePage::All).isEmpty()) return {};
  return WritePage(QLatin1String(kMachinePageFileName), MachinePageHtml());
}

void OpenReferencePage(ReferencePage page) {
  const QString path = WriteReferencePage(page);
  if (!path.isEmpty()) OpenUrl(QUrl::fromLocalFile(path));
}

void OpenMachinePage() {
  const QString path = WriteMachinePage();
  if (!path.isEmpty()) OpenUrl(QUrl::fromLocalFile(path));
}

}  // namespace korvel
