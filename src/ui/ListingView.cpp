#include "ui/ListingView.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "ui/Printing.h"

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

void ListingView::Clear() { SetText(QString()); }

void ListingView::SetLines(const QStringList& lines) {
  SetText(lines.join(QLatin1Char('\n')));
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
  const int end = document()->characterCount() - 1;
  const int start = std::min<int>(static_cast<int>(lineStarts_[line]), end);
  QTextCursor cursor(document());
  cursor.setPosition(start);
  cursor.setPosition(std::min<int>(static_cast<int>(lineStarts_[line + 1]), end), QTextCursor::KeepAnchor);
  if (look == Look::Plain) {
    cursor.setCharFormat(QTextCharFormat());
  } else {
    QTextCharFormat format;
    format.setForeground(look == Look::Current ? QColor(0, 0, 255) : QColor(255, 0, 0));
    format.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(format);
  }
  if (look == Look::Current) {
    QTextCursor caret(document());
    caret.setPosition(start);
    setTextCursor(caret);
    ensureCursorVisible();
  }
}

}  // namespace korvel
