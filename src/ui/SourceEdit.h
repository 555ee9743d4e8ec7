// The editor's text control: plain text, monospaced, no wrapping, Tab inserts
// a tab (Ctrl+Tab leaves), with a line-number gutter; it announces every key
// before applying it.
#pragma once

#include <QPlainTextEdit>
#include <cstdint>
#include <vector>

class QKeyEvent;

namespace korvel {

class SourceEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit SourceEdit(QWidget* parent = nullptr);

  // Line texts, one per text block.
  QStringList Lines() const;
  std::vector<std::int64_t> LineLengths() const;

  // A widget position converted to the position in the text as a file holds
  // it, where every line break counts two characters (CR LF).
  std::int64_t ToCrLfPosition(int position) const;
  // The widget position of the start of a line; a line beyond the end gives
  // the end of the text.
  int LineStartPosition(int line) const;

  int GutterWidth() const;

 signals:
  // Every key press, before the control handles it; the key is neither
  // changed nor swallowed.
  void keyAboutToApply(QKeyEvent* event);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  friend class LineNumberGutter;
  void Retranslate();
  void DescribeCaretLine();
  void PaintGutter(QPaintEvent* event);
  void UpdateGutterWidth();
  void PlaceGutter();
  void UpdateGutter(const QRect& rect, int dy);

  QWidget* gutter_;
};

}  // namespace korvel
