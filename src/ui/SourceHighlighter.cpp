#include "ui/SourceHighlighter.h"

#include <QTextDocument>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "assembler/InstructionTable.h"
#include "assembler/Mnemonics.h"
#include "assembler/SourceLine.h"
#include "assembler/SourceText.h"
#include "ui/Theme.h"

namespace korvel {

namespace {

using korvel::InstructionInfo;

// The assembler's vocabulary, looked up by the upper-cased Windows-1254 text.
struct Vocabulary {
  std::unordered_set<std::string> registers;
  std::unordered_set<std::string> symbols;

  Vocabulary() {
    for (const char* name : korvel::kRegisterNames) registers.emplace(name);
    for (const auto& symbol : korvel::kPredefinedSymbols) symbols.emplace(symbol.name);
  }
};

const Vocabulary& Words() {
  static const Vocabulary vocabulary;
  return vocabulary;
}

// The text as the assembler compares it: Windows-1254, Turkish upper case.
std::string AssemblerForm(const QString& text) {
  return korvel::NormaliseLine(korvel::Utf8ToCp1254(text.toStdString()));
}

bool IsDelimiter(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

int SkipDelimiters(const QString& text, int position) {
  while (position < text.size() && IsDelimiter(text[position])) ++position;
  return position;
}

int TokenEnd(const QString& text, int position) {
  while (position < text.size() && !IsDelimiter(text[position])) ++position;
  return position;
}

// Characters that end a name or number inside an operand.
bool IsOperandPunctuation(QChar c) {
  static const QString punctuation = QStringLiteral("<>,+-*/&|^ \t");
  return punctuation.contains(c);
}

QTextCharFormat MakeFormat(const QColor& colour, bool bold, bool italic) {
  QTextCharFormat format;
  format.setForeground(colour);
  if (bold) format.setFontWeight(QFont::Bold);
  if (italic) format.setFontItalic(true);
  return format;
}

}  // namespace

SourceHighlighter::SourceHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
  connect(&Theme::Instance(), &Theme::changed, this, &QSyntaxHighlighter::rehighlight);
}

QTextCharFormat SourceHighlighter::FormatOf(Role role) {
  const ColourTable& colours = Colours();
  switch (role) {
    case Role::Comment:
      return MakeFormat(colours.comment, false, true);
    case Role::Label:
      return MakeFormat(colours.label, false, false);
    case Role::Mnemonic:
      return MakeFormat(colours.mnemonic, true, false);
    case Role::Directive:
      return MakeFormat(colours.directive, true, false);
    case Role::Register:
      return MakeFormat(colours.registerName, false, false);
    case Role::Symbol:
      return MakeFormat(colours.symbol, false, false);
    case Role::Number:
      return MakeFormat(colours.number, false, false);
  }
  return {};
}

void SourceHighlighter::SetMark(int line, const QColor& colour, bool bold) {
  ClearMark();
  const QTextBlock block = document()->findBlockByNumber(line);
  if (!block.isValid()) return;
  markColour_ = colour;
  markBold_ = bold;
  mark_ = QTextCursor(block);
  rehighlightBlock(block);
}

void SourceHighlighter::ClearMark() {
  if (mark_.isNull()) return;
  const QTextBlock block = mark_.block();
  mark_ = QTextCursor();
  if (block.isValid()) rehighlightBlock(block);
}

int SourceHighlighter::MarkedLine() const { return mark_.isNull() ? -1 : mark_.block().blockNumber(); }

void SourceHighlighter::highlightBlock(const QString& text) {
  // Line classes as the assembler reads them: '*' in column 1 is a comment
  // line; a line not starting with a blank begins with a label.
  if (!text.isEmpty() && text[0] == QLatin1Char('*')) {
    setFormat(0, static_cast<int>(text.size()), FormatOf(Role::Comment));
  } else if (!text.isEmpty()) {
    int position = 0;
    if (!IsDelimiter(text[0])) {
      position = TokenEnd(text, 0);
      setFormat(0, position, FormatOf(Role::Label));
    }
    const int mnemonicStart = SkipDelimiters(text, position);
    const int mnemonicEnd = TokenEnd(text, mnemonicStart);
    if (mnemonicEnd > mnemonicStart) {
      // The assembler's own lookup, which takes İ and I alike in a mnemonic.
      const korvel::InstructionKind kind =
          korvel::MnemonicKind(AssemblerForm(text.mid(mnemonicStart, mnemonicEnd - mnemonicStart)));
      const InstructionInfo* info = kind == korvel::InstructionKind::None ? nullptr : &korvel::InfoOf(kind);
      if (info) {
        const bool directive = info->IsDirective();
        setFormat(mnemonicStart, mnemonicEnd - mnemonicStart,
                  FormatOf(directive ? Role::Directive : Role::Mnemonic));
      }
      const int fieldStart = SkipDelimiters(text, mnemonicEnd);
      const int length = static_cast<int>(text.size());
      if (fieldStart < length && info) {
        if (info->operands == korvel::OperandCount::None) {
          // These take no operands: the rest of the line is a comment.
          setFormat(fieldStart, length - fieldStart, FormatOf(Role::Comment));
        } else {
          // A TAB ends the operands; what follows is a comment.
          int operandsEnd = fieldStart;
          while (operandsEnd < length && text[operandsEnd] != QLatin1Char('\t')) ++operandsEnd;
          HighlightOperands(text, fieldStart, operandsEnd);
          int commentStart = operandsEnd;
          while (commentStart < length && text[commentStart] == QLatin1Char('\t')) ++commentStart;
          if (commentStart < length) setFormat(commentStart, length - commentStart, FormatOf(Role::Comment));
        }
      }
    }
  }

  // The error mark goes over everything else.
  if (!mark_.isNull() && currentBlock() == mark_.block()) {
    // The error colour takes the theme's variant; any other stays as given.
    QTextCharFormat format;
    format.setForeground(markColour_ == ClassicColours().errorLine ? Colours().errorLine : markColour_);
    if (markBold_) format.setFontWeight(QFont::Bold);
    setFormat(0, static_cast<int>(text.size()), format);
  }
}

void SourceHighlighter::HighlightOperands(const QString& text, int from, int to) {
  int position = from;
  while (position < to) {
    if (IsOperandPunctuation(text[position])) {
      ++position;
      continue;
    }
    int end = position;
    while (end < to && !IsOperandPunctuation(text[end])) ++end;
    const QString word = text.mid(position, end - position);
    const QChar first = word[0];
    if (first == QLatin1Char('$') || first == QLatin1Char('%') || first == QLatin1Char('!') ||
        first.isDigit()) {
      setFormat(position, end - position, FormatOf(Role::Number));
    } else {
      const std::string name = AssemblerForm(word);
      if (Words().registers.count(name))
        setFormat(position, end - position, FormatOf(Role::Register));
      else if (Words().symbols.count(name))
        setFormat(position, end - position, FormatOf(Role::Symbol));
    }
    position = end;
  }
}

}  // namespace korvel
