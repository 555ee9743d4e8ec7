/*
 * A plain-text source editor that draws line numbers in a strip at its left and reports its text
 * and positions by line. Block count and font changes set the width of that strip, which is kept
 * free by a viewport margin, while scrolling and repaint requests from the text are passed on to
 * the gutter widget. The gutter holds no text state and asks the editor to paint it, so both work
 * from the same layout. Key presses and pasted text go through overrides that turn soft line
 * separators into real blocks, because the line functions count blocks.
 */
#include "ui/SourceEdit.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>

namespace korvel {

// Child widget of the editor, which therefore deletes it. Painting is forwarded because the block
// geometry it needs is reachable from inside the editor class.
class LineNumberGutter : public QWidget {
 public:
  explicit LineNumberGutter(SourceEdit* editor) : QWidget(editor), editor_(editor) {
    setObjectName(QStringLiteral("lineNumberGutter"));
  }
  QSize sizeHint() const override { return {editor_->GutterWidth(), 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override { editor_->PaintGutter(event); }

 private:
  SourceEdit* editor_;
};

SourceEdit::SourceEdit(QWidget* parent) : QPlainTextEdit(parent), gutter_(new LineNumberGutter(this)) {
  setObjectName(QStringLiteral("sourceEdit"));
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(13);
  // QFontInfo tells which font was really matched, so a missing family that ended in a
  // proportional one is caught here. The system's fixed font brings its own size, hence the pixel
  // size is carried over.
  if (!QFontInfo(font).fixedPitch()) {
    const int size = font.pixelSize();
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(size);
  }
  setFont(font);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setWordWrapMode(QTextOption::NoWrap);
  setTabChangesFocus(false);
  setTabStopDistance(QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) * 8);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateGutterWidth(); });
  connect(this, &QPlainTextEdit::updateRequest, this, &SourceEdit::UpdateGutter);
  // The whole gutter is repainted because two numbers change colour: that of the line left and
  // that of the line entered.
  connect(this, &QPlainTextEdit::cursorPositionChanged, gutter_, [this] {
    gutter_->update();
    DescribeCaretLine();
  });
  // The description also holds the total, which can change while the caret stays on its line.
  connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { DescribeCaretLine(); });
  // The signals above report later changes; the first margin has to be set by hand.
  UpdateGutterWidth();
  Retranslate();
}

void SourceEdit::Retranslate() {
  setAccessibleName(tr("Source text"));
  // Tab belongs to the text, so the way out is said where it is needed.
  setAccessibleDescription(tr("Tab inserts a tab; Ctrl+Tab moves to the next pane."));
  gutter_->setAccessibleName(tr("Line numbers"));
  DescribeCaretLine();
}

// The gutter marks the caret's line; a screen reader hears it as the
// gutter's description.
void SourceEdit::DescribeCaretLine() {
  gutter_->setAccessibleDescription(tr("Line %1 of %2").arg(textCursor().blockNumber() + 1).arg(blockCount()));
}

QStringList SourceEdit::Lines() const {
  QStringList lines;
  for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next())
    lines.append(block.text());
  return lines;
}

// A block's length counts its separator, so "AB" has length 3 and gives 2, and an empty line gives
// 0.
std::vector<std::int64_t> SourceEdit::LineLengths() const {
  std::vector<std::int64_t> lengths;
  lengths.reserve(static_cast<std::size_t>(document()->blockCount()));
  for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next())
    lengths.push_back(block.length() - 1);  // without the block's break
  return lengths;
}

// For the text "AB", break, "C", position 3 is the start of "C" in block 1 and becomes 4, since
// the break takes offsets 2 and 3.
std::int64_t SourceEdit::ToCrLfPosition(int position) const {
  const QTextBlock block = document()->findBlock(position);
  // Each earlier block's break is one character here and two in the file.
  return static_cast<std::int64_t>(position) + (block.isValid() ? block.blockNumber() : 0);
}

// Lines count from 0. A line that does not exist gives the end of the text: characterCount()
// includes the final separator, so an empty document yields 0.
int SourceEdit::LineStartPosition(int line) const {
  const QTextBlock block = document()->findBlockByNumber(line);
  if (!block.isValid()) return document()->characterCount() - 1;
  return block.position();
}

