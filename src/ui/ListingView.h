// The simulator window's listing: the read-only text of the last assembly,
// one listing line per text line, with the current line in blue and the
// breakpoint lines in red, both bold.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

#include <vector>

namespace korvel {

class ListingView : public QPlainTextEdit {
  Q_OBJECT

 public:
  enum class Look { Plain, Current, Breakpoint };

  explicit ListingView(QWidget* parent = nullptr);

  // Replaces the text; every line starts in the plain look.
  void SetLines(const QStringList& lines);
  void Clear();
  int LineCount() const;
  bool HasLine(int line) const;

  // 0-based line that holds the caret.
  int CaretLine() const;
  void SelectLine(int line);
  // Colours one line without touching the selection; the current line also
  // takes the caret and is scrolled into view. Marks are display only and
  // never enter an undo history.
  void ShowLine(int line, Look look);

 private:
  void SetText(const QString& text);

  // Where each line starts; the view counts a line break as one character.
  std::vector<unsigned> lineStarts_;
};

}  // namespace korvel
