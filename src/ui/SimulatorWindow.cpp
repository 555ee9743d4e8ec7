#include "ui/SimulatorWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "assembler/SourceText.h"
#include "execution/AssembledProgram.h"
#include "execution/RandomStart.h"
#include "execution/StepPacer.h"
#include "ui/CellGrid.h"
#include "ui/ErrorBox.h"
#include "ui/ListingView.h"
#include "ui/MemoryPane.h"
#include "ui/PiaPanel.h"
#include "ui/Printing.h"
#include "ui/RegisterPane.h"
#include "ui/Resources.h"
#include "ui/RunSpeedBox.h"
#include "ui/ScreenFit.h"
#include "ui/StackArrowColumn.h"
#include "ui/SvgPixmap.h"
#include "ui/SymbolsPanel.h"
#include "ui/TestResultsDialog.h"
#include "ui/ViewMenu.h"

using korvel::Breakpoint;
using korvel::Operand;

namespace korvel {

namespace {

enum EditCommand { kCopy, kPaste, kSelectAll };

QWidget* Panel(QWidget* parent) {
  auto* panel = new QWidget(parent);
  panel->setContentsMargins(0, 0, 0, 0);
  return panel;
}

QVBoxLayout* Column(QWidget* parent) {
  auto* layout = new QVBoxLayout(parent);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

SimulatorWindow::SimulatorWindow(QWidget* parent)
    : QMainWindow(parent),
      ledNotifier_(this, [this] { UpdateLeds(); }, kRunViewIntervalMs),
      stackNotifier_(this, [this] { FollowStackView(); }, kRunViewIntervalMs) {
  InitResources();
  setObjectName(QStringLiteral("simulatorWindow"));
  // The machine raises both notifications on the thread that executes; the
  // notifiers hand them to this window's thread, coalesced.
  machine_.SetPortBChanged([this] { ledNotifier_.Notify(); }, ledNotifier_.PendingFlag());
  machine_.stackView.onChange = [this] { stackNotifier_.Notify(); };

  BuildActions();
  BuildControls();
  BuildViewAids();
  BuildSteppingControls();
  BuildAccessAids();
  Retranslate();

  // A run still going when the application quits ends with it.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
    if (thread_) {
      thread_->RequestStop();
      thread_->wait();
    }
  });

