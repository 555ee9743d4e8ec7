// Colours the editor's source by the assembler's own vocabulary (mnemonics in
// both languages, register names, predefined symbols), plus labels, numbers and
// comments, and draws the marked error line on top. Formats live in the text
// layout only: they never touch the document, its undo history or its
// modified flag.
#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QTextCursor>

namespace korvel {

class SourceHighlighter : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  // What a piece of source text is, for colouring.
  enum class Role { Comment, Label, Mnemonic, Directive, Register, Symbol, Number };

  explicit SourceHighlighter(QTextDocument* document);

  // Marks one line (0-based) in the given colour, bold or not; the mark
  // follows the line's text while lines are inserted or removed above it.
  // A line beyond the end marks nothing.
  void SetMark(int line, const QColor& colour, bool bold);
  void ClearMark();
  int MarkedLine() const;  // -1 when none

  static QTextCharFormat FormatOf(Role role);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  void HighlightOperands(const QString& text, int from, int to);

  QTextCursor mark_;  // at the start of the marked block; null when none
  QColor markColour_;
  bool markBold_ = false;
};

}  // namespace korvel
