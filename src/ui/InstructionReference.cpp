#include "ui/InstructionReference.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include "assembler/SourceText.h"
#include "isa/Encoding.h"
#include "ui/DataFiles.h"
#include "ui/ErrorBox.h"
#include "ui/Language.h"
#include "ui/ShellOpen.h"

static void InitAppResources() { Q_INIT_RESOURCE(app); }

namespace korvel {

namespace {

using korvel::InstructionInfo;
using korvel::InstructionKind;
namespace isa = korvel::isa;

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

QString FromCp1254(const char* text) { return QString::fromStdString(korvel::Cp1254ToUtf8(text)); }

QString Hex(unsigned value) { return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper(); }

QString Range(int low, int high) {
  return low == high ? QString::number(low) : QStringLiteral("%1-%2").arg(low).arg(high);
}

}  // namespace

ReferencePage PageOf(InstructionKind kind) {
  return kind == InstructionKind::None ? ReferencePage::All : korvel::InfoOf(kind).page;
}

std::vector<InstructionKind> KindsOn(ReferencePage page) {
  std::vector<InstructionKind> kinds;
  for (const InstructionInfo& info : korvel::kInstructionTable)
    if (page == ReferencePage::All || PageOf(info.kind) == page) kinds.push_back(info.kind);
  return kinds;
}

QString OpcodesText(InstructionKind kind) {
  if (kind == InstructionKind::None) return QStringLiteral("-");
  const korvel::OpcodeList& codes = korvel::InfoOf(kind).opcodes;
  if (codes.empty()) return QStringLiteral("-");
  QStringList parts;
  for (std::uint8_t code : codes) parts.append(Hex(code));
  return parts.join(QLatin1Char(' '));
}

QString LengthText(InstructionKind kind) {
  if (kind == InstructionKind::None) return QStringLiteral("0");
  const InstructionInfo& info = korvel::InfoOf(kind);
  return Range(info.minLength, info.maxLength);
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
    const InstructionInfo& info = korvel::InfoOf(kind);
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
        for (const InstructionInfo& info : korvel::kInstructionTable)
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