  // At least 531 x 571, more if the grids need it with this system's fonts,
  // but never more than the screen holds.
  FitMinimumSize();
  resize(FittingSize(this, QSize(739, 577 + menuBar()->sizeHint().height())));
  move(208, 1);
  setWindowState(Qt::WindowMaximized);
  viewMenu_->FollowZoom();
  created_ = true;
}

SimulatorWindow::~SimulatorWindow() {
  // Never leave a thread running on a machine that is about to go away.
  if (thread_) {
    ExecutionThread* running = thread_;
    thread_ = nullptr;
    running->RequestStop();
    running->wait();
    delete running;
  }
  machine_.SetPortBChanged({});
  machine_.stackView.onChange = nullptr;
  machine_.SetPeekHandler({});
  // The panel's width is kept while this is still a whole main window.
  if (symbolsDock_->isVisible()) symbolsPanel_->KeepDockWidth();
}

void SimulatorWindow::BuildActions() {
  CreateActions<SimulatorWindow>(this, Actions());
  stopAction_->setEnabled(false);
  // Nothing to copy or paste until a control of the window has the focus.
  copyAction_->setEnabled(false);
  pasteAction_->setEnabled(false);

  connect(stepAction_, &QAction::triggered, this, &SimulatorWindow::onStep);
  connect(runAction_, &QAction::triggered, this, &SimulatorWindow::onRun);
  connect(runToCursorAction_, &QAction::triggered, this, &SimulatorWindow::onRunToCursor);
  connect(stopAction_, &QAction::triggered, this, &SimulatorWindow::onStop);
  connect(breakpointAction_, &QAction::triggered, this, &SimulatorWindow::onToggleBreakpoint);
  connect(checkWithTestsAction_, &QAction::triggered, this, &SimulatorWindow::onCheckWithTests);
  connect(firstStateAction_, &QAction::triggered, this, &SimulatorWindow::onFirstState);
  connect(restartAction_, &QAction::triggered, this, &SimulatorWindow::onRestartProgram);
  connect(randomStartAction_, &QAction::triggered, this, &SimulatorWindow::onRandomStart);
  connect(returnToEditorAction_, &QAction::triggered, this, &SimulatorWindow::onReturnToEditor);
  connect(exitAction_, &QAction::triggered, this, &SimulatorWindow::onExit);
  connect(printAction_, &QAction::triggered, this, &SimulatorWindow::onPrint);
  connect(aboutAction_, &QAction::triggered, this, &SimulatorWindow::aboutRequested);
  connect(instructionSetAction_, &QAction::triggered, this, &SimulatorWindow::instructionSetRequested);
  connect(copyAction_, &QAction::triggered, this, [this] { ApplyToFocusWidget(kCopy); });
  connect(pasteAction_, &QAction::triggered, this, [this] { ApplyToFocusWidget(kPaste); });
  connect(selectAllAction_, &QAction::triggered, this, [this] { ApplyToFocusWidget(kSelectAll); });
  connect(goToOriginAction_, &QAction::triggered, this, &SimulatorWindow::onGoToOrigin);

  fileMenu_ = menuBar()->addMenu(QString());
  fileMenu_->setObjectName(QStringLiteral("fileMenu"));
  AddActions(fileMenu_, {returnToEditorAction_, printAction_, nullptr, exitAction_});
  textMenu_ = menuBar()->addMenu(QString());
  textMenu_->setObjectName(QStringLiteral("textMenu"));
  AddActions(textMenu_, {copyAction_, pasteAction_, nullptr, selectAllAction_});
  simulationMenu_ = menuBar()->addMenu(QString());
  simulationMenu_->setObjectName(QStringLiteral("simulationMenu"));
  AddActions(simulationMenu_, {firstStateAction_, restartAction_, randomStartAction_, nullptr, stepAction_, stepBackAction_,
                               stepOverAction_, stepOutAction_, runAction_, runToCursorAction_, stopAction_, nullptr,
                               breakpointAction_, nullptr, goToOriginAction_, nullptr, checkWithTestsAction_});
  menuBar()->addAction(aboutAction_);
  menuBar()->addAction(instructionSetAction_);
}

void SimulatorWindow::BuildControls() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* mainLayout = new QHBoxLayout(central);
  mainLayout->setContentsMargins(0, 0, 0, 0);
  mainLayout->setSpacing(0);

  // Left area: tool bar, listing with the PIA panel, stack-pointer arrows,
  // register pane.
  QWidget* leftArea = Panel(central);
  QVBoxLayout* leftLayout = Column(leftArea);
  toolBar_ = new QToolBar(leftArea);
  toolBar_->setObjectName(QStringLiteral("toolBar"));
  toolBar_->setIconSize(QSize(16, 16));
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  AddActions(toolBar_, {returnToEditorAction_, firstStateAction_, restartAction_, nullptr, breakpointAction_, nullptr,
                        stepAction_, stepBackAction_, stepOverAction_, stepOutAction_, runAction_, runToCursorAction_,
                        stopAction_});
  leftLayout->addWidget(toolBar_);

  // The listing with the PIA panel above the register pane, and beside
  // both the column of stack-pointer arrows (so an arrow is never cut off
  // when the stack rows stand lower than the listing's bottom).
  auto* middle = new QHBoxLayout();
  middle->setContentsMargins(0, 0, 0, 0);
  middle->setSpacing(0);
  leftLayout->addLayout(middle, 1);
  auto* listingAndRegisters = new QVBoxLayout();
  listingAndRegisters->setContentsMargins(0, 0, 0, 0);
  listingAndRegisters->setSpacing(0);
  middle->addLayout(listingAndRegisters, 1);

  QWidget* listingArea = Panel(leftArea);
  QVBoxLayout* listingLayout = Column(listingArea);
  listingView_ = new ListingView(listingArea);
  listingLayout->addWidget(listingView_, 1);
  piaPanel_ = new PiaPanel(listingArea);
  listingLayout->addWidget(piaPanel_);
  listingAndRegisters->addWidget(listingArea, 1);

  stackArrowColumn_ = new StackArrowColumn(leftArea);
  middle->addWidget(stackArrowColumn_);

