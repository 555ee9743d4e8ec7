#include "ui/Resources.h"
#include "ui/SimulatorWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "assembler/SourceText.h"
#include "ui/CellText.h"
#include "ui/ErrorBox.h"
#include "ui/PiaPanel.h"
#include "ui/Printing.h"
#include "ui/CellGrid.h"
#include "ui/TestResultsDialog.h"


using OrnekKVL::Breakpoint;
using OrnekKVL::MachineError;
using OrnekKVL::Operand;
using OrnekKVL::RegisterId;
using korvel::CellGrid;

namespace {

constexpr int kMemoryRows = 16;
constexpr int kStackRows = 8;
constexpr int kScrollMinimum = -1;
constexpr int kScrollMaximum = 65536;

struct RegisterColumn {
  RegisterId id;
  int digits;
  const char* heading;
};
// Column order of the register grid.
constexpr RegisterColumn kRegisterColumns[8] = {
    {OrnekKVL::RegA, 2, QT_TRANSLATE_NOOP("korvel::SimulatorWindow", "A")},
    {OrnekKVL::RegB, 2, QT_TRANSLATE_NOOP("korvel::SimulatorWindow", "B")},
    {OrnekKVL::RegC, 2, QT_TRANSLATE_NOOP("korvel::SimulatorWindow", "C")},
    {OrnekKVL::RegD, 2, QT_TRANSLATE_NOOP("korvel::SimulatorWindow", "D")},
    {OrnekKVL::RegSK, 4, QT_TRANSLATE_NOOP("korvel::SimulatorWindow", "SK")},
    {OrnekKVL::RegYG, 4, QT_TRANSLATE_NOOP("korvel::SimulatorWindow", "YG")},
    {OrnekKVL::RegPS, 4, QT_TRANSLATE_NOOP("korvel::SimulatorWindow", "PS")},
    {OrnekKVL::RegDK, 2, QT_TRANSLATE_NOOP("korvel::SimulatorWindow", "DK")},
};
constexpr int kYgColumn = 5;
constexpr int kPsColumn = 6;
constexpr int kDkColumn = 7;

struct FlagColumn {
  std::uint8_t mask;
  const char* heading;
};
constexpr FlagColumn kFlagColumns[6] = {
    {0x20, QT_TRANSLATE_NOOP("korvel::SimulatorWindow", "K")}, {0x10, QT_TRANSLATE_NOOP("korvel::SimulatorWindow", "T")},
    {0x08, QT_TRANSLATE_NOOP("korvel::SimulatorWindow", "S")}, {0x04, QT_TRANSLATE_NOOP("korvel::SimulatorWindow", "N")},
    {0x02, QT_TRANSLATE_NOOP("korvel::SimulatorWindow", "Y")}, {0x01, QT_TRANSLATE_NOOP("korvel::SimulatorWindow", "E")},
};

enum EditCommand { kCopy, kPaste, kSelectAll };

QFont GridFont() {
  QFont font(QStringLiteral("Microsoft Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(12);
  return font;
}


QWidget* Panel(QWidget* parent) {
  auto* panel = new QWidget(parent);
  panel->setContentsMargins(0, 0, 0, 0);
  return panel;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

namespace korvel {

SimulatorWindow::SimulatorWindow(QWidget* parent)
    : QMainWindow(parent),
      ledNotifier_(this, [this] { UpdateLeds(); }, korvel::kRunViewIntervalMs),
      stackNotifier_(this, [this] { FollowStackView(); }, korvel::kRunViewIntervalMs) {
  InitResources();
  setObjectName(QStringLiteral("simulatorWindow"));
  // The machine raises both notifications on the thread that executes; the
  // notifiers hand them to this window's thread, coalesced.
  machine.SetPortBChanged([this] { ledNotifier_.Notify(); });
  machine.stackView.onChange = [this] { stackNotifier_.Notify(); };

  BuildActions();
  BuildControls();
  Retranslate();
  CreatePiaControls();

  // A run still going when the application quits ends with it.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
    if (thread) {
      thread->RequestStop();
      thread->wait();
    }
  });

  // At least 531 x 571, more if the grids need it with this system's fonts.
  centralWidget()->layout()->activate();
  setMinimumSize(QSize(531, 571).expandedTo(minimumSizeHint()));
  resize(739, 577 + menuBar()->sizeHint().height());
  move(208, 1);
  setWindowState(Qt::WindowMaximized);
  created_ = true;
}

SimulatorWindow::~SimulatorWindow() {
  // Never leave a thread running on a machine that is about to go away.
  if (thread) {
    korvel::ExecutionThread* running = thread;
    thread = nullptr;
    running->RequestStop();
    running->wait();
    delete running;
  }
  machine.SetPortBChanged({});
  machine.stackView.onChange = nullptr;
}

void SimulatorWindow::BuildActions() {
  auto make = [this](const char* objectName, const char* icon, const QKeySequence& shortcut) {
    auto* action = new QAction(this);
    action->setObjectName(QLatin1String(objectName));
    if (icon) {
      QIcon picture;
      for (qreal ratio : {1.0, 2.0})
        picture.addPixmap(korvel::SvgPixmap(QStringLiteral(":/simulator/tool_%1.svg").arg(QLatin1String(icon)),
                                            QSize(16, 16), ratio));
      action->setIcon(picture);
    }
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    return action;
  };
  // Picture numbers of the image list: 0 return to editor, 1 first state,
  // 2 run, 3 run until cursor, 4 stop, 5 single step, 6 breakpoint, 7 print.
  stepAction = make("stepAction", "step", QKeySequence(Qt::Key_F7));
  runAction = make("runAction", "run", QKeySequence(Qt::Key_F9));
  runToCursorAction = make("runToCursorAction", "runcursor", QKeySequence(Qt::Key_F10));
  stopAction = make("stopAction", "stop", QKeySequence(Qt::CTRL | Qt::Key_F2));
  breakpointAction = make("breakpointAction", "breakpoint", QKeySequence(Qt::Key_F5));
  checkWithTestsAction = make("checkWithTestsAction", nullptr, QKeySequence());
  firstStateAction = make("firstStateAction", "first", QKeySequence(Qt::CTRL | Qt::Key_R));
  returnToEditorAction = make("returnToEditorAction", "editor", QKeySequence());
  exitAction = make("exitAction", nullptr, QKeySequence(Qt::CTRL | Qt::Key_Q));
  printAction = make("printAction", "print", QKeySequence(Qt::CTRL | Qt::Key_P));
  aboutAction = make("aboutAction", nullptr, QKeySequence());
  instructionSetAction = make("instructionSetAction", nullptr, QKeySequence());
  copyAction = make("copyAction", nullptr, QKeySequence(Qt::CTRL | Qt::Key_C));
  pasteAction = make("pasteAction", nullptr, QKeySequence(Qt::CTRL | Qt::Key_V));
  selectAllAction = make("selectAllAction", nullptr, QKeySequence(Qt::CTRL | Qt::Key_A));
  stopAction->setEnabled(false);
  // Nothing to copy or paste until a control of the window has the focus.
  copyAction->setEnabled(false);
  pasteAction->setEnabled(false);

  connect(stepAction, &QAction::triggered, this, &SimulatorWindow::onStep);
  connect(runAction, &QAction::triggered, this, &SimulatorWindow::onRun);
  connect(runToCursorAction, &QAction::triggered, this,
          &SimulatorWindow::onRunToCursor);
  connect(stopAction, &QAction::triggered, this, &SimulatorWindow::onStop);
  connect(breakpointAction, &QAction::triggered, this, &SimulatorWindow::onToggleBreakpoint);
  connect(checkWithTestsAction, &QAction::triggered, this, &SimulatorWindow::onCheckWithTests);
  connect(firstStateAction, &QAction::triggered, this, &SimulatorWindow::onFirstState);
  connect(returnToEditorAction, &QAction::triggered, this, &SimulatorWindow::onReturnToEditor);
  connect(exitAction, &QAction::triggered, this, &SimulatorWindow::onExit);
  connect(printAction, &QAction::triggered, this, &SimulatorWindow::onPrint);
  connect(aboutAction, &QAction::triggered, this, &SimulatorWindow::onAbout);
  connect(instructionSetAction, &QAction::triggered, this, &SimulatorWindow::onInstructionSet);
  connect(copyAction, &QAction::triggered, this, [this] { ApplyToFocusWidget(kCopy); });
  connect(pasteAction, &QAction::triggered, this, [this] { ApplyToFocusWidget(kPaste); });
  connect(selectAllAction, &QAction::triggered, this, [this] { ApplyToFocusWidget(kSelectAll); });

  // Menus.
  fileMenu = menuBar()->addMenu(QString());
  fileMenu->addAction(returnToEditorAction);
  fileMenu->addAction(printAction);
  fileMenu->addSeparator();
  fileMenu->addAction(exitAction);
  textMenu = menuBar()->addMenu(QString());
  textMenu->addAction(copyAction);
  textMenu->addAction(pasteAction);
  textMenu->addSeparator();
  textMenu->addAction(selectAllAction);
  simulationMenu = menuBar()->addMenu(QString());
  simulationMenu->addAction(firstStateAction);
  simulationMenu->addSeparator();
  simulationMenu->addAction(stepAction);
  simulationMenu->addAction(runAction);
  simulationMenu->addAction(runToCursorAction);
  simulationMenu->addAction(stopAction);
  simulationMenu->addSeparator();
  simulationMenu->addAction(breakpointAction);
  simulationMenu->addSeparator();
  simulationMenu->addAction(checkWithTestsAction);
  menuBar()->addAction(aboutAction);
  menuBar()->addAction(instructionSetAction);
}

void SimulatorWindow::BuildControls() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* mainLayout = new QHBoxLayout(central);
  mainLayout->setContentsMargins(0, 0, 0, 0);
  mainLayout->setSpacing(0);

  // Left area: tool bar, listing with the PIA panel, stack-pointer arrows,
  // register and status grids.
  leftArea = Panel(central);
  auto* leftLayout = new QVBoxLayout(leftArea);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->setSpacing(0);

  toolBar = new QToolBar(leftArea);
  toolBar->setIconSize(QSize(16, 16));
  toolBar->setMovable(false);
  toolBar->setFloatable(false);
  toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  toolBar->addAction(returnToEditorAction);
  toolBar->addAction(firstStateAction);
  toolBar->addSeparator();
  toolBar->addAction(breakpointAction);
  toolBar->addSeparator();
  toolBar->addAction(stepAction);
  toolBar->addAction(runAction);
  toolBar->addAction(runToCursorAction);
  toolBar->addAction(stopAction);
  leftLayout->addWidget(toolBar);

  // The listing with the PIA panel above the register grids, and beside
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

  listingArea = Panel(leftArea);
  auto* clientLayout = new QVBoxLayout(listingArea);
  clientLayout->setContentsMargins(0, 0, 0, 0);
  clientLayout->setSpacing(0);
  listingView = new QPlainTextEdit(listingArea);
  listingView->setReadOnly(true);
  listingView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  listingView->setUndoRedoEnabled(false);
  listingView->setLineWrapMode(QPlainTextEdit::NoWrap);
  listingView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  listingView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  listingView->setFont(korvel::PrintFont());
  listingView->document()->setDefaultFont(korvel::PrintFont());
  clientLayout->addWidget(listingView, 1);

  piaPanel = Panel(listingArea);
  piaPanel->setFixedHeight(66);
  piaPanel->setMinimumWidth(153 + 200 + 8);
  const qreal ratio = std::max<qreal>(1.0, devicePixelRatioF());
  switchBlockPicture = new QLabel(piaPanel);
  switchBlockPicture->setPixmap(korvel::SvgPixmap(QStringLiteral(":/simulator/switch_block.svg"), QSize(125, 46), ratio));
  switchBlockPicture->setGeometry(18, 10, 125, 46);
  ledRowPicture = new QLabel(piaPanel);
  ledRowPicture->setPixmap(korvel::SvgPixmap(QStringLiteral(":/simulator/led_row.svg"), QSize(200, 40), ratio));
  ledRowPicture->setGeometry(153, 16, 200, 40);
  clientLayout->addWidget(piaPanel);
  listingAndRegisters->addWidget(listingArea, 1);

  stackArrowColumn = Panel(leftArea);
  stackArrowColumn->setFixedWidth(11);
  const QPixmap arrow =
      korvel::SvgPixmap(QStringLiteral(":/simulator/stack_arrow.svg"), QSize(9, 17), ratio);
  for (int i = 0; i < 8; ++i) {
    stackArrows[i] = new QLabel(stackArrowColumn);
    stackArrows[i]->setPixmap(arrow);
    stackArrows[i]->setAlignment(Qt::AlignCenter);
    stackArrows[i]->setGeometry(1, 0, 9, 17);
    stackArrows[i]->hide();
  }
  middle->addWidget(stackArrowColumn);

  registerArea = Panel(leftArea);
  auto* bottomLayout = new QHBoxLayout(registerArea);
  bottomLayout->setContentsMargins(0, 0, 0, 0);
  bottomLayout->setSpacing(0);
  registerPanel = Panel(registerArea);
  auto* registersLayout = new QHBoxLayout(registerPanel);
  registersLayout->setContentsMargins(0, 0, 0, 0);
  registerGrid = new CellGrid(1, 8, registerPanel);
  registersLayout->addWidget(registerGrid);
  bottomLayout->addWidget(registerPanel);
  flagPanel = Panel(registerArea);
  auto* statusLayout = new QHBoxLayout(flagPanel);
  statusLayout->setContentsMargins(6, 0, 0, 0);
  flagGrid = new CellGrid(1, 6, flagPanel);
  statusLayout->addWidget(flagGrid, 0, Qt::AlignRight);
  bottomLayout->addWidget(flagPanel);
  bottomLayout->addStretch(1);
  listingAndRegisters->addWidget(registerArea);
  mainLayout->addWidget(leftArea, 1);

  // Right column: memory grid, stack grid, "Go to YG".
  memoryColumn = Panel(central);
  auto* rightLayout = new QVBoxLayout(memoryColumn);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->setSpacing(0);
  auto column = [this, rightLayout](QWidget*& panel, QLabel*& label, CellGrid*& grid, QScrollBar*& scroll,
                       int rows, int pageStep) {
    panel = Panel(memoryColumn);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    label = new QLabel(panel);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setFixedHeight(20);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(label);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    grid = new CellGrid(rows, 3, panel);
    scroll = new QScrollBar(Qt::Vertical, panel);
    scroll->setRange(kScrollMinimum, kScrollMaximum);
    scroll->setSingleStep(1);
    scroll->setPageStep(pageStep);
    scroll->setValue(0);
    row->addWidget(grid);
    row->addWidget(scroll);
    layout->addLayout(row);
    rightLayout->addWidget(panel);
  };
  column(memoryPanel, memoryLabel, memoryGrid, memoryScrollBar, kMemoryRows, 16);
  column(stackPanel, stackLabel, stackGrid, stackScrollBar, kStackRows, 8);
  auto* buttonRow = new QHBoxLayout();
  buttonRow->setContentsMargins(3, 6, 0, 0);
  goToYgButton = new QPushButton(memoryColumn);
  buttonRow->addWidget(goToYgButton);
  buttonRow->addStretch(1);
  rightLayout->addLayout(buttonRow);
  rightLayout->addStretch(1);
  mainLayout->addWidget(memoryColumn);

  for (CellGrid* grid : {memoryGrid, stackGrid, registerGrid, flagGrid}) {
    grid->setFont(GridFont());
    grid->horizontalHeader()->setFont(GridFont());
  }

  connect(memoryScrollBar, &QScrollBar::valueChanged, this, &SimulatorWindow::onMemoryScrolled);
  connect(stackScrollBar, &QScrollBar::valueChanged, this, &SimulatorWindow::onStackScrolled);
  connect(goToYgButton, &QPushButton::clicked, this, &SimulatorWindow::onGoToYg);

  connect(memoryGrid, &CellGrid::cellTextEdited, this,
          [this](int row, int column, const QString& text) { onMemoryCellEdited(row + 1, column, text); });
  connect(stackGrid, &CellGrid::cellTextEdited, this,
          [this](int row, int column, const QString& text) { onStackCellEdited(row + 1, column, text); });
  connect(registerGrid, &CellGrid::cellTextEdited, this,
          [this](int row, int column, const QString& text) { onRegisterCellEdited(row + 1, column, text); });
  connect(flagGrid, &CellGrid::cellTextEdited, this,
          [this](int row, int column, const QString& text) {
            onFlagCellEdited(row + 1, column, text);
          });
  connect(memoryGrid, &CellGrid::cellLeft, this, [this] { RestoreEditedCells(true, false, false, false); });
  connect(stackGrid, &CellGrid::cellLeft, this, [this] { RestoreEditedCells(false, true, false, false); });
  connect(registerGrid, &CellGrid::cellLeft, this, [this] { RestoreEditedCells(false, false, true, false); });
  connect(flagGrid, &CellGrid::cellLeft, this,
          [this] { RestoreEditedCells(false, false, false, true); });

  stackGrid->installEventFilter(this);
  stackArrowColumn->installEventFilter(this);

  // Copy and Paste are enabled exactly when they can act on the control
  // with the keyboard focus: the listing or a cell's editor.
  connect(qApp, &QApplication::focusChanged, this, &SimulatorWindow::UpdateTextActions);
  connect(listingView, &QPlainTextEdit::copyAvailable, this, &SimulatorWindow::UpdateTextActions);
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &SimulatorWindow::UpdateTextActions);
  for (CellGrid* grid : {memoryGrid, stackGrid, registerGrid, flagGrid})
    connect(grid, &CellGrid::editorOpened, this, [this](QLineEdit* editor) {
      connect(editor, &QLineEdit::selectionChanged, this, &SimulatorWindow::UpdateTextActions);
      UpdateTextActions();
    });
}

void SimulatorWindow::Retranslate() {
  setWindowTitle(tr("Korvel Simulation"));
  memoryLabel->setText(tr("  Memory:"));
  stackLabel->setText(tr("  Stack:"));
  goToYgButton->setText(tr("Go to YG"));

  fileMenu->setTitle(tr("File"));
  textMenu->setTitle(tr("Text"));
  simulationMenu->setTitle(tr("Simulation"));

  // Menu texts are the actions' texts; the tool bar shows their tool tips.
  returnToEditorAction->setText(tr("&Return to Editor"));
  returnToEditorAction->setToolTip(tr("Return to Editor"));
  printAction->setText(tr("&Print"));
  printAction->setToolTip(tr("Print"));
  exitAction->setText(tr("&Exit"));
  exitAction->setToolTip(tr("Exit"));
  copyAction->setText(tr("&Copy"));
  copyAction->setToolTip(tr("Copy"));
  pasteAction->setText(tr("&Paste"));
  pasteAction->setToolTip(tr("Paste"));
  selectAllAction->setText(tr("&Select All"));
  selectAllAction->setToolTip(tr("Select All"));
  firstStateAction->setText(tr("&First state"));
  firstStateAction->setToolTip(tr("First state"));
  stepAction->setText(tr("&Run a single instruction"));
  stepAction->setToolTip(tr("Run a single instruction"));
  runAction->setText(tr("&Run"));
  runAction->setToolTip(tr("Run"));
  runToCursorAction->setText(tr("&Run until cursor"));
  runToCursorAction->setToolTip(tr("Run Until Cursor"));
  stopAction->setText(tr("&Stop"));
  stopAction->setToolTip(tr("Stop"));
  breakpointAction->setText(tr("&Breakpoint"));
  breakpointAction->setToolTip(tr("Breakpoint"));
  checkWithTestsAction->setText(tr("Check with tests..."));
  checkWithTestsAction->setToolTip(tr("Check with tests"));
  aboutAction->setText(tr("About"));
  aboutAction->setToolTip(tr("About"));
  instructionSetAction->setText(tr("Instruction set"));
  instructionSetAction->setToolTip(tr("Displays instruction set"));
  instructionSetAction->setStatusTip(tr("Displays instruction set"));

  const QStringList memoryHeadings{tr("Adress"), tr("Content"), tr("ASCII")};
  memoryGrid->setHorizontalHeaderLabels(memoryHeadings);
  stackGrid->setHorizontalHeaderLabels(memoryHeadings);
  QStringList registerHeadings;
  for (const RegisterColumn& column : kRegisterColumns) registerHeadings << tr(column.heading);
  registerGrid->setHorizontalHeaderLabels(registerHeadings);
  QStringList flagHeadings;
  for (const FlagColumn& column : kFlagColumns) flagHeadings << tr(column.heading);
  flagGrid->setHorizontalHeaderLabels(flagHeadings);
  SetPiaToolTips();

  // Columns fit the widest value in the font the grids really use, and the
  // headings of the language.
  QStringList characters;
  for (int byte = 0; byte < 256; ++byte) characters << korvel::ByteAsText(static_cast<std::uint8_t>(byte));
  for (CellGrid* grid : {memoryGrid, stackGrid}) {
    grid->FitColumn(0, {grid->WidestHexText(4)});
    grid->FitColumn(1, {grid->WidestHexText(2)});
    grid->FitColumn(2, characters);
  }
  for (int c = 0; c < 8; ++c)
    registerGrid->FitColumn(c, {registerGrid->WidestHexText(kRegisterColumns[c].digits)});
  for (int c = 0; c < 6; ++c) flagGrid->FitColumn(c, {QStringLiteral("0"), QStringLiteral("1")});
  for (CellGrid* grid : {memoryGrid, stackGrid, registerGrid, flagGrid}) grid->FitToContents();
  memoryColumn->setFixedWidth(memoryGrid->width() + memoryScrollBar->sizeHint().width() + 2);
  PlaceStackArrows();
}

void SimulatorWindow::CreatePiaControls() {
  editedMemoryCell[0] = editedMemoryCell[1] = -1;
  editedStackCell[0] = editedStackCell[1] = -1;
  editedRegisterColumn = -1;
  editedFlagColumn = -1;
  if (currentStackArrow) currentStackArrow->hide();
  currentStackArrow = stackArrows[0];
  currentStackArrow->show();
  running = false;

  const qreal ratio = std::max<qreal>(1.0, devicePixelRatioF());
  const QPixmap switchOn = korvel::SvgPixmap(QStringLiteral(":/simulator/switch_on.svg"), QSize(9, 29), ratio);
  const QPixmap switchOff = korvel::SvgPixmap(QStringLiteral(":/simulator/switch_off.svg"), QSize(9, 28), ratio);
  const QPixmap ledOn = korvel::SvgPixmap(QStringLiteral(":/simulator/led_on.svg"), QSize(18, 18), ratio);
  const QPixmap ledOff = korvel::SvgPixmap(QStringLiteral(":/simulator/led_off.svg"), QSize(18, 18), ratio);
  for (int i = 0; i < 8; ++i) {
    switches[i] = new korvel::DipSwitch(switchOn, switchOff, piaPanel, [this] { SwitchToggled(); }, i);
    leds[i] = new korvel::Led(ledOn, ledOff, piaPanel, i);
    switches[i]->raise();
    leds[i]->raise();
  }
  SetPiaToolTips();
}

// Switches and LEDs are named by bit and port, as the panel labels them.
void SimulatorWindow::SetPiaToolTips() {
  for (int i = 0; i < 8; ++i) {
    const int bit = 7 - i;
    if (switches[i]) switches[i]->setToolTip(tr("bit %1 of port A, $8080").arg(bit));
    if (leds[i]) leds[i]->setToolTip(tr("bit %1 of port B, $8083").arg(bit));
  }
}

// ---------------------------------------------------------------------------
// Assembling, showing and closing
// ---------------------------------------------------------------------------

std::vector<OrnekKVL::ParserError> SimulatorWindow::Assemble(const std::vector<std::string>& sourceLines) {
  if (running) return {OrnekKVL::ParserError("A program is running.", 0)};
  OrnekKVL::Parser parser;
  std::vector<OrnekKVL::ParserError> errors = parser.FirstPass(sourceLines);
  if (!errors.empty()) return errors;
  SetListingText(QString());
  errors = parser.SecondPass(listingLines, addressToLine, lineToAddress, machine);
  assembledSource = errors.empty() ? sourceLines : std::vector<std::string>{};
  return errors;
}

void SimulatorWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Spontaneous show events come from the window system (a restore from the
  // task bar), not from showing the window after an assembly.
  if (!event->spontaneous()) ShowAssembledProgram();
}

void SimulatorWindow::ShowAssembledProgram() {
  const std::uint16_t ps = ReadRegister(OrnekKVL::RegPS);
  memoryScrollBar->setValue(ps);
  startAddress = Operand(ps);
  const std::uint16_t yg = ReadRegister(OrnekKVL::RegYG);
  stackScrollBar->setValue(static_cast<std::uint16_t>(0 - yg));
  UpdateMemoryViews(true, true);
  UpdateRegisterViews();
  breakpoints.clear();

  QStringList lines;
  lines.reserve(static_cast<qsizetype>(listingLines.size()));
  for (const std::string& line : listingLines) lines << QString::fromStdString(OrnekKVL::Cp1254ToUtf8(line));
  SetListingText(lines.join(QLatin1Char('\n')));
  // The view counts a line break as one character.
  lineStarts.clear();
  lineStarts.push_back(0);
  for (const QString& line : lines)
    lineStarts.push_back(lineStarts.back() + static_cast<unsigned>(line.size()) + 1);

  HighlightCurrentLine();
  listingView->setFocus();
  UpdateTextActions();
}

void SimulatorWindow::closeEvent(QCloseEvent* event) {
  StopAndReturnToEditor();
  event->accept();
}

void SimulatorWindow::StopAndReturnToEditor() {
  if (thread) {
    thread->RequestStop();
    HandleThreadEnd(thread);
  }
  running = false;
  ClearCurrentLine();
  emit editorRequested();
}

void SimulatorWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange && created_) Retranslate();
  QMainWindow::changeEvent(event);
}

