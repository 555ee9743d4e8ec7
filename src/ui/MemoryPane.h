// One column of the simulator window's memory views: a heading, a grid of
// address, content and character cells, and a scroll bar that wraps round
// the 64 KiB. The window shows two: the memory pane (its top row is the view
// position, addresses rising downwards) and the stack pane (its bottom row is
// the view base, addresses rising upwards, as the stack grows downwards).
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

#include "machine/MemoryCollection.h"

class QLabel;
class QScrollBar;

namespace korvel {

class CellGrid;
class ChangeTracker;

class MemoryPane : public QWidget {
  Q_OBJECT

 public:
  enum class Kind { Memory, Stack };

  // isRunning tells whether a run owns the machine: typing writes nothing then.
  MemoryPane(Kind kind, korvel::MemoryCollection& machine, std::function<bool()> isRunning,
             QWidget* parent = nullptr);

  void Retranslate(const QString& heading, const QStringList& columnHeadings);
  // Column widths, row heights and the heading for the fonts in use (after
  // a zoom).
  void FitToFont();

  // The bytes the last stop changed are marked from now on (none: no marks).
  void SetChangeTracker(const ChangeTracker* tracker) { tracker_ = tracker; }
  // Marks the rows' changed bytes again (the tracker has renewed).
  void ShowChanges();

  // Every row again (the one cell the user is typing into keeps its text).
  void Refresh();
  // The rows showing address (content and character columns) again.
  void ShowByteAt(std::uint16_t address);
  // Puts back the cell the user typed into, once they leave it.
  void RestoreEditedCell();
  bool HasEditedCell() const { return editedColumn_ >= 0; }

  // The scroll bar's value: the memory pane's top address, or minus the
  // stack pane's bottom address.
  int Position() const;
  void SetPosition(int position);
  // Stack pane: the machine moved the stack view; the pane catches up.
  void FollowMachine();
  // The address in the value row (1-based).
  std::uint16_t AddressOfRow(int row) const;
  int Rows() const { return rows_; }
  // The address of the grid's current cell; none on the address column.
  std::optional<std::uint16_t> CurrentAddress() const;

  CellGrid* Grid() const { return grid_; }
  QScrollBar* ScrollBar() const { return scrollBar_; }

 signals:
  // The user typed a value the machine did not hold.
  void machineEdited(std::uint16_t address);
  // The user wrote a byte through this pane; other views of it must follow.
  void byteWritten(std::uint16_t address);
  // The rows now show other addresses.
  void rowsChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onScrolled(int position);
  void ShowChangeInRow(int row, std::uint16_t address);
  void onCellEdited(int row, int column, const QString& text);
  void WriteRow(int row, int skipColumn);
  void WriteByteCells(int row, std::uint16_t address);
  int PositionShowing(int row, std::uint16_t address) const;

  const Kind kind_;
  const int rows_;
  korvel::MemoryCollection& machine_;
  std::function<bool()> isRunning_;
  QLabel* heading_ = nullptr;
  CellGrid* grid_ = nullptr;
  QScrollBar* scrollBar_ = nullptr;
  // The cell the user is typing into: its column and 1-based value row; -1 none.
  int editedColumn_ = -1;
  int editedRow_ = -1;
  bool followingMachine_ = false;  // the scroll bar is being moved to the machine's position
  const ChangeTracker* tracker_ = nullptr;
  int wheelRemainder_ = 0;  // of a wheel turned by less than a notch
};

}  // namespace korvel
