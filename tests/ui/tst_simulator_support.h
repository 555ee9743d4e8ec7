// Helpers shared by the simulator window tests: assembling a program into a
// shown window, reading the look of a listing line, typing into grid cells.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "ui/ErrorBox.h"
#include "WindowParts.h"
#include "ui/CellGrid.h"
#include "ui/DipSwitch.h"
#include "ui/Led.h"
#include "ui/ListingView.h"
#include "ui/MemoryPane.h"
#include "ui/RegisterPane.h"
#include "ui/SimulatorWindow.h"

namespace korvel {

// What the simulator window keeps to itself, opened for tests that set up
// or inspect the machine, the breakpoints and the listing maps, or call a
// command's handler directly (as a disabled action would not).
class SimulatorWindowTestAccess {
 public:
  static MemoryCollection& Machine(SimulatorWindow& window) { return window.machine_; }
  static const std::vector<Breakpoint>& Breakpoints(const SimulatorWindow& window) {
    return window.breakpoints_;
  }
  static const AddressToLine& LinesOfAddresses(const SimulatorWindow& window) { return window.addressToLine_; }
  static const LineToAddress& AddressesOfLines(const SimulatorWindow& window) { return window.lineToAddress_; }
  static void RefreshViews(SimulatorWindow& window, bool memory, bool stack) {
    window.RefreshViews(memory, stack);
  }
  static void Step(SimulatorWindow& window) { window.onStep(); }
  static void ToggleBreakpoint(SimulatorWindow& window) { window.onToggleBreakpoint(); }
  static void FirstState(SimulatorWindow& window) { window.onFirstState(); }
  static void GoToYg(SimulatorWindow& window) { window.onGoToYg(); }
};

}  // namespace korvel

namespace simtest {

using Access = korvel::SimulatorWindowTestAccess;

// The simulator window's parts.
inline korvel::CellGrid* MemoryGrid(const QObject& w) { return uitest::Part<korvel::CellGrid>(w, "memoryGrid"); }
inline korvel::CellGrid* StackGrid(const QObject& w) { return uitest::Part<korvel::CellGrid>(w, "stackGrid"); }
inline korvel::CellGrid* RegisterGrid(const QObject& w) { return uitest::Part<korvel::CellGrid>(w, "registerGrid"); }
inline korvel::CellGrid* FlagGrid(const QObject& w) { return uitest::Part<korvel::CellGrid>(w, "flagGrid"); }
inline QScrollBar* MemoryScrollBar(const QObject& w) { return uitest::Part<QScrollBar>(w, "memoryScrollBar"); }
inline QScrollBar* StackScrollBar(const QObject& w) { return uitest::Part<QScrollBar>(w, "stackScrollBar"); }
inline QLabel* MemoryLabel(const QObject& w) { return uitest::Part<QLabel>(w, "memoryLabel"); }
inline QLabel* StackLabel(const QObject& w) { return uitest::Part<QLabel>(w, "stackLabel"); }
inline korvel::MemoryPane* MemoryPaneOf(const QObject& w) { return uitest::Part<korvel::MemoryPane>(w, "memoryPane"); }
inline korvel::RegisterPane* RegisterPaneOf(const QObject& w) {
  return uitest::Part<korvel::RegisterPane>(w, "registerPane");
}
inline QPushButton* GoToYgButton(const QObject& w) { return uitest::Part<QPushButton>(w, "goToYgButton"); }
inline korvel::ListingView* Listing(const QObject& w) { return uitest::Part<korvel::ListingView>(w, "listingView"); }
inline QWidget* PiaPanelOf(const QObject& w) { return uitest::Part<QWidget>(w, "piaPanel"); }
inline QLabel* LedRowPicture(const QObject& w) { return uitest::Part<QLabel>(w, "ledRowPicture"); }
inline QWidget* StackArrowColumn(const QObject& w) { return uitest::Part<QWidget>(w, "stackArrowColumn"); }
inline QToolBar* ToolBar(const QObject& w) { return uitest::Part<QToolBar>(w, "toolBar"); }
inline korvel::DipSwitch* Switch(const QObject& w, std::size_t i) {
  return uitest::Part<korvel::DipSwitch>(w, QStringLiteral("switch%1").arg(i));
}
inline korvel::Led* LedAt(const QObject& w, std::size_t i) {
  return uitest::Part<korvel::Led>(w, QStringLiteral("led%1").arg(i));
}
inline std::array<korvel::Led*, 8> Leds(const QObject& w) {
  std::array<korvel::Led*, 8> leds{};
  for (std::size_t i = 0; i < leds.size(); ++i) leds[i] = LedAt(w, i);
  return leds;
}
// Arrow i stands beside stack row 8 - i (0 beside the bottom row).
inline QLabel* StackArrow(const QObject& w, std::size_t i) {
  return uitest::Part<QLabel>(w, QStringLiteral("stackArrow%1").arg(i));
}
inline std::array<QLabel*, 8> StackArrows(const QObject& w) {
  std::array<QLabel*, 8> arrows{};
  for (std::size_t i = 0; i < arrows.size(); ++i) arrows[i] = StackArrow(w, i);
  return arrows;
}
// The arrow the window shows beside YG's row, or none.
inline QLabel* CurrentStackArrow(const QObject& w) {
  for (QLabel* arrow : StackArrows(w))
    if (!arrow->isHidden()) return arrow;
  return nullptr;
}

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
  const QTextBlock block = Listing(window)->document()->findBlockByNumber(line);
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

// The band behind a current line that carries a breakpoint.
inline bool HasBreakpointBand(const korvel::SimulatorWindow& window, int line) {
  const QTextBlock block = Listing(window)->document()->findBlockByNumber(line);
  return block.isValid() && block.blockFormat().background().style() != Qt::NoBrush;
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
  QTextCursor cursor(Listing(window)->document()->findBlockByNumber(line));
  Listing(window)->setTextCursor(cursor);
}

inline int LineOf(const korvel::SimulatorWindow& window, std::uint16_t address) {
  const korvel::AddressToLine& lines = Access::LinesOfAddresses(window);
  const auto found = lines.find(address);
  return found == lines.end() ? -1 : found->second;
}

inline std::uint16_t AddressOfLine(const korvel::SimulatorWindow& window, int line) {
  return Access::AddressesOfLines(window).at(line);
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
