#include "ui/ListingView.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "ui/Printing.h"
#include "ui/Theme.h"

namespace korvel {

ListingView::ListingView(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("listingView"));
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setUndoRedoEnabled(false);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFont(PrintFont());
  document()->setDefaultFont(PrintFont());
  connect(&Theme::Instance(), &Theme::changed, this, &ListingView::Recolour);
}

// New text always starts in the default look: a plain-text view would
// otherwise give all of it the format that stood at its caret.
void ListingView::SetText(const QString& text) {
  setCurrentCharFormat(QTextCharFormat());
  setPlainText(text);
  QTextCursor all(document());
  all.select(QTextCursor::Document);
  all.setCharFormat(QTextCharFormat());
  setCurrentCharFormat(QTextCharFormat());
}

void ListingView::Clear() {
  SetText(QString());
  marks_.clear();
}

void ListingView::SetLines(const QStringList& lines) {
  SetText(lines.join(QLatin1Char('\n')));
  marks_.clear();
  lineStarts_.clear();
  lineStarts_.push_back(0);
  for (const QString& line : lines)
    lineStarts_.push_back(lineStarts_.back() + static_cast<unsigned>(line.size()) + 1);
}

int ListingView::LineCount() const { return lineStarts_.empty() ? 0 : static_cast<int>(lineStarts_.size()) - 1; }

bool ListingView::HasLine(int line) const { return line >= 0 && line < LineCount(); }

int ListingView::CaretLine() const { return textCursor().blockNumber(); }

void ListingView::SelectLine(int line) {
  if (!HasLine(line)) return;
  QTextCursor cursor(document());
  const int end = document()->characterCount() - 1;
  cursor.setPosition(std::min<int>(static_cast<int>(lineStarts_[line]), end));
  cursor.setPosition(std::min<int>(static_cast<int>(lineStarts_[line + 1]), end), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

void ListingView::ShowLine(int line, Look look) {
  if (!HasLine(line)) return;
  Colour(line, look);
  if (look == Look::Plain)
    marks_.erase(line);
  else
    marks_[line] = look;
  if (look == Look::Current || look == Look::CurrentAtBreakpoint) GoToLine(line);
}

void ListingView::GoToLine(int line) {
  if (!HasLine(line)) return;
  QTextCursor caret(document());
  caret.setPosition(std::min<int>(static_cast<int>(lineStarts_[line]), document()->characterCount() - 1));
  setTextCursor(caret);
  ensureCursorVisible();
}

void ListingView::UpdateDescription() {
  QStringList current;
  QStringList breakpoints;
  for (const auto& [line, look] : marks_) {
    if (!HasLine(line)) continue;
    if (look == Look::Current || look == Look::CurrentAtBreakpoint) current << QString::number(line + 1);
    if (look == Look::Breakpoint || look == Look::CurrentAtBreakpoint) breakpoints << QString::number(line + 1);
  }
  const QString separator = QStringLiteral(", ");
  const QString description =
      (current.isEmpty() ? tr("No current line.") : tr("Current line %1.").arg(current.join(separator))) +
      QLatin1Char(' ') +
      (breakpoints.isEmpty() ? tr("No breakpoints.") : tr("Breakpoints on lines %1.").arg(breakpoints.join(separator)));
  if (accessibleDescription() != description) setAccessibleDescription(description);
}

void ListingView::Colour(int line, Look look) {
  const int end = document()->characterCount() - 1;
  QTextCursor cursor(document());
  cursor.setPosition(std::min<int>(static_cast<int>(lineStarts_[line]), end));
  cursor.setPosition(std::min<int>(static_cast<int>(lineStarts_[line + 1]), end), QTextCursor::KeepAnchor);
  // The band spans the view's whole width, past the end of the text; a
  // cursor inside the line's block gives it to that block alone.
  QTextBlockFormat band;
  if (look == Look::CurrentAtBreakpoint) band.setBackground(Colours().breakpointBand);
  QTextCursor(document()->findBlockByNumber(line)).setBlockFormat(band);
  if (look == Look::Plain) {
    cursor.setCharFormat(QTextCharFormat());
  } else {
    QTextCharFormat format;
    format.setForeground(look == Look::Breakpoint ? Colours().breakpointLine : Colours().currentLine);
    format.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(format);
  }
}

void ListingView::Recolour() {
  for (const auto& [line, look] : marks_)
    if (HasLine(line)) Colour(line, look);
}

}  // namespace korvel
