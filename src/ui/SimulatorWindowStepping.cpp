// The simulator's commands for following a program closely: step back, step
// over, step out, the run speed (animated runs and the live view of a
// full-speed run) and the notes in the status bar.
#include <QAction>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <optional>

#include "execution/CoalescedNotifier.h"
#include "execution/StepPacer.h"
#include "ui/ListingView.h"
#include "ui/MemoryPane.h"
#include "ui/RegisterPane.h"
#include "ui/RunSpeedBox.h"
#include "ui/SimulatorWindow.h"
#include "ui/SymbolsPanel.h"

namespace korvel {

namespace {
// The live view of a full-speed run refreshes about ten times a second.
constexpr int kLiveViewIntervalMs = 100;
// How long a note stays in the status bar.
constexpr int kStatusNoteMs = 8000;
}  // namespace

void SimulatorWindow::BuildSteppingControls() {
  // Every instruction the window executes can be undone.
  machine_.RecordHistory(true);

  connect(stepBackAction_, &QAction::triggered, this, &SimulatorWindow::onStepBack);
  connect(stepOverAction_, &QAction::triggered, this, &SimulatorWindow::onStepOver);
  connect(stepOutAction_, &QAction::triggered, this, &SimulatorWindow::onStepOut);
  toolBar_->addSeparator();
  speedBox_ = new RunSpeedBox(toolBar_);
  toolBar_->addWidget(speedBox_);

  liveViewTimer_ = new QTimer(this);
  liveViewTimer_->setInterval(kLiveViewIntervalMs);
  connect(liveViewTimer_, &QTimer::timeout, this, &SimulatorWindow::onLiveViewTick);
  // The run keeps its registers to itself; asked, it writes them out
  // between two instructions. They are taken there and then: by the time
  // the views look, the end of a batch of the history may have written the
  // register file again, at a count of instructions that can show a loop
  // always at the same point.
  machine_.SetPeekHandler([this] {
    RegisterPane::RegisterValues values{};
    for (int id = 0; id < kRegisterCount; ++id) values[id] = machine_.GetRegister(static_cast<RegisterId>(id));
    PostToThreadOf(this, [this, values] { ShowLiveView(values); });
  });

  // Typing into a grid changes the machine in a way no instruction did.
  for (MemoryPane* pane : {memoryPane_, stackPane_})
    connect(pane, &MemoryPane::machineEdited, this,
            [this](std::uint16_t address) { onEditedByHand(ValueLocation::Memory(address)); });
  connect(registerPane_, &RegisterPane::registerWritten, this, &SimulatorWindow::onEditedByHand);

  // The status bar keeps its room while it has no note: a note that came and
  // went would move the grids under a user's second click.
  statusBar()->show();
}

void SimulatorWindow::RetranslateStepping() {
  if (speedBox_) speedBox_->Retranslate();
}

void SimulatorWindow::ShowStatus(const QString& message) {
  statusBar()->showMessage(message, kStatusNoteMs);
}

void SimulatorWindow::onEditedByHand(ValueLocation location) {
  const bool hadHistory = machine_.HistoryDepth() > 0;
  // What the history knows of the values' origins is kept before it goes.
  origins_.Fold(machine_);
  origins_.Mark(location, OriginKind::Typed);
  machine_.ClearHistory();
  if (hadHistory) ShowStatus(tr("Changed by hand: Step back cannot go back past this point."));
}

// ---------------------------------------------------------------------------
// Step back, step over, step out
// ---------------------------------------------------------------------------

void SimulatorWindow::onStepBack() {
  if (running_) return;
  ClearCurrentLine();
  if (!machine_.StepBack()) {
    ShowStatus(tr("There is no earlier instruction to go back to."));
    HighlightCurrentLine();
    return;
  }
  ShowStopAfterRun();
}

void SimulatorWindow::onStepOver() { StartStepping(&StepOver); }

void SimulatorWindow::onStepOut() { StartStepping(&StepOut); }

// Step over and step out may run long (a delay loop, an endless one), so they
// run on the execution thread, where Stop reaches them, and end as a run does.
void SimulatorWindow::StartStepping(SteppingRun run) {
  if (running_) return;
  ClearCurrentLine();
  EnableMachineControls(false);
  StartThread(new ExecutionThread(
      [this, run](const std::atomic<bool>& stop) { return run(machine_, breakpoints_, stop); }, machine_));
}

// ---------------------------------------------------------------------------
// Run speed
// ---------------------------------------------------------------------------

void SimulatorWindow::StartRunAtChosenSpeed(const Breakpoint* target) {
  if (speedBox_->IsAnimated()) {
    StartAnimatedRun(target);
    return;
  }
  StartRun(target);
  if (running_ && speedBox_->Speed() == RunSpeedBox::kFullSpeedLive) liveViewTimer_->start();
}

// One instruction at a time: the thread executes it, the window shows it,
// and the pacer holds the thread until the instruction's time is over.
void SimulatorWindow::StartAnimatedRun(const Breakpoint* target) {
  auto pacer = std::make_shared<StepPacer>(speedBox_->Speed());
  const std::optional<Breakpoint> until = target ? std::optional<Breakpoint>(*target) : std::nullopt;
  auto* thread = new ExecutionThread([this, pacer, until](const std::atomic<bool>& stop) {
    RunResult total;
    for (;;) {
      pacer->StartSlot();
      const RunResult one = RunMachine(machine_, breakpoints_, until ? &*until : nullptr, stop, 1);
      ContinueRun(total, one);
      if (one.reason != StopReason::Limit) return total;
      QMetaObject::invokeMethod(
          this,
          [this, pacer] {
            ShowAnimatedStep();
            pacer->Shown();
          },
          Qt::QueuedConnection);
      pacer->WaitForNextSlot(stop);
    }
  }, machine_);
  pacer_ = pacer;
  StartThread(thread);
}

void SimulatorWindow::ShowAnimatedStep() {
  if (!running_) return;
  MoveRunMark();
  ShowStopAfterRun();  // with the marks of what this instruction changed
}

void SimulatorWindow::onLiveViewTick() {
  if (running_) machine_.RequestPeek();
}

void SimulatorWindow::ShowLiveView(const std::array<std::uint16_t, kRegisterCount>& registers) {
  if (!running_) return;
  memoryPane_->Refresh();
  stackPane_->Refresh();
  registerPane_->Show(registers);
  symbolsPanel_->Refresh();
  MoveRunMark(registers[RegPS]);
}

void SimulatorWindow::EndRunViews() {
  liveViewTimer_->stop();
  pacer_.reset();
  if (runMarkLine_ >= 0) RestoreLineLook(runMarkLine_);
  runMarkLine_ = -1;
}

void SimulatorWindow::MoveRunMark() { MoveRunMark(machine_.GetRegister(RegPS)); }

void SimulatorWindow::MoveRunMark(std::uint16_t ps) {
  const int line = LineOfAddress(ps);
  if (line == runMarkLine_) return;
  if (runMarkLine_ >= 0) RestoreLineLook(runMarkLine_);
  runMarkLine_ = line;
  if (line >= 0) listingView_->ShowLine(line, CurrentLook(line));
}

}  // namespace korvel