bool SimulatorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == stackGrid || watched == stackArrowColumn) {
    switch (event->type()) {
      case QEvent::Resize:
      case QEvent::Move:
      case QEvent::Show:
        PlaceStackArrows();
        break;
      default:
        break;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void SimulatorWindow::PlaceStackArrows() {
  if (!stackGrid || !stackArrowColumn) return;
  // Each arrow stands beside its value row of the stack grid: arrow 7 beside
  // the top row, arrow 0 beside the bottom row.
  for (int r = 1; r <= kStackRows; ++r) {
    const QRect cell = stackGrid->visualRect(stackGrid->model()->index(r - 1, 0));
    const QPoint centre = stackGrid->viewport()->mapTo(this, cell.center());
    const int y = stackArrowColumn->mapFrom(this, centre).y();
    stackArrows[kStackRows - r]->move(1, y - 8);
  }
}

// ---------------------------------------------------------------------------
// Listing view
// ---------------------------------------------------------------------------

// New text always starts in the default look: a plain-text view would
// otherwise give all of it the format that stood at its caret.
void SimulatorWindow::SetListingText(const QString& text) {
  listingView->setCurrentCharFormat(QTextCharFormat());
  listingView->setPlainText(text);
  QTextCursor all(listingView->document());
  all.select(QTextCursor::Document);
  all.setCharFormat(QTextCharFormat());
  listingView->setCurrentCharFormat(QTextCharFormat());
}

int SimulatorWindow::CaretLine() const { return listingView->textCursor().blockNumber(); }

int SimulatorWindow::LineOfAddress(std::uint16_t address) const {
  const auto found = addressToLine.find(address);
  if (found == addressToLine.end()) return -1;
  const int line = found->second;
  if (line < 0 || static_cast<std::size_t>(line) + 1 >= lineStarts.size()) return -1;
  return line;
}

void SimulatorWindow::SelectListingLine(int line) {
  if (line < 0 || static_cast<std::size_t>(line) + 1 >= lineStarts.size()) return;
  QTextCursor cursor(listingView->document());
  const int end = listingView->document()->characterCount() - 1;
  cursor.setPosition(std::min<int>(static_cast<int>(lineStarts[line]), end));
  cursor.setPosition(std::min<int>(static_cast<int>(lineStarts[line + 1]), end), QTextCursor::KeepAnchor);
  listingView->setTextCursor(cursor);
}

// Colours one listing line without touching the caret or the view's
// selection; marks are display only and never enter an undo history.
void SimulatorWindow::SetCharFormatOfLine(int line, bool defaultLook, const QColor& colour,
                                        bool moveCaretToStart) {
  if (line < 0 || static_cast<std::size_t>(line) + 1 >= lineStarts.size()) return;
  QTextDocument* document = listingView->document();
  const int end = document->characterCount() - 1;
  const int start = std::min<int>(static_cast<int>(lineStarts[line]), end);
  QTextCursor cursor(document);
  cursor.setPosition(start);
  cursor.setPosition(std::min<int>(static_cast<int>(lineStarts[line + 1]), end), QTextCursor::KeepAnchor);
  if (defaultLook) {
    cursor.setCharFormat(QTextCharFormat());
  } else {
    QTextCharFormat format;
    format.setForeground(colour);
    format.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(format);
  }
  if (moveCaretToStart) {
    QTextCursor caret(document);
    caret.setPosition(start);
    listingView->setTextCursor(caret);
    listingView->ensureCursorVisible();
  }
}

void SimulatorWindow::HighlightCurrentLine() {
  const int line = LineOfAddress(ReadRegister(OrnekKVL::RegPS));
  if (line < 0) return;
  SetCharFormatOfLine(line, false, QColor(0, 0, 255), true);
}

void SimulatorWindow::ClearCurrentLine() {
  const std::uint16_t ps = ReadRegister(OrnekKVL::RegPS);
  const int line = LineOfAddress(ps);
  if (line < 0) return;
  const Breakpoint here{Operand(ps)};
  if (std::find(breakpoints.begin(), breakpoints.end(), here) != breakpoints.end())
    MarkBreakpointLine(line, true);
  else
    SetCharFormatOfLine(line, true, QColor(), false);
}

void SimulatorWindow::MarkBreakpointLine(int line, bool force) {
  if (!force && LineOfAddress(ReadRegister(OrnekKVL::RegPS)) == line) return;
  SetCharFormatOfLine(line, false, QColor(255, 0, 0), false);
}

void SimulatorWindow::ClearBreakpointLine(int line) {
  if (LineOfAddress(ReadRegister(OrnekKVL::RegPS)) == line)
    HighlightCurrentLine();
  else
    SetCharFormatOfLine(line, true, QColor(), false);
}

// ---------------------------------------------------------------------------
// Grids
// ---------------------------------------------------------------------------

std::uint16_t SimulatorWindow::ReadRegister(RegisterId id) { return machine.GetRegister(id); }

std::uint16_t SimulatorWindow::MemoryViewPosition() const {
  return static_cast<std::uint16_t>(memoryScrollBar->value());
}

std::uint16_t SimulatorWindow::StackViewBase() const {
  return static_cast<std::uint16_t>(0 - stackScrollBar->value());
}

void SimulatorWindow::WriteMemoryRow(CellGrid* grid, int row, std::uint16_t address, int skipColumn) {
  const std::uint8_t byte = machine.ReadByte(address);
  if (skipColumn != 0) grid->SetCell(row - 1, 0, korvel::HexText(address, 4));
  if (skipColumn != 1) grid->SetCell(row - 1, 1, korvel::HexText(byte, 2));
  if (skipColumn != 2) grid->SetCell(row - 1, 2, korvel::ByteAsText(byte));
}

void SimulatorWindow::WriteByteCells(CellGrid* grid, int row, std::uint16_t address) {
  const std::uint8_t byte = machine.ReadByte(address);
  grid->SetCell(row - 1, 1, korvel::HexText(byte, 2));
  grid->SetCell(row - 1, 2, korvel::ByteAsText(byte));
}

void SimulatorWindow::UpdateMemoryViews(bool memory, bool stack) {
  if (memory) {
    const std::uint16_t p = MemoryViewPosition();
    for (int r = 1; r <= kMemoryRows; ++r) {
      const int skip = editedMemoryCell[1] == r ? editedMemoryCell[0] : -1;
      WriteMemoryRow(memoryGrid, r, static_cast<std::uint16_t>(p + r - 1), skip);
    }
  }
  if (stack) {
    const std::uint16_t s = static_cast<std::uint16_t>(stackScrollBar->value());
    const std::uint16_t yg = ReadRegister(OrnekKVL::RegYG);
    QLabel* arrow = nullptr;
    for (int r = 1; r <= kStackRows; ++r) {
      const auto address = static_cast<std::uint16_t>(8 - s - r);
      const int skip = editedStackCell[1] == r ? editedStackCell[0] : -1;
      WriteMemoryRow(stackGrid, r, address, skip);
      if (address == yg) arrow = stackArrows[kStackRows - r];
    }
    // Exactly one arrow, beside the row holding YG, or none.
    if (arrow != currentStackArrow) {
      if (currentStackArrow) currentStackArrow->hide();
      currentStackArrow = arrow;
      if (currentStackArrow) currentStackArrow->show();
    }
  }
}

void SimulatorWindow::UpdateRegisterViews() {
  for (int c = 0; c < 8; ++c) {
    const RegisterColumn& column = kRegisterColumns[c];
    registerGrid->SetCell(0, c, korvel::HexText(ReadRegister(column.id), column.digits));
  }
  UpdateStatusViews(false, true);
}

void SimulatorWindow::UpdateStatusViews(bool dkCell, bool flags) {
  const std::uint16_t dk = ReadRegister(OrnekKVL::RegDK);
  if (dkCell) registerGrid->SetCell(0, kDkColumn, korvel::HexText(dk & 0xFF, 2));
  if (flags)
    for (int c = 0; c < 6; ++c)
      flagGrid->SetCell(0, c, (dk & kFlagColumns[c].mask) ? QStringLiteral("1") : QStringLiteral("0"));
}

void SimulatorWindow::UpdateAddressCells(std::uint16_t address, bool memory, bool stack) {
  auto update = [this](std::uint16_t a, bool inMemory, bool inStack) {
    if (inMemory) {
      const auto offset = static_cast<std::uint16_t>(a - MemoryViewPosition());
      if (offset <= 15) WriteByteCells(memoryGrid, offset + 1, a);
    }
    if (inStack) {
      const auto offset = static_cast<std::uint16_t>(a - StackViewBase());
      if (offset <= 7) WriteByteCells(stackGrid, 8 - offset, a);
    }
  };
  update(address, memory, stack);
  // What a port's data address reads depends on its direction register.
  if (address == 0x8081 || address == 0x8084) update(static_cast<std::uint16_t>(address - 1), true, true);
}

void SimulatorWindow::RestoreEditedCells(bool memory, bool stack, bool registers, bool flags) {
  if (memory && editedMemoryCell[0] >= 0) {
    const int column = editedMemoryCell[0];
    const int r = editedMemoryCell[1];
    editedMemoryCell[0] = editedMemoryCell[1] = -1;
    const auto address = static_cast<std::uint16_t>(MemoryViewPosition() + r - 1);
    if (column == 0)
      memoryGrid->SetCell(r - 1, 0, korvel::HexText(address, 4));
    else
      WriteByteCells(memoryGrid, r, address);
  }
  if (stack && editedStackCell[0] >= 0) {
    const int column = editedStackCell[0];
    const int r = editedStackCell[1];
    editedStackCell[0] = editedStackCell[1] = -1;
    const auto address = static_cast<std::uint16_t>(8 - stackScrollBar->value() - r);
    if (column == 0)
      stackGrid->SetCell(r - 1, 0, korvel::HexText(address, 4));
    else
      WriteByteCells(stackGrid, r, address);
  }
  if (registers && editedRegisterColumn >= 0) {
    const RegisterColumn& column = kRegisterColumns[editedRegisterColumn];
    const int c = editedRegisterColumn;
    editedRegisterColumn = -1;
    registerGrid->SetCell(0, c, korvel::HexText(ReadRegister(column.id), column.digits));
  }
  if (flags && editedFlagColumn >= 0) {
    const int c = editedFlagColumn;
    editedFlagColumn = -1;
    const std::uint16_t dk = ReadRegister(OrnekKVL::RegDK);
    flagGrid->SetCell(0, c, (dk & kFlagColumns[c].mask) ? QStringLiteral("1") : QStringLiteral("0"));
  }
}

void SimulatorWindow::onMemoryCellEdited(int r, int column, const QString& text) {
  if (running) return;
  try {
    const std::uint16_t p = MemoryViewPosition();
    if (column == 0) {
      const auto position = static_cast<std::uint16_t>(korvel::HexCellValue(text) - r + 1);
      if (position != p) {
        editedMemoryCell[0] = 0;
        editedMemoryCell[1] = r;
        memoryScrollBar->setValue(position);
      }
      return;
    }
    const auto address = static_cast<std::uint16_t>(p + r - 1);
    const std::uint8_t typed = column == 1 ? static_cast<std::uint8_t>(korvel::HexCellValue(text) & 0xFF)
                                           : korvel::CharCellByte(text);
    if (machine.ReadByte(address) != typed) {
      editedMemoryCell[0] = column;
      editedMemoryCell[1] = r;
      machine.WriteMemory(typed, address, 1);
      if (column == 1)
        memoryGrid->SetCell(r - 1, 2, korvel::ByteAsText(typed));
      else
        memoryGrid->SetCell(r - 1, 1, korvel::HexText(typed, 2));
    }
    UpdateAddressCells(address, false, true);
  } catch (const std::exception&) {
    editedMemoryCell[0] = editedMemoryCell[1] = -1;
    UpdateMemoryViews(true, false);
  }
}

void SimulatorWindow::onStackCellEdited(int r, int column, const QString& text) {
  if (running) return;
  try {
    const auto s = static_cast<std::uint16_t>(stackScrollBar->value());
    if (column == 0) {
      const auto position = static_cast<std::uint16_t>(8 - r - korvel::HexCellValue(text));
      if (position != s) {
        editedStackCell[0] = 0;
        editedStackCell[1] = r;
        stackScrollBar->setValue(position);
      }
      return;
    }
    const auto address = static_cast<std::uint16_t>(8 - s - r);
    const std::uint8_t typed = column == 1 ? static_cast<std::uint8_t>(korvel::HexCellValue(text) & 0xFF)
                                           : korvel::CharCellByte(text);
    if (machine.ReadByte(address) != typed) {
      editedStackCell[0] = column;
      editedStackCell[1] = r;
      machine.WriteMemory(typed, address, 1);
      if (column == 1)
        stackGrid->SetCell(r - 1, 2, korvel::ByteAsText(typed));
      else
        stackGrid->SetCell(r - 1, 1, korvel::HexText(typed, 2));
    }
    UpdateAddressCells(address, true, false);
  } catch (const std::exception&) {
    editedStackCell[0] = editedStackCell[1] = -1;
    UpdateMemoryViews(false, true);
  }
}

void SimulatorWindow::onRegisterCellEdited(int, int column, const QString& text) {
  if (running || column < 0 || column >= 8) return;
  try {
    const RegisterColumn& reg = kRegisterColumns[column];
    const std::uint16_t typed = korvel::HexCellValue(text);
    if (ReadRegister(reg.id) == typed) return;
    editedRegisterColumn = column;
    if (column == kPsColumn) ClearCurrentLine();
    machine.SetRegister(typed, reg.id);
    if (column == kYgColumn) onGoToYg();
    if (column == kPsColumn) HighlightCurrentLine();
    if (column == kDkColumn) UpdateStatusViews(false, true);
  } catch (const std::exception&) {
    editedRegisterColumn = -1;
    UpdateRegisterViews();
  }
}

void SimulatorWindow::onFlagCellEdited(int, int column, const QString& text) {
  if (running || column < 0 || column >= 6) return;
  try {
    const bool typed = (korvel::ParseBinary(text) & 1) != 0;
    const std::uint16_t dk = ReadRegister(OrnekKVL::RegDK);
    const std::uint8_t mask = kFlagColumns[column].mask;
    if (typed != ((dk & mask) != 0)) {
      editedFlagColumn = column;
      machine.SetRegister(typed ? (dk | mask) : (dk & ~mask), OrnekKVL::RegDK);
    }
    UpdateStatusViews(true, false);
  } catch (const korvel::BinaryNumberError&) {
    // Not a binary digit: nothing is written and the flags show again.
    editedFlagColumn = -1;
    UpdateRegisterViews();
  }
}

// ---------------------------------------------------------------------------
// Scrolling
// ---------------------------------------------------------------------------

void SimulatorWindow::onMemoryScrolled(int position) {
  // The range -1 .. 65536 lets the view wrap in both directions.
  if (position == kScrollMinimum) {
    memoryScrollBar->setValue(65535);
    return;
  }
  if (position == kScrollMaximum) {
    memoryScrollBar->setValue(0);
    return;
  }
  machine.memoryView.Set(position);
  UpdateMemoryViews(true, false);
}

void SimulatorWindow::onStackScrolled(int position) {
  if (position == kScrollMinimum) {
    stackScrollBar->setValue(65535);
    return;
  }
  if (position == kScrollMaximum) {
    stackScrollBar->setValue(0);
    return;
  }
  if (!followingMachine_) {
    // The user moved the view: the machine's position follows. Its change
    // notification comes straight back here and must not refresh twice.
    followingMachine_ = true;
    machine.stackView.Set(position);
    followingMachine_ = false;
  }
  UpdateMemoryViews(false, true);
}

void SimulatorWindow::FollowStackView() {
  if (followingMachine_) return;
  const int position = machine.stackView.Get() & 0xFFFF;
  if (stackScrollBar->value() != position) {
    followingMachine_ = true;
    stackScrollBar->setValue(position);  // refreshes through onStackScrolled
    followingMachine_ = false;
  } else {
    UpdateMemoryViews(false, true);
  }
}

void SimulatorWindow::onGoToYg() {
  if (running) {
    // During a run the machine owns the position; the view only catches up.
    FollowStackView();
    return;
  }
  const std::uint16_t yg = ReadRegister(OrnekKVL::RegYG);
  stackScrollBar->setValue(static_cast<std::uint16_t>(0 - yg));
}

// ---------------------------------------------------------------------------
// PIA panel
// ---------------------------------------------------------------------------

void SimulatorWindow::SwitchToggled() {
  std::uint8_t pins = 0;
  for (int i = 0; i < 8; ++i)
    if (switches[i] && switches[i]->IsOn()) pins |= static_cast<std::uint8_t>(1u << (7 - i));
  machine.SetPortAInput(pins);
  UpdateAddressCells(0x8080, true, true);
}

void SimulatorWindow::UpdateLeds() {
  const std::uint8_t data = machine.ReadByte(0x8083);
  const std::uint8_t direction = machine.ReadByte(0x8084);
  const std::uint8_t lit = data & direction;
  for (int i = 0; i < 8; ++i)
    if (leds[i]) leds[i]->SetOn((lit >> (7 - i)) & 1);
}

// ---------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------

void SimulatorWindow::EnableMachineControls(bool enabled) {
  for (QWidget* control : std::initializer_list<QWidget*>{memoryGrid, stackGrid, registerGrid,
                                                          flagGrid, memoryScrollBar, stackScrollBar})
    control->setEnabled(enabled);
  for (QAction* action : {firstStateAction, stepAction, runAction, runToCursorAction,
                          breakpointAction, checkWithTestsAction})
    action->setEnabled(enabled);
  stopAction->setEnabled(!enabled);
}

void SimulatorWindow::onStep() {
  if (running) return;
  ClearCurrentLine();
  EnableMachineControls(false);
  try {
    machine.ExecuteInstruction();  // an INT is executed like any other instruction
  } catch (const std::exception& error) {
    korvel::ShowErrorBox(this, QString::fromStdString(error.what()));
  }
  UpdateMemoryViews(machine.memoryViewChanged, machine.stackViewChanged);
  UpdateRegisterViews();
  machine.memoryViewChanged = false;
  machine.stackViewChanged = false;
  EnableMachineControls(true);
  HighlightCurrentLine();
}

void SimulatorWindow::onRun() {
  if (running) return;
  ClearCurrentLine();
  EnableMachineControls(false);
  StartRun(nullptr);
}

void SimulatorWindow::onRunToCursor() {
  if (running) return;
  ClearCurrentLine();
  EnableMachineControls(false);
  const auto found = lineToAddress.find(CaretLine());
  if (found != lineToAddress.end()) {
    const Breakpoint target{Operand(found->second)};
    StartRun(&target);
  } else {
    StartRun(nullptr);  // a line without code runs like Run
  }
}

void SimulatorWindow::StartRun(const Breakpoint* target) {
  if (running) return;
  StartThread(target ? new korvel::ExecutionThread(*target, breakpoints, machine)
                     : new korvel::ExecutionThread(machine, breakpoints));
}

bool SimulatorWindow::StartThread(korvel::ExecutionThread* started) {
  if (running) {
    delete started;
    return false;
  }
  running = true;
  thread = started;
  started->SetOnRunEnded(this, [this, started] {
    if (thread == started) HandleThreadEnd(started);
  });
  started->start(QThread::NormalPriority);
  return true;
}

void SimulatorWindow::HandleThreadEnd(korvel::ExecutionThread* ended) {
  if (thread != ended || !ended) return;
  thread = nullptr;
  ended->wait();
  const OrnekKVL::RunResult result = ended->Result();
  ended->deleteLater();
  // The message box comes first; the views are refreshed once it is closed.
  if (result.reason == OrnekKVL::StopReason::Error)
    korvel::ShowErrorBox(this, QString::fromStdString(result.errorMessage));
  ThreadFinished();
}

void SimulatorWindow::ThreadFinished() {
  running = false;
  EnableMachineControls(true);
  // Notifications of the run's last moments may still be queued; take the
  // final state now.
  FollowStackView();
  UpdateLeds();
  UpdateMemoryViews(machine.memoryViewChanged, machine.stackViewChanged);
  UpdateRegisterViews();
  machine.memoryViewChanged = false;
  machine.stackViewChanged = false;
  HighlightCurrentLine();
}

void SimulatorWindow::onStop() {
  if (thread) thread->RequestStop();
}

void SimulatorWindow::onToggleBreakpoint() {
  if (running) return;
  const int line = CaretLine();
  const auto found = lineToAddress.find(line);
  if (found == lineToAddress.end()) return;
  const Breakpoint breakpoint{Operand(found->second)};
  const auto existing = std::find(breakpoints.begin(), breakpoints.end(), breakpoint);
  if (existing != breakpoints.end()) {
    breakpoints.erase(existing);
    ClearBreakpointLine(line);
  } else {
    breakpoints.push_back(breakpoint);
    MarkBreakpointLine(line, false);
  }
}

void SimulatorWindow::onCheckWithTests() { korvel::TestResultsDialog::CheckWithTests(this); }

void SimulatorWindow::onFirstState() {
  if (running) return;
  ClearCurrentLine();
  machine.SetRegister(startAddress.value, OrnekKVL::RegPS);
  UpdateRegisterViews();
  HighlightCurrentLine();
}

void SimulatorWindow::onReturnToEditor() { close(); }

void SimulatorWindow::onExit() {
  if (thread) {
    thread->RequestStop();
    thread->wait();
  }
  emit exitRequested();
}

void SimulatorWindow::onPrint() {
  const QStringList lines = listingView->toPlainText().split(QLatin1Char('\n'));
  korvel::PrintLinesWithDialog(this, listingView->document()->isEmpty() ? QStringList() : lines,
                               windowTitle(), pageStarts);
}

void SimulatorWindow::onAbout() { emit aboutRequested(); }

void SimulatorWindow::onInstructionSet() { emit instructionSetRequested(); }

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
  }
  const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
  const bool clipboardText = clipboard && clipboard->hasText() && !clipboard->text().isEmpty();
  copyAction->setEnabled(selection);
  pasteAction->setEnabled(editable && clipboardText);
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
  }
}

}  // namespace korvel
