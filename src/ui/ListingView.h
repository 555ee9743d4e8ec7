// The simulator window's listing: the read-only text of the last assembly,
// one listing line per text line, with the current line in blue and the
// breakpoint lines in red, both bold. The current line on a breakpoint stays
// blue on a band of the breakpoint's colour, so that neither mark hides the
// other.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

#include <map>
#include <vector>

namespace korvel {

class ListingView : public QPlainTextEdit {
  Q_OBJECT

 public:
  enum class Look { Plain, Current, Breakpoint, CurrentAtBreakpoint };

  explicit ListingView(QWidget* parent = nullptr);

  // Replaces the text; every line starts in the plain look.
  void SetLines(const QStringList& lines);
  void Clear();
  int LineCount() const;
  bool HasLine(int line) const;

  // 0-based line that holds the caret.
  int CaretLine() const;
  void SelectLine(int line);
  // Colours one line without touching the selection; the current line (on a
  // breakpoint or not) also takes the caret and is scrolled into view. Marks are display only and
  // never enter an undo history.
  void ShowLine(int line, Look look);
  // Puts the caret at the start of a line and scrolls it into view; the
  // line's look stays.
  void GoToLine(int line);
  // Tells a screen reader which line is current and which lines carry
  // breakpoints, as the marks show them now. Called at the machine's stops,
  // not for the mark that moves along during a run.
  void UpdateDescription();

 private:
  void SetText(const QString& text);
  void Colour(int line, Look look);
  // The marked lines again in the colours of the theme now in use.
  void Recolour();

  std::map<int, Look> marks_;  // lines not in the plain look

  // Where each line starts; the view counts a line break as one character.
  std::vector<unsigned> lineStarts_;
};

}  // namespace korvel
