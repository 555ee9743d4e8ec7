// The simulator window's views: the panes refreshed after a stop, the marks
// of changed values, the symbols panel and the View menu, the stack view and
// the LEDs, and the marks of the listing's lines.
#include <QApplication>
#include <QDockWidget>
#include <QStatusBar>
#include <QHeaderView>
#include <QTimer>
#include <QLayout>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

#include "ui/CellGrid.h"
#include "ui/ListingView.h"
#include "ui/MemoryPane.h"
#include "ui/PiaPanel.h"
#include "ui/RegisterPane.h"
#include "ui/ScreenFit.h"
#include "ui/SimulatorWindow.h"
#include "ui/StackArrowColumn.h"
#include "ui/SymbolsPanel.h"
#include "ui/ViewMenu.h"
#include "ui/Zoom.h"

namespace korvel {

namespace {

// The PIA's port registers: reading a data address depends on its direction register.
constexpr std::uint16_t kPortAInput = 0x8080;
constexpr std::uint16_t kPortAData = 0x8081;
constexpr std::uint16_t kPortBData = 0x8083;
constexpr std::uint16_t kPortBDirection = 0x8084;

}  // namespace

// The View menu, the symbols panel and the marks of changed values.
void SimulatorWindow::BuildViewAids() {
  viewMenu_ = new ViewMenu(this, aboutAction_);
  connect(viewMenu_, &ViewMenu::zoomApplied, this, [this] {
    FitPanesToFonts();
    // Larger texts need more room: the window may not shrink below it.
    FitMinimumSize();
  });
  symbolsPanel_ = new SymbolsPanel(machine_, this);
  symbolsDock_ = symbolsPanel_->MakeDock(this);
  viewMenu_->AddPanelAction(symbolsDock_->toggleViewAction());
  connect(symbolsPanel_, &SymbolsPanel::labelActivated, this, [this](int line, std::uint16_t address) {
    listingView_->GoToLine(line);
    if (memoryPane_->ScrollBar()->isEnabled()) memoryPane_->SetPosition(address);
  });
  for (MemoryPane* pane : {memoryPane_, stackPane_}) pane->SetChangeTracker(&changeTracker_);
  registerPane_->SetChangeTracker(&changeTracker_);
  // Copy copies the cells selected in a grid.
  for (CellGrid* grid :
       {memoryPane_->Grid(), stackPane_->Grid(), registerPane_->RegisterGrid(), registerPane_->FlagGrid()})
    connect(grid, &QTableWidget::itemSelectionChanged, this, &SimulatorWindow::UpdateTextActions);
  // Every value cell can tell where its value came from.
  for (CellGrid* grid :
       {memoryPane_->Grid(), stackPane_->Grid(), registerPane_->RegisterGrid(), registerPane_->FlagGrid()}) {
    grid->addAction(goToOriginAction_);
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
  }
  connect(registerPane_, &RegisterPane::registerWritten, this, [this] {
    changeTracker_.AcceptRegisters(machine_);
    symbolsPanel_->Refresh();
  });
  // The columns follow the fonts the grids and their headings draw with,
  // whatever changed them: the zoom, a new style sheet, a platform font.
  for (CellGrid* grid :
       {memoryPane_->Grid(), stackPane_->Grid(), registerPane_->RegisterGrid(), registerPane_->FlagGrid()}) {
    grid->installEventFilter(this);
    grid->horizontalHeader()->installEventFilter(this);
  }
}

bool SimulatorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FontChange) RefitSoon();
  return QMainWindow::eventFilter(watched, event);
}

void SimulatorWindow::RefitSoon() {
  if (refitPending_) return;
  refitPending_ = true;
  QTimer::singleShot(0, this, [this] {
    refitPending_ = false;
    FitPanesToFonts();
    FitMinimumSize();
  });
}

void SimulatorWindow::FitPanesToFonts() {
  piaPanel_->SetScale(Zoom::Instance().Percent() / 100.0);
  memoryPane_->FitToFont();
  stackPane_->FitToFont();
  registerPane_->FitToFont();
  memoryColumn_->setFixedWidth(memoryPane_->Grid()->width() + memoryPane_->ScrollBar()->sizeHint().width() + 2);
  FitMemoryScroll();
  stackArrowColumn_->PlaceArrows();
}