  registerPane_ = new RegisterPane(machine_, [this] { return running_; }, leftArea);
  listingAndRegisters->addWidget(registerPane_);
  mainLayout->addWidget(leftArea, 1);

  // Right column: memory pane, stack pane, "Go to YG". On a screen lower
  // than the column it scrolls, and the listing beside it shrinks.
  memoryScroll_ = new QScrollArea(central);
  memoryScroll_->setObjectName(QStringLiteral("memoryColumnScroll"));
  memoryScroll_->setFrameShape(QFrame::NoFrame);
  memoryScroll_->setFocusPolicy(Qt::NoFocus);
  memoryScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memoryScroll_->setWidgetResizable(true);
  memoryColumn_ = Panel(memoryScroll_);
  QVBoxLayout* rightLayout = Column(memoryColumn_);
  memoryPane_ = new MemoryPane(MemoryPane::Kind::Memory, machine_, [this] { return running_; }, memoryColumn_);
  stackPane_ = new MemoryPane(MemoryPane::Kind::Stack, machine_, [this] { return running_; }, memoryColumn_);
  stackArrowColumn_->Follow(stackPane_);
  rightLayout->addWidget(memoryPane_);
  rightLayout->addWidget(stackPane_);
  auto* buttonRow = new QHBoxLayout();
  buttonRow->setContentsMargins(3, 6, 0, 0);
  goToYgButton_ = new QPushButton(memoryColumn_);
  goToYgButton_->setObjectName(QStringLiteral("goToYgButton"));
  buttonRow->addWidget(goToYgButton_);
  buttonRow->addStretch(1);
  rightLayout->addLayout(buttonRow);
  rightLayout->addStretch(1);
  memoryScroll_->setWidget(memoryColumn_);
  memoryColumn_->setAutoFillBackground(false);  // the window's face, as beside it
  mainLayout->addWidget(memoryScroll_);
  // The column's scroll bar takes room of its own, never the grids'.
  connect(memoryScroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, &SimulatorWindow::FitMemoryScroll);
  // Scrolling moves the stack rows: their arrows follow.
  memoryColumn_->installEventFilter(stackArrowColumn_);

  for (MemoryPane* pane : {memoryPane_, stackPane_})
    connect(pane, &MemoryPane::byteWritten, this,
            [this, pane](std::uint16_t address) { onByteWritten(pane, address); });
  connect(stackPane_, &MemoryPane::rowsChanged, this, &SimulatorWindow::ShowStackArrow);
  connect(goToYgButton_, &QPushButton::clicked, this, &SimulatorWindow::onGoToYg);
  connect(registerPane_, &RegisterPane::programCounterAboutToChange, this, &SimulatorWindow::ClearCurrentLine);
  connect(registerPane_, &RegisterPane::programCounterChanged, this, &SimulatorWindow::HighlightCurrentLine);
  connect(registerPane_, &RegisterPane::stackPointerChanged, this, &SimulatorWindow::onGoToYg);
  connect(piaPanel_, &PiaPanel::switchToggled, this, &SimulatorWindow::onSwitchToggled);


  // Copy and Paste are enabled exactly when they can act on the control
  // with the keyboard focus: the listing or a cell's editor.
  connect(qApp, &QApplication::focusChanged, this, &SimulatorWindow::UpdateTextActions);
  connect(listingView_, &QPlainTextEdit::copyAvailable, this, &SimulatorWindow::UpdateTextActions);
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &SimulatorWindow::UpdateTextActions);
  for (CellGrid* grid :
       {memoryPane_->Grid(), stackPane_->Grid(), registerPane_->RegisterGrid(), registerPane_->FlagGrid()})
    connect(grid, &CellGrid::editorOpened, this, [this](QLineEdit* editor) {
      connect(editor, &QLineEdit::selectionChanged, this, &SimulatorWindow::UpdateTextActions);
      UpdateTextActions();
    });
}