void SourceEdit::keyPressEvent(QKeyEvent* event) {
  // Emitted before the key has any effect, so a directly connected slot still sees the old text
  // and caret.
  emit keyAboutToApply(event);
  // Tab is text here; Ctrl+Tab and Ctrl+Shift+Tab lead out of it, so the
  // keyboard never stays caught in the editor.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  // Shift+Tab usually arrives as Key_Backtab, so both keys are tested, and focus moves forward for
  // Tab without Shift alone.
  if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
      (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))) {
    // The text control's own version refuses while Tab is text.
    QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
    return;
  }
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & Qt::ShiftModifier)) {
    // Shift+Enter would put a line separator inside the line; every break in
    // a source is a real line break.
    QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier, event->text(),
                    event->isAutoRepeat(), static_cast<ushort>(event->count()));
    QPlainTextEdit::keyPressEvent(&plain);
    // The base class judged the copy, so its verdict is handed back to the event that Qt goes on
    // to propagate.
    event->setAccepted(plain.isAccepted());
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void SourceEdit::insertFromMimeData(const QMimeData* source) {
  if (source && source->hasText()) {
    QString text = source->text();
    // insertText() would keep a line separator inside one block, and the line count would then
    // miss that break.
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    textCursor().insertText(text);
    ensureCursorVisible();
    return;
  }
  QPlainTextEdit::insertFromMimeData(source);
}

int SourceEdit::GutterWidth() const {
  int digits = 1;
  for (int count = qMax(1, blockCount()); count >= 10; count /= 10) ++digits;
  digits = qMax(digits, 3);
  return 10 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

void SourceEdit::UpdateGutterWidth() { setViewportMargins(GutterWidth(), 0, 0, 0); }

// A nonzero dy is a vertical scroll, for which the pixels already drawn are moved; otherwise the
// rows of the changed area are repainted.
void SourceEdit::UpdateGutter(const QRect& rect, int dy) {
  if (dy != 0)
    gutter_->scroll(0, dy);
  else
    gutter_->update(0, rect.y(), gutter_->width(), rect.height());
  if (rect.contains(viewport()->rect())) UpdateGutterWidth();
}

// A zoom changes the font: tab stops and the gutter keep their widths in
// characters.
void SourceEdit::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) Retranslate();
  if (event->type() != QEvent::FontChange) return;
  setTabStopDistance(QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')) * 8);
  UpdateGutterWidth();
  PlaceGutter();
}

void SourceEdit::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  PlaceGutter();
}

// The viewport margin leaves the strip empty but places no widget there, so the gutter is laid
// over it inside the frame.
void SourceEdit::PlaceGutter() {
  const QRect area = contentsRect();
  gutter_->setGeometry(QRect(area.left(), area.top(), GutterWidth(), area.height()));
}

void SourceEdit::PaintGutter(QPaintEvent* event) {
  QPainter painter(gutter_);
  const QPalette pal = palette();
  painter.fillRect(event->rect(), pal.color(QPalette::AlternateBase));
  painter.setPen(pal.color(QPalette::Mid));
  painter.drawLine(gutter_->width() - 1, event->rect().top(), gutter_->width() - 1, event->rect().bottom());

  QTextBlock block = firstVisibleBlock();
  int number = block.blockNumber();
  // The top margin is 0, so a height in the viewport is the same height in the gutter and needs no
  // conversion.
  qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
  qreal bottom = top + blockBoundingRect(block).height();
  const int current = textCursor().blockNumber();
  painter.setFont(font());
  while (block.isValid() && top <= event->rect().bottom()) {
    // Blocks above the area to repaint are not drawn but still advance top and number.
    if (block.isVisible() && bottom >= event->rect().top()) {
      // Shown from 1, as readers count lines.
      painter.setPen(number == current ? pal.color(QPalette::Text) : pal.color(QPalette::PlaceholderText));
      painter.drawText(0, qRound(top), gutter_->width() - 6, fontMetrics().height(), Qt::AlignRight,
                       QString::number(number + 1));
    }
    block = block.next();
    top = bottom;
    bottom = top + blockBoundingRect(block).height();
    ++number;
  }
}

}  // namespace korvel