void SimulatorWindow::FitMemoryScroll() {
  const QScrollBar* bar = memoryScroll_->verticalScrollBar();
  const int barWidth = bar->maximum() > 0 ? bar->sizeHint().width() : 0;
  memoryScroll_->setFixedWidth(memoryColumn_->width() + barWidth);
}

void SimulatorWindow::FitMinimumSize() {
  centralWidget()->layout()->activate();
  const QSize wanted = QSize(531, 571).expandedTo(minimumSizeHint());
  // The memory column counts whole: below that it scrolls.
  const int column = memoryColumn_->minimumSizeHint().height() + menuBar()->sizeHint().height();
  setMinimumSize(FittingSize(this, wanted.expandedTo(QSize(0, column))));
}

// ---------------------------------------------------------------------------
// Views
// ---------------------------------------------------------------------------

void SimulatorWindow::RefreshViews(bool memory, bool stack) {
  if (memory) memoryPane_->Refresh();
  if (stack) stackPane_->Refresh();
  registerPane_->Refresh();
  symbolsPanel_->Refresh();
}

void SimulatorWindow::ShowStop() {
  changeTracker_.Renew(machine_);
  const bool memory = machine_.memoryViewChanged;
  const bool stack = machine_.stackViewChanged;
  RefreshViews(memory, stack);
  machine_.memoryViewChanged = false;
  machine_.stackViewChanged = false;
  // A pane whose bytes were not written still marks anew.
  if (!memory) memoryPane_->ShowChanges();
  if (!stack) stackPane_->ShowChanges();
  HighlightCurrentLine();
  AnnounceStop();
}

void SimulatorWindow::ShowStopAfterRun() {
  // The machine's notifications of its last moments may still be queued;
  // the stack view and the LEDs take its state now.
  FollowStackView();
  UpdateLeds();
  ShowStop();
}

void SimulatorWindow::onByteWritten(const MemoryPane* from, std::uint16_t address) {
  for (MemoryPane* pane : {memoryPane_, stackPane_})
    if (pane != from) pane->ShowByteAt(address);
  // The user's byte is no change of the program's.
  changeTracker_.AcceptByte(address, machine_.ReadByte(address));
  // What a port's data address reads depends on its direction register.
  if (address == kPortAData || address == kPortBDirection) {
    const auto data = static_cast<std::uint16_t>(address - 1);
    for (MemoryPane* pane : {memoryPane_, stackPane_}) pane->ShowByteAt(data);
    changeTracker_.AcceptByte(data, machine_.ReadByte(data));
  }
  symbolsPanel_->Refresh();
}

std::optional<ValueLocation> SimulatorWindow::FocusedLocation() const {
  // The focus may be on a cell's editor inside the grid.
  for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
    for (const MemoryPane* pane : {memoryPane_, stackPane_})
      if (w == pane->Grid()) {
        const std::optional<std::uint16_t> address = pane->CurrentAddress();
        if (!address) return std::nullopt;
        return ValueLocation::Memory(*address);
      }
    if (w == registerPane_->RegisterGrid() || w == registerPane_->FlagGrid())
      return registerPane_->LocationAt(static_cast<const CellGrid*>(w));
  }
  return std::nullopt;
}

void SimulatorWindow::onGoToOrigin() {
  if (running_) return;
  const std::optional<ValueLocation> location = FocusedLocation();
  if (!location) {
    ShowStatus(tr("Choose a register, flag, memory or stack cell first."));
    return;
  }
  const ValueOrigin origin = origins_.Trace(machine_, *location, addressToLine_);
  switch (origin.kind) {
    case OriginKind::Instruction:
      if (origin.line < 0) {
        ShowStatus(tr("Written by the instruction at $%1, which no line holds.")
                       .arg(origin.writer, 4, 16, QLatin1Char('0'))
                       .toUpper());
        return;
      }
      listingView_->GoToLine(origin.line);
      listingView_->SelectLine(origin.line);
      ShowStatus(tr("Written by line %1.").arg(origin.line + 1));
      return;
    case OriginKind::Loaded: ShowStatus(tr("Loaded by the program.")); return;
    case OriginKind::Typed: ShowStatus(tr("Typed by hand.")); return;
    case OriginKind::NeverWritten: ShowStatus(tr("Never written since the program was loaded.")); return;
    case OriginKind::BeforeHistory:
      ShowStatus(tr("Written before the oldest instruction Step back can reach."));
      return;
  }
}