void SimulatorWindow::Retranslate() {
  setWindowTitle(tr("Korvel Simulation"));
  goToYgButton_->setText(tr("Go to YG"));
  fileMenu_->setTitle(tr("&File"));
  textMenu_->setTitle(tr("&Text"));
  simulationMenu_->setTitle(tr("&Simulation"));
  RetranslateActions<SimulatorWindow>(this, Actions());
  RetranslateStepping();
  if (announcer_) RetranslateAccess();

  // "ASCII" is the character set's name in every language.
  const QStringList memoryHeadings{tr("Adress"), tr("Content"), QStringLiteral("ASCII")};
  memoryPane_->Retranslate(tr("  Memory:"), memoryHeadings);
  stackPane_->Retranslate(tr("  Stack:"), memoryHeadings);
  registerPane_->Retranslate();
  // Switches and LEDs are named by bit and port, as the panel labels them.
  piaPanel_->SetToolTips(tr("bit %1 of port A, $8080"), tr("bit %1 of port B, $8083"));
  FitPanesToFonts();
}

// ---------------------------------------------------------------------------
// Assembling, showing and closing
// ---------------------------------------------------------------------------

std::vector<korvel::ParserError> SimulatorWindow::Assemble(const std::vector<std::string>& sourceLines) {
  if (running_) return {korvel::ParserError("A program is running.", 0)};
  korvel::Parser parser;
  std::vector<korvel::ParserError> errors = parser.FirstPass(sourceLines);
  if (!errors.empty()) return errors;
  listingView_->Clear();
  errors = parser.SecondPass(listingLines_, addressToLine_, lineToAddress_, machine_);
  machine_.ClearHistory();
  loadedBytes_ = errors.empty() ? LoadedBytes(sourceLines) : std::vector<bool>{};
  origins_.StartProgram(loadedBytes_);
  assembledSource_ = errors.empty() ? sourceLines : std::vector<std::string>{};
  symbolsPanel_->SetLabels(errors.empty() ? LabelsOf(parser) : std::vector<ProgramLabel>{});
  // A new program: nothing has changed yet.
  changeTracker_.Reset(machine_);
  for (MemoryPane* pane : {memoryPane_, stackPane_}) pane->ShowChanges();
  registerPane_->ShowChanges();
  return errors;
}

void SimulatorWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Spontaneous show events come from the window system (a restore from the
  // task bar), not from showing the window after an assembly.
  if (!event->spontaneous()) ShowAssembledProgram();
}

void SimulatorWindow::ShowAssembledProgram() {
  const std::uint16_t ps = machine_.GetRegister(korvel::RegPS);
  memoryPane_->SetPosition(ps);
  startAddress_ = Operand(ps);
  const std::uint16_t yg = machine_.GetRegister(korvel::RegYG);
  stackPane_->SetPosition(static_cast<std::uint16_t>(0 - yg));
  RefreshViews(true, true);
  breakpoints_.clear();

  QStringList lines;
  lines.reserve(static_cast<qsizetype>(listingLines_.size()));
  for (const std::string& line : listingLines_) lines << QString::fromStdString(korvel::Cp1254ToUtf8(line));
  listingView_->SetLines(lines);

  HighlightCurrentLine();
  listingView_->setFocus();
  UpdateTextActions();
  ResetAnnouncements();
}

void SimulatorWindow::closeEvent(QCloseEvent* event) {
  StopAndReturnToEditor();
  event->accept();
}

void SimulatorWindow::StopAndReturnToEditor() {
  if (thread_) {
    thread_->RequestStop();
    HandleThreadEnd(thread_);
  }
  running_ = false;
  ClearCurrentLine();
  emit editorRequested();
}

void SimulatorWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange && created_) {
    Retranslate();
    // Measured again once every part has its new texts.
    RefitSoon();
  }
  QMainWindow::changeEvent(event);
}

// ---------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------

void SimulatorWindow::EnableMachineControls(bool enabled) {
  for (QWidget* control : std::initializer_list<QWidget*>{
           memoryPane_->Grid(), stackPane_->Grid(), registerPane_->RegisterGrid(), registerPane_->FlagGrid(),
           memoryPane_->ScrollBar(), stackPane_->ScrollBar()})
    control->setEnabled(enabled);
  for (QAction* action : {firstStateAction_, restartAction_, randomStartAction_, stepAction_, runAction_,
                          runToCursorAction_, breakpointAction_, checkWithTestsAction_, stepBackAction_,
                          stepOverAction_, stepOutAction_, goToOriginAction_})
    action->setEnabled(enabled);
  speedBox_->setEnabled(enabled);
  stopAction_->setEnabled(!enabled);
}

