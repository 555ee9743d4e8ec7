#include "ui/RegisterPane.h"

#include <QHBoxLayout>
#include <QHeaderView>

#include <bit>
#include <exception>

#include "ui/CellGrid.h"
#include "ui/CellText.h"
#include "session/ChangeTracker.h"
#include "ui/GridFont.h"

using korvel::RegisterId;

namespace korvel {

namespace {

// Register and flag names are the machine's own words in every language,
// so the headings are not translated.
struct RegisterColumn {
  RegisterId id;
  int digits;
  const char* heading;
};
constexpr RegisterColumn kRegisterColumns[] = {
    {.id = korvel::RegA, .digits = 2, .heading = "A"},   {.id = korvel::RegB, .digits = 2, .heading = "B"},
    {.id = korvel::RegC, .digits = 2, .heading = "C"},   {.id = korvel::RegD, .digits = 2, .heading = "D"},
    {.id = korvel::RegSK, .digits = 4, .heading = "SK"}, {.id = korvel::RegYG, .digits = 4, .heading = "YG"},
    {.id = korvel::RegPS, .digits = 4, .heading = "PS"}, {.id = korvel::RegDK, .digits = 2, .heading = "DK"},
};
constexpr int kRegisterColumnCount = 8;
constexpr int kYgColumn = 5;
constexpr int kPsColumn = 6;
constexpr int kDkColumn = 7;

struct FlagColumn {
  std::uint8_t mask;
  const char* heading;
};
constexpr FlagColumn kFlagColumns[] = {
    {.mask = 0x20, .heading = "K"}, {.mask = 0x10, .heading = "T"}, {.mask = 0x08, .heading = "S"},
    {.mask = 0x04, .heading = "N"}, {.mask = 0x02, .heading = "Y"}, {.mask = 0x01, .heading = "E"},
};
constexpr int kFlagCount = 6;

// A grid of one value row on a panel of its own, the panel in layout.
CellGrid* AddGrid(QHBoxLayout* layout, int columns, int leftMargin, Qt::Alignment alignment, const char* name) {
  auto* panel = new QWidget(layout->parentWidget());
  panel->setContentsMargins(0, 0, 0, 0);
  auto* panelLayout = new QHBoxLayout(panel);
  panelLayout->setContentsMargins(leftMargin, 0, 0, 0);
  auto* grid = new CellGrid(1, columns, panel);
  grid->setObjectName(QLatin1String(name));
  grid->setFont(GridFont());
  grid->horizontalHeader()->setFont(GridFont());
  panelLayout->addWidget(grid, 0, alignment);
  layout->addWidget(panel);
  return grid;
}

}  // namespace

RegisterPane::RegisterPane(korvel::MemoryCollection& machine, std::function<bool()> isRunning,
                           QWidget* parent)
    : QWidget(parent), machine_(machine), isRunning_(std::move(isRunning)) {
  setObjectName(QStringLiteral("registerPane"));
  setContentsMargins(0, 0, 0, 0);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  registerGrid_ = AddGrid(layout, kRegisterColumnCount, 0, {}, "registerGrid");
  flagGrid_ = AddGrid(layout, kFlagCount, 6, Qt::AlignRight, "flagGrid");
  layout->addStretch(1);

  // A cell is read with its heading: "A, 3F", "S, 1".
  for (CellGrid* grid : {registerGrid_, flagGrid_})
    grid->SetCellNamer([grid](int row, int column) {
      const QTableWidgetItem* heading = grid->horizontalHeaderItem(column);
      return (heading ? heading->text() : QString()) + QStringLiteral(", ") + grid->Cell(row, column);
    });
  connect(registerGrid_, &CellGrid::cellTextEdited, this,
          [this](int, int column, const QString& text) { onRegisterEdited(column, text); });
  connect(flagGrid_, &CellGrid::cellTextEdited, this,
          [this](int, int column, const QString& text) { onFlagEdited(column, text); });
  connect(registerGrid_, &CellGrid::cellLeft, this, &RegisterPane::RestoreEditedRegister);
  connect(flagGrid_, &CellGrid::cellLeft, this, &RegisterPane::RestoreEditedFlag);
}

void RegisterPane::Retranslate() {
  QStringList registerHeadings;
  for (const RegisterColumn& column : kRegisterColumns) registerHeadings << QLatin1String(column.heading);
  registerGrid_->setHorizontalHeaderLabels(registerHeadings);
  QStringList flagHeadings;
  for (const FlagColumn& column : kFlagColumns) flagHeadings << QLatin1String(column.heading);
  flagGrid_->setHorizontalHeaderLabels(flagHeadings);
  registerGrid_->RenameCells();
  flagGrid_->RenameCells();
  FitToFont();
}

void RegisterPane::FitToFont() {
  for (int c = 0; c < kRegisterColumnCount; ++c)
    registerGrid_->FitColumn(c, {registerGrid_->WidestHexText(kRegisterColumns[c].digits)});
  for (int c = 0; c < kFlagCount; ++c) flagGrid_->FitColumn(c, {QStringLiteral("0"), QStringLiteral("1")});
  registerGrid_->FitToContents();
  flagGrid_->FitToContents();
}

QString RegisterPane::FlagText(int column) const { return FlagText(column, machine_.GetRegister(korvel::RegDK)); }

QString RegisterPane::FlagText(int column, std::uint16_t dk) {
  return (dk & kFlagColumns[column].mask) ? QStringLiteral("1") : QStringLiteral("0");
}

void RegisterPane::Refresh() {
  RegisterValues values{};
  for (int id = 0; id < korvel::kRegisterCount; ++id)
    values[id] = machine_.GetRegister(static_cast<korvel::RegisterId>(id));
  Show(values);
}

void RegisterPane::Show(const RegisterValues& values) {
  for (int c = 0; c < kRegisterColumnCount; ++c) {
    const RegisterColumn& column = kRegisterColumns[c];
    registerGrid_->SetCell(0, c, HexText(values[column.id], column.digits));
  }
  for (int c = 0; c < kFlagCount; ++c) flagGrid_->SetCell(0, c, FlagText(c, values[korvel::RegDK]));
  ShowChanges();
}

void RegisterPane::ShowChanges() {
  for (int c = 0; c < kRegisterColumnCount; ++c) {
    const RegisterColumn& column = kRegisterColumns[c];
    const bool changed = tracker_ && tracker_->RegisterChanged(column.id);
    QString toolTip;
    if (changed) {
      const unsigned old = tracker_->OldRegister(column.id) & (column.digits == 2 ? 0xFF : 0xFFFF);
      toolTip = CellGrid::WasToolTip(QLatin1Char('$') + HexText(old, column.digits));
    }
    registerGrid_->SetCellChanged(0, c, changed, toolTip);
  }
  for (int c = 0; c < kFlagCount; ++c) {
    const std::uint8_t mask = kFlagColumns[c].mask;
    const bool changed = tracker_ && tracker_->FlagChanged(mask);
    const QString toolTip =
        changed ? CellGrid::WasToolTip(tracker_->OldFlag(mask) ? QStringLiteral("1") : QStringLiteral("0")) : QString();
    flagGrid_->SetCellChanged(0, c, changed, toolTip);
  }
}

void RegisterPane::RefreshStatus(bool dkCell, bool flags) {
  if (dkCell) registerGrid_->SetCell(0, kDkColumn, HexText(machine_.GetRegister(korvel::RegDK) & 0xFF, 2));
  if (flags)
    for (int c = 0; c < kFlagCount; ++c) flagGrid_->SetCell(0, c, FlagText(c));
}

std::optional<ValueLocation> RegisterPane::LocationAt(const CellGrid* grid) const {
  const int column = grid ? grid->currentColumn() : -1;
  if (grid == registerGrid_ && column >= 0 && column < kRegisterColumnCount)
    return ValueLocation::Register(kRegisterColumns[column].id);
  if (grid == flagGrid_ && column >= 0 && column < kFlagCount)
    return ValueLocation::Flag(static_cast<FlagBit>(std::countr_zero(kFlagColumns[column].mask)));
  return std::nullopt;
}

void RegisterPane::RestoreEditedRegister() {
  if (editedRegisterColumn_ < 0) return;
  const int c = editedRegisterColumn_;
  editedRegisterColumn_ = -1;
  const RegisterColumn& column = kRegisterColumns[c];
  registerGrid_->SetCell(0, c, HexText(machine_.GetRegister(column.id), column.digits));
}

void RegisterPane::RestoreEditedFlag() {
  if (editedFlagColumn_ < 0) return;
  const int c = editedFlagColumn_;
  editedFlagColumn_ = -1;
  flagGrid_->SetCell(0, c, FlagText(c));
}

void RegisterPane::onRegisterEdited(int column, const QString& text) {
  if (isRunning_() || column < 0 || column >= kRegisterColumnCount) return;
  try {
    const RegisterColumn& reg = kRegisterColumns[column];
    const std::uint16_t typed = HexCellValue(text);
    if (machine_.GetRegister(reg.id) == typed) return;
    editedRegisterColumn_ = column;
    if (column == kPsColumn) emit programCounterAboutToChange();
    machine_.SetRegister(typed, reg.id);
    if (column == kYgColumn) emit stackPointerChanged();
    if (column == kPsColumn) emit programCounterChanged();
    if (column == kDkColumn) RefreshStatus(false, true);
    emit registerWritten(ValueLocation::Register(reg.id));
  } catch (const std::exception&) {
    editedRegisterColumn_ = -1;
    Refresh();
  }
}

void RegisterPane::onFlagEdited(int column, const QString& text) {
  if (isRunning_() || column < 0 || column >= kFlagCount) return;
  try {
    const bool typed = (ParseBinary(text) & 1) != 0;
    const std::uint16_t dk = machine_.GetRegister(korvel::RegDK);
    const std::uint8_t mask = kFlagColumns[column].mask;
    if (typed != ((dk & mask) != 0)) {
      editedFlagColumn_ = column;
      machine_.SetRegister(typed ? (dk | mask) : (dk & ~mask), korvel::RegDK);
      emit registerWritten(ValueLocation::Flag(static_cast<FlagBit>(std::countr_zero(mask))));
    }
    RefreshStatus(true, false);
  } catch (const BinaryNumberError&) {
    // Not a binary digit: nothing is written and the flags show again.
    editedFlagColumn_ = -1;
    Refresh();
  }
}

}  // namespace korvel
