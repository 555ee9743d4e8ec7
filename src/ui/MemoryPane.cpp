#include "ui/MemoryPane.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <exception>

#include "ui/CellGrid.h"
#include "ui/CellText.h"
#include "session/ChangeTracker.h"
#include "ui/GridFont.h"

namespace korvel {

namespace {

// The range one past either end lets the view wrap in both directions.
constexpr int kScrollMinimum = -1;
constexpr int kScrollMaximum = 65536;

}  // namespace

MemoryPane::MemoryPane(Kind kind, korvel::MemoryCollection& machine, std::function<bool()> isRunning,
                       QWidget* parent)
    : QWidget(parent),
      kind_(kind),
      rows_(kind == Kind::Memory ? 16 : 8),
      machine_(machine),
      isRunning_(std::move(isRunning)) {
  const QString name = kind == Kind::Memory ? QStringLiteral("memory") : QStringLiteral("stack");
  setObjectName(name + QStringLiteral("Pane"));
  setContentsMargins(0, 0, 0, 0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  heading_ = new QLabel(this);
  heading_->setObjectName(name + QStringLiteral("Label"));
  QFont bold = heading_->font();
  bold.setBold(true);
  heading_->setFont(bold);
  heading_->setFixedHeight(20);
  heading_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  layout->addWidget(heading_);
  auto* row = new QHBoxLayout();
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  grid_ = new CellGrid(rows_, 3, this);
  grid_->setObjectName(name + QStringLiteral("Grid"));
  grid_->setFont(GridFont());
  grid_->horizontalHeader()->setFont(GridFont());
  scrollBar_ = new QScrollBar(Qt::Vertical, this);
  scrollBar_->setObjectName(name + QStringLiteral("ScrollBar"));
  scrollBar_->setRange(kScrollMinimum, kScrollMaximum);
  scrollBar_->setSingleStep(1);
  scrollBar_->setPageStep(rows_);
  scrollBar_->setValue(0);
  row->addWidget(grid_);
  row->addWidget(scrollBar_);
  layout->addLayout(row);

  connect(scrollBar_, &QScrollBar::valueChanged, this, &MemoryPane::onScrolled);
  connect(grid_, &CellGrid::cellTextEdited, this,
          [this](int row, int column, const QString& text) { onCellEdited(row + 1, column, text); });
  connect(grid_, &CellGrid::cellLeft, this, &MemoryPane::RestoreEditedCell);
  // The grid has no scrolling of its own: the wheel moves the view.
  grid_->viewport()->installEventFilter(this);
  grid_->horizontalHeader()->viewport()->installEventFilter(this);
  // A reader hears the row's address with every cell, and the whole row on
  // its content.
  grid_->SetCellNamer([this](int row, int column) {
    const QString address = grid_->Cell(row, 0);
    switch (column) {
      case 0:
        return tr("address %1").arg(address);
      case 1:
        return tr("address %1, content %2, ASCII %3").arg(address, grid_->Cell(row, 1), grid_->Cell(row, 2));
      default:
        return tr("address %1, ASCII %2").arg(address, grid_->Cell(row, 2));
    }
  });
}

void MemoryPane::Retranslate(const QString& heading, const QStringList& columnHeadings) {
  heading_->setText(heading);
  grid_->setHorizontalHeaderLabels(columnHeadings);
  grid_->RenameCells();
  FitToFont();
}

void MemoryPane::FitToFont() {
  heading_->setFixedHeight(std::max(20, heading_->fontMetrics().height() + 4));
  // Columns fit the widest value in the font the grid really uses.
  QStringList characters;
  for (int byte = 0; byte < 256; ++byte) characters << ByteAsText(static_cast<std::uint8_t>(byte));
  grid_->FitColumn(0, {grid_->WidestHexText(4)});
  grid_->FitColumn(1, {grid_->WidestHexText(2)});
  grid_->FitColumn(2, characters);
  grid_->FitToContents();
}

int MemoryPane::Position() const { return scrollBar_->value(); }

void MemoryPane::SetPosition(int position) { scrollBar_->setValue(position); }

std::optional<std::uint16_t> MemoryPane::CurrentAddress() const {
  const int row = grid_->currentRow();
  const int column = grid_->currentColumn();
  // Both the value and the character column show the byte.
  if (row < 0 || row >= rows_ || column < 1) return std::nullopt;
  return AddressOfRow(row + 1);
}

std::uint16_t MemoryPane::AddressOfRow(int row) const {
  const int position = scrollBar_->value();
  return static_cast<std::uint16_t>(kind_ == Kind::Memory ? position + row - 1 : rows_ - position - row);
}

// The scroll position at which `row` shows `address`.
int MemoryPane::PositionShowing(int row, std::uint16_t address) const {
  return static_cast<std::uint16_t>(kind_ == Kind::Memory ? address - row + 1 : rows_ - row - address);
}

void MemoryPane::WriteRow(int row, int skipColumn) {
  const std::uint16_t address = AddressOfRow(row);
  const std::uint8_t byte = machine_.ReadByte(address);
  if (skipColumn != 0) grid_->SetCell(row - 1, 0, HexText(address, 4));
  if (skipColumn != 1) grid_->SetCell(row - 1, 1, HexText(byte, 2));
  if (skipColumn != 2) grid_->SetCell(row - 1, 2, ByteAsText(byte));
}

void MemoryPane::WriteByteCells(int row, std::uint16_t address) {
  const std::uint8_t byte = machine_.ReadByte(address);
  grid_->SetCell(row - 1, 1, HexText(byte, 2));
  grid_->SetCell(row - 1, 2, ByteAsText(byte));
}

void MemoryPane::ShowChangeInRow(int row, std::uint16_t address) {
  const bool changed = tracker_ && tracker_->ByteChanged(address);
  const QString toolTip =
      changed ? CellGrid::WasToolTip(QLatin1Char('$') + HexText(tracker_->OldByte(address), 2)) : QString();
  grid_->SetCellChanged(row - 1, 1, changed, toolTip);
  grid_->SetCellChanged(row - 1, 2, changed, toolTip);
}

void MemoryPane::ShowChanges() {
  for (int row = 1; row <= rows_; ++row) ShowChangeInRow(row, AddressOfRow(row));
}

void MemoryPane::Refresh() {
  for (int row = 1; row <= rows_; ++row) WriteRow(row, editedRow_ == row ? editedColumn_ : -1);
  ShowChanges();
  emit rowsChanged();
}

void MemoryPane::ShowByteAt(std::uint16_t address) {
  for (int row = 1; row <= rows_; ++row)
    if (AddressOfRow(row) == address) WriteByteCells(row, address);
}

bool MemoryPane::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Wheel) return QWidget::eventFilter(watched, event);
  auto* wheel = static_cast<QWheelEvent*>(event);
  // As the scroll bar would move for the wheel, but round the 64 KiB: a
  // turn up shows lower positions, one notch (120) some rows.
  if (scrollBar_->isEnabled()) {
    wheelRemainder_ += wheel->angleDelta().y();
    const int notches = wheelRemainder_ / 120;
    wheelRemainder_ -= notches * 120;
    if (notches != 0) {
      const int rows = notches * QApplication::wheelScrollLines() * scrollBar_->singleStep();
      scrollBar_->setValue((scrollBar_->value() - rows) & 0xFFFF);
    }
  }
  wheel->accept();
  return true;
}