void SimulatorWindow::onStep() {
  if (running_) return;
  ClearCurrentLine();
  EnableMachineControls(false);
  try {
    machine_.ExecuteInstruction();  // an INT is executed like any other instruction
  } catch (const std::exception& error) {
    ShowErrorBox(this, QString::fromStdString(error.what()));
  }
  EnableMachineControls(true);
  ShowStop();
}

void SimulatorWindow::onRun() {
  if (running_) return;
  ClearCurrentLine();
  EnableMachineControls(false);
  StartRunAtChosenSpeed(nullptr);
}

// Runs until PS reaches the instruction on the caret's listing line.
void SimulatorWindow::onRunToCursor() {
  if (running_) return;
  ClearCurrentLine();
  EnableMachineControls(false);
  const auto found = lineToAddress_.find(listingView_->CaretLine());
  if (found != lineToAddress_.end()) {
    const Breakpoint target{Operand(found->second)};
    StartRunAtChosenSpeed(&target);
  } else {
    StartRunAtChosenSpeed(nullptr);  // a line without code runs like Run
  }
}

void SimulatorWindow::StartRun(const Breakpoint* target) {
  if (running_) return;
  StartThread(target ? new ExecutionThread(*target, breakpoints_, machine_)
                     : new ExecutionThread(machine_, breakpoints_));
}

bool SimulatorWindow::StartThread(ExecutionThread* started) {
  if (running_) {
    delete started;
    return false;
  }
  running_ = true;
  thread_ = started;
  started->SetOnRunEnded(this, [this, started] {
    if (thread_ == started) HandleThreadEnd(started);
  });
  started->start(QThread::NormalPriority);
  return true;
}

void SimulatorWindow::HandleThreadEnd(ExecutionThread* ended) {
  if (thread_ != ended || !ended) return;
  thread_ = nullptr;
  ended->wait();
  const korvel::RunResult result = ended->Result();
  ended->deleteLater();
  // The message box comes first; the views are refreshed once it is closed.
  if (result.reason == korvel::StopReason::Error) ShowErrorBox(this, QString::fromStdString(result.errorMessage));
  ThreadFinished();
}

void SimulatorWindow::ThreadFinished() {
  running_ = false;
  EndRunViews();
  EnableMachineControls(true);
  ShowStopAfterRun();
}

void SimulatorWindow::onStop() {
  if (!thread_) return;
  thread_->RequestStop();
  if (pacer_) pacer_->Wake();
}

void SimulatorWindow::onToggleBreakpoint() {
  if (running_) return;
  const int line = listingView_->CaretLine();
  const auto found = lineToAddress_.find(line);
  if (found == lineToAddress_.end()) return;
  const Breakpoint breakpoint{Operand(found->second)};
  const auto existing = std::find(breakpoints_.begin(), breakpoints_.end(), breakpoint);
  if (existing != breakpoints_.end()) {
    breakpoints_.erase(existing);
    ClearBreakpointLine(line);
  } else {
    breakpoints_.push_back(breakpoint);
    MarkBreakpointLine(line, false);
  }
  listingView_->UpdateDescription();
}

void SimulatorWindow::onCheckWithTests() { TestResultsDialog::CheckWithTests(this); }

void SimulatorWindow::onFirstState() {
  if (running_) return;
  ClearCurrentLine();
  origins_.Fold(machine_);
  machine_.SetRegister(startAddress_.value, korvel::RegPS);
  origins_.Mark(ValueLocation::Register(korvel::RegPS), OriginKind::Loaded);
  machine_.ClearHistory();
  ShowStop();
}

// The machine as the grader starts it (RAM, vector RAM and registers zero, a
// fresh PIA) with the program loaded again, so a program that pushes, writes
// memory or lights LEDs starts over exactly as "Check with tests" runs it.
// The switches stay where the user put them; the breakpoints stay too.
void SimulatorWindow::onRestartProgram() { RestartProgram(std::nullopt); }

