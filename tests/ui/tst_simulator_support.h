// Helpers shared by the simulator window tests: assembling a program into a
// shown window, reading the look of a listing line, typing into grid cells.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <initializer_list>
#include <string>
#include <vector>

#include "ui/ErrorBox.h"
#include "ui/CellGrid.h"
#include "ui/SimulatorWindow.h"

namespace simtest {

inline std::vector<std::string> Source(std::initializer_list<const char*> lines) {
  return std::vector<std::string>(lines.begin(), lines.end());
}

// Assembles and shows the window; fails the test on assembly errors.
inline bool AssembleAndShow(korvel::SimulatorWindow& window, const std::vector<std::string>& source) {
  const auto errors = window.Assemble(source);
  for (const auto& error : errors) qWarning("line %d: %s", error.line, error.message.c_str());
  if (!errors.empty()) return false;
  window.show();
  return QTest::qWaitForWindowExposed(&window);
}

enum class Look { Default, Blue, Red, Other };

// The look of listing line `line`, read from its first character.
inline Look LineLook(const korvel::SimulatorWindow& window, int line) {
  const QTextBlock block = window.listingView->document()->findBlockByNumber(line);
  if (!block.isValid()) return Look::Other;
  QTextCursor cursor(block);
  cursor.setPosition(block.position() + 1);
  const QTextCharFormat format = cursor.charFormat();
  const bool bold = format.fontWeight() >= QFont::Bold;
  if (!format.hasProperty(QTextFormat::ForegroundBrush) && !bold) return Look::Default;
  const QColor colour = format.foreground().color();
  if (bold && colour == QColor(0, 0, 255)) return Look::Blue;
  if (bold && colour == QColor(255, 0, 0)) return Look::Red;
  return Look::Other;
}

inline const char* LookName(Look look) {
  switch (look) {
    case Look::Default: return "default";
    case Look::Blue: return "blue";
    case Look::Red: return "red";
    case Look::Other: return "other";
  }
  return "?";
}

inline void PutCaretOnLine(korvel::SimulatorWindow& window, int line) {
  QTextCursor cursor(window.listingView->document()->findBlockByNumber(line));
  window.listingView->setTextCursor(cursor);
}

inline int LineOf(const korvel::SimulatorWindow& window, std::uint16_t address) {
  const auto found = window.addressToLine.find(address);
  return found == window.addressToLine.end() ? -1 : found->second;
}

inline std::uint16_t AddressOfLine(const korvel::SimulatorWindow& window, int line) {
  return window.lineToAddress.at(line);
}

// Types into a cell as a user does: the first key opens the cell's editor
// with the cell's text replaced, the others go to the editor. Typing into the
// cell whose editor is open goes on where the text stands.
inline void TypeInto(korvel::CellGrid* grid, int row, int column, const QString& text) {
  const bool editing = grid->ActiveEditor() && grid->EditorRow() == row && grid->EditorColumn() == column;
  if (!editing) {
    grid->setFocus();
    grid->setCurrentCell(row, column);
  }
  for (qsizetype i = 0; i < text.size(); ++i) {
    QWidget* target = grid->ActiveEditor() ? static_cast<QWidget*>(grid->ActiveEditor()) : grid;
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(text[i]), Qt::NoModifier);
  }
}

// One key to whatever has the grid's keyboard focus (its editor when open).
inline void PressKey(korvel::CellGrid* grid, Qt::Key key) {
  QWidget* target = grid->ActiveEditor() ? static_cast<QWidget*>(grid->ActiveEditor()) : grid;
  QTest::keyClick(target, key);
}

// What the user sees in a cell: the editor's text while it is open.
inline QString Shown(korvel::CellGrid* grid, int row, int column) {
  if (grid->ActiveEditor() && grid->EditorRow() == row && grid->EditorColumn() == column)
    return grid->ActiveEditor()->text();
  return grid->Cell(row, column);
}

// Records the error boxes instead of showing them.
struct ErrorBoxRecorder {
  ErrorBoxRecorder() {
    korvel::SetErrorBoxHook([this](const QString& message) { messages << message; });
  }
  ~ErrorBoxRecorder() { korvel::SetErrorBoxHook({}); }
  QStringList messages;
};

}  // namespace simtest