void MemoryPane::RestoreEditedCell() {
  if (editedColumn_ < 0) return;
  const int column = editedColumn_;
  const int row = editedRow_;
  editedColumn_ = editedRow_ = -1;
  if (column == 0)
    grid_->SetCell(row - 1, 0, HexText(AddressOfRow(row), 4));
  else
    WriteByteCells(row, AddressOfRow(row));
}

void MemoryPane::onCellEdited(int row, int column, const QString& text) {
  if (isRunning_()) return;
  try {
    if (column == 0) {
      // A typed address scrolls the view so that this row shows it.
      const int position = PositionShowing(row, HexCellValue(text));
      if (position != scrollBar_->value()) {
        editedColumn_ = 0;
        editedRow_ = row;
        scrollBar_->setValue(position);
      }
      return;
    }
    const std::uint16_t address = AddressOfRow(row);
    const std::uint8_t typed =
        column == 1 ? static_cast<std::uint8_t>(HexCellValue(text) & 0xFF) : CharCellByte(text);
    if (machine_.ReadByte(address) != typed) {
      editedColumn_ = column;
      editedRow_ = row;
      machine_.WriteMemory(typed, address, 1);
      emit machineEdited(address);
      if (column == 1)
        grid_->SetCell(row - 1, 2, ByteAsText(typed));
      else
        grid_->SetCell(row - 1, 1, HexText(typed, 2));
    }
    emit byteWritten(address);
  } catch (const std::exception&) {
    editedColumn_ = editedRow_ = -1;
    Refresh();
  }
}

void MemoryPane::onScrolled(int position) {
  if (position == kScrollMinimum) {
    scrollBar_->setValue(65535);
    return;
  }
  if (position == kScrollMaximum) {
    scrollBar_->setValue(0);
    return;
  }
  if (kind_ == Kind::Memory) {
    machine_.memoryView.Set(position);
  } else if (!followingMachine_) {
    // The user moved the view: the machine's position follows. Its change
    // notification comes straight back to FollowMachine and must not
    // refresh twice.
    followingMachine_ = true;
    machine_.stackView.Set(position);
    followingMachine_ = false;
  }
  Refresh();
}

void MemoryPane::FollowMachine() {
  if (followingMachine_) return;
  const int position = machine_.stackView.Get() & 0xFFFF;
  if (scrollBar_->value() != position) {
    followingMachine_ = true;
    scrollBar_->setValue(position);  // refreshes through onScrolled
    followingMachine_ = false;
  } else {
    Refresh();
  }
}

}  // namespace korvel