void SimulatorWindow::FollowStackView() { stackPane_->FollowMachine(); }

void SimulatorWindow::onGoToYg() {
  if (running_) {
    // During a run the machine owns the position; the view only catches up.
    FollowStackView();
    return;
  }
  stackPane_->SetPosition(static_cast<std::uint16_t>(0 - machine_.GetRegister(korvel::RegYG)));
}

void SimulatorWindow::ShowStackArrow() {
  // During a run the view follows YG a little behind the machine, which may
  // have moved YG again since: the arrow marks the YG the view was placed
  // for, its bottom row, so that it never vanishes from a view that follows.
  const std::uint16_t yg = running_ ? stackPane_->AddressOfRow(stackPane_->Rows())
                                    : machine_.GetRegister(korvel::RegYG);
  stackArrowColumn_->PointAt(yg);
}

void SimulatorWindow::onSwitchToggled() {
  machine_.SetPortAInput(piaPanel_->SwitchPins());
  onByteWritten(nullptr, kPortAInput);
}

void SimulatorWindow::SetSwitches(std::uint8_t pins) { piaPanel_->SetSwitchPins(pins); }

void SimulatorWindow::UpdateLeds() {
  piaPanel_->ShowLeds(machine_.ReadByte(kPortBData) & machine_.ReadByte(kPortBDirection));
}

// ---------------------------------------------------------------------------
// Listing marks
// ---------------------------------------------------------------------------

int SimulatorWindow::LineOfAddress(std::uint16_t address) const {
  const auto found = addressToLine_.find(address);
  if (found == addressToLine_.end() || !listingView_->HasLine(found->second)) return -1;
  return found->second;
}

bool SimulatorWindow::LineHasBreakpoint(int line) const {
  const auto address = lineToAddress_.find(line);
  return address != lineToAddress_.end() &&
         std::find(breakpoints_.begin(), breakpoints_.end(), Breakpoint(Operand(address->second))) != breakpoints_.end();
}

ListingView::Look SimulatorWindow::CurrentLook(int line) const {
  return LineHasBreakpoint(line) ? ListingView::Look::CurrentAtBreakpoint : ListingView::Look::Current;
}

void SimulatorWindow::HighlightCurrentLine() {
  const int line = LineOfAddress(machine_.GetRegister(korvel::RegPS));
  if (line >= 0) listingView_->ShowLine(line, CurrentLook(line));
  // A reader is told the current line where the machine stops, not at every
  // instruction of an animated run.
  if (!running_) listingView_->UpdateDescription();
}

void SimulatorWindow::ClearCurrentLine() {
  const int line = LineOfAddress(machine_.GetRegister(korvel::RegPS));
  if (line >= 0) RestoreLineLook(line);
}

void SimulatorWindow::RestoreLineLook(int line) {
  listingView_->ShowLine(line, LineHasBreakpoint(line) ? ListingView::Look::Breakpoint : ListingView::Look::Plain);
}

void SimulatorWindow::MarkBreakpointLine(int line, bool force) {
  // The current line keeps its look and shows the breakpoint besides.
  if (!force && LineOfAddress(machine_.GetRegister(korvel::RegPS)) == line)
    listingView_->ShowLine(line, ListingView::Look::CurrentAtBreakpoint);
  else
    listingView_->ShowLine(line, ListingView::Look::Breakpoint);
}

void SimulatorWindow::ClearBreakpointLine(int line) {
  if (LineOfAddress(machine_.GetRegister(korvel::RegPS)) == line)
    HighlightCurrentLine();
  else
    listingView_->ShowLine(line, ListingView::Look::Plain);
}

}  // namespace korvel