// Asks for a seed (a test report names the seed of a failed randomized run)
// and restarts the program from that random state.
void SimulatorWindow::onRandomStart() {
  if (running_ || assembledSource_.empty()) return;
  QInputDialog dialog(this);
  dialog.setObjectName(QStringLiteral("randomStartDialog"));
  dialog.setWindowTitle(tr("Random start"));
  dialog.setLabelText(tr("Start the program from the random state of this seed\n"
                         "(a test report names the seed of a failed run):"));
  dialog.setTextValue(QString::number(RandomStart::SeedFromClock() & 0xFFFFFFFFULL));
  if (dialog.exec() != QDialog::Accepted) return;
  const QString text = dialog.textValue().trimmed();
  bool ok = false;
  const qulonglong seed = text.toULongLong(&ok, 10);
  if (!ok || text.isEmpty() || !text.front().isDigit()) {
    ShowErrorBox(this, tr("'%1' is not a seed: write a whole number from 0 to 18446744073709551615.").arg(text));
    return;
  }
  RestartProgram(static_cast<std::uint64_t>(seed));
}

void SimulatorWindow::RestartProgram(std::optional<std::uint64_t> randomSeed) {
  if (running_ || assembledSource_.empty()) return;
  const AssembledProgram program(assembledSource_);
  if (!program.Assembled()) return;
  ClearCurrentLine();
  // Either way the history starts again here.
  if (randomSeed)
    program.LoadInto(machine_, *randomSeed);
  else
    program.LoadInto(machine_);
  origins_.StartProgram(loadedBytes_);
  machine_.SetPortAInput(piaPanel_->SwitchPins());
  startAddress_ = Operand(machine_.GetRegister(korvel::RegPS));
  // Nothing was typed into the fresh machine, and nothing has changed yet.
  memoryPane_->RestoreEditedCell();
  stackPane_->RestoreEditedCell();
  registerPane_->RestoreEditedRegister();
  registerPane_->RestoreEditedFlag();
  changeTracker_.Reset(machine_);
  statusBar()->clearMessage();  // a note about the machine that is gone
  machine_.memoryViewChanged = true;
  machine_.stackViewChanged = true;
  ShowStopAfterRun();
}

void SimulatorWindow::onReturnToEditor() { close(); }

void SimulatorWindow::onExit() {
  if (thread_) {
    thread_->RequestStop();
    thread_->wait();
  }
  emit exitRequested();
}

void SimulatorWindow::onPrint() {
  const QStringList lines = listingView_->toPlainText().split(QLatin1Char('\n'));
  PrintLinesWithDialog(this, listingView_->document()->isEmpty() ? QStringList() : lines, windowTitle(),
                       pageStarts_);
}

void SimulatorWindow::UpdateTextActions() {
  QWidget* focus = QApplication::focusWidget();
  // Focus in another window (or in a menu) leaves the state this window's
  // own focus gave.
  if (!focus || focus->window() != this) return;
  bool selection = false;
  bool editable = false;
  if (auto* line = qobject_cast<QLineEdit*>(focus)) {
    selection = line->hasSelectedText();
    editable = !line->isReadOnly();
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(focus)) {
    selection = text->textCursor().hasSelection();
    editable = !text->isReadOnly();
  } else if (auto* grid = qobject_cast<CellGrid*>(focus)) {
    selection = !grid->selectedRanges().isEmpty();
  }
  const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
  const bool clipboardText = clipboard && clipboard->hasText() && !clipboard->text().isEmpty();
  copyAction_->setEnabled(selection);
  pasteAction_->setEnabled(editable && clipboardText);
}

void SimulatorWindow::ApplyToFocusWidget(int command) {
  QWidget* focus = QApplication::focusWidget();
  if (auto* line = qobject_cast<QLineEdit*>(focus)) {
    if (command == kCopy) line->copy();
    if (command == kPaste) line->paste();
    if (command == kSelectAll) line->selectAll();
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(focus)) {
    if (command == kCopy) text->copy();
    if (command == kPaste) text->paste();  // the listing is read-only: nothing happens
    if (command == kSelectAll) text->selectAll();
  } else if (auto* grid = qobject_cast<CellGrid*>(focus)) {
    if (command == kCopy) grid->CopySelection();
  }
}

}  // namespace korvel
