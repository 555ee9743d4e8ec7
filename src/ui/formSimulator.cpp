/*
 * Runs the simulator window: a listing, register, flag, memory and stack grids, and a panel of
 * switches and LEDs, which show the state of the member machine. Assemble fills the listing and
 * the line and address maps, and showing the window then loads the views from them. Edits in a
 * grid write to the machine; a run hands it to an ExecutionThread, while running blocks cell edits
 * and a second run. Notifiers bring the thread's changes back to this window's thread. The current
 * line is found through PS, so ClearCurrentLine must come before PS changes and
 * HighlightCurrentLine after.
 */
#include "ui/formSimulator.h"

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
#include "ui/SimGrid.h"
#include "ui/TestResultsDialog.h"

// Resources of a static library must be registered by name, outside any
// namespace.
static void InitSimulatorResources() { Q_INIT_RESOURCE(simulator); }

using korvel::Breakpoint;
using korvel::MachineError;
using korvel::Operand;
using korvel::RegisterId;
using Korvel::SimGrid;

namespace {

constexpr int kMemoryRows = 16;
constexpr int kStackRows = 8;
// These lie one step outside the real positions 0 to 65535. Reaching one makes the change handlers
// jump to the opposite end.
constexpr int kScrollMinimum = -1;
constexpr int kScrollMaximum = 65536;

// digits is the width of the hex text: 2 for a byte register, 4 for a 16-bit one. heading is an
// untranslated key that Retranslate passes to tr; QT_TRANSLATE_NOOP only marks it for extraction.
struct RegisterColumn {
  RegisterId id;
  int digits;
  const char* heading;
};
// Column order of the register grid.
constexpr RegisterColumn kRegisterColumns[8] = {
    {korvel::RegA, 2, QT_TRANSLATE_NOOP("TfrmSimulator", "A")},
    {korvel::RegB, 2, QT_TRANSLATE_NOOP("TfrmSimulator", "B")},
    {korvel::RegC, 2, QT_TRANSLATE_NOOP("TfrmSimulator", "C")},
    {korvel::RegD, 2, QT_TRANSLATE_NOOP("TfrmSimulator", "D")},
    {korvel::RegSK, 4, QT_TRANSLATE_NOOP("TfrmSimulator", "SK")},
    {korvel::RegYG, 4, QT_TRANSLATE_NOOP("TfrmSimulator", "YG")},
    {korvel::RegPS, 4, QT_TRANSLATE_NOOP("TfrmSimulator", "PS")},
    {korvel::RegDK, 2, QT_TRANSLATE_NOOP("TfrmSimulator", "DK")},
};
// Indexes into kRegisterColumns; reordering that table means changing these too.
constexpr int kYgColumn = 5;
constexpr int kPsColumn = 6;
constexpr int kDkColumn = 7;

struct FlagColumn {
  std::uint8_t mask;
  const char* heading;
};
// Columns run from bit 5 down to bit 0 of DK, so DK = 0x24 shows 1 0 0 1 0 0.
constexpr FlagColumn kFlagColumns[6] = {
    {0x20, QT_TRANSLATE_NOOP("TfrmSimulator", "K")}, {0x10, QT_TRANSLATE_NOOP("TfrmSimulator", "T")},
    {0x08, QT_TRANSLATE_NOOP("TfrmSimulator", "S")}, {0x04, QT_TRANSLATE_NOOP("TfrmSimulator", "N")},
    {0x02, QT_TRANSLATE_NOOP("TfrmSimulator", "Y")}, {0x01, QT_TRANSLATE_NOOP("TfrmSimulator", "E")},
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

TfrmSimulator::TfrmSimulator(QWidget* parent)
    : QMainWindow(parent),
      ledNotifier_(this, [this] { UpdateLeds(); }, Korvel::kRunViewIntervalMs),
      stackNotifier_(this, [this] { FollowStackView(); }, Korvel::kRunViewIntervalMs) {
  // Must come before BuildActions and BuildControls, which load pictures from these resources.
  InitSimulatorResources();
  // The machine raises both notifications on the thread that executes; the
  // notifiers hand them to this window's thread, coalesced.
  machine.SetPortBChanged([this] { ledNotifier_.Notify(); }, ledNotifier_.PendingFlag());
  machine.stackView.onChange = [this] { stackNotifier_.Notify(); };

  // The order matters: the tool bar takes the actions made here, Retranslate needs the finished
  // grids and labels, and FormCreate puts switches and LEDs on the panel that BuildControls made.
  BuildActions();
  BuildControls();
  Retranslate();
  FormCreate();

  // A run still going when the application quits ends with it.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
    if (thread) {
      thread->Terminate();
      // Without the wait, the application could tear down the window while the thread still uses
      // machine.
      thread->wait();
    }
  });

  // At least 531 x 571, more if the grids need it with this system's fonts.
  centralWidget()->layout()->activate();
  // The hint is current because the layout was activated just before. expandedTo takes the larger
  // value per direction: a hint of 600 x 500 gives 600 x 571.
  setMinimumSize(QSize(531, 571).expandedTo(minimumSizeHint()));
  resize(739, 577 + menuBar()->sizeHint().height());
  move(208, 1);
  setWindowState(Qt::WindowMaximized);
  // From here on changeEvent may retranslate; an earlier language event would meet widgets not yet
  // created.
  created_ = true;
}

TfrmSimulator::~TfrmSimulator() {
  // Never leave a thread running on a machine that is about to go away.
  if (thread) {
    Korvel::ExecutionThread* running = thread;
    // Clearing the member first makes the end callback's thread == started test fail, so
    // HandleThreadEnd does not run on a half-destroyed window.
    thread = nullptr;
    running->Terminate();
    running->wait();
    // Deleting a QThread that is still running aborts the program, hence the wait before it.
    delete running;
  }
  // Both callbacks capture this, so they are removed before the members they use are destroyed.
  machine.SetPortBChanged({});
  machine.stackView.onChange = nullptr;
}

void TfrmSimulator::BuildActions() {
  // Makes an action owned by the window. A null icon name gives no picture and an empty key
  // sequence no shortcut; texts come later from Retranslate.
  auto make = [this](const char* icon, const QKeySequence& shortcut) {
    auto* action = new QAction(this);
    if (icon) {
      QIcon picture;
      // One pixmap per pixel ratio, so the 16 x 16 icon stays sharp on a screen scaled to 200
      // percent.
      for (qreal ratio : {1.0, 2.0})
        picture.addPixmap(Korvel::SvgPixmap(QStringLiteral(":/simulator/tool_%1.svg").arg(QLatin1String(icon)),
                                            QSize(16, 16), ratio));
      action->setIcon(picture);
    }
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    return action;
  };
  // Picture numbers of the image list: 0 return to editor, 1 first state,
  // 2 run, 3 run until cursor, 4 stop, 5 single step, 6 breakpoint, 7 print.
  actBirKomutYurut = make("step", QKeySequence(Qt::Key_F7));
  actCalistir = make("run", QKeySequence(Qt::Key_F9));
  actImleceKadarCalistir = make("runcursor", QKeySequence(Qt::Key_F10));
  actDurdur = make("stop", QKeySequence(Qt::CTRL | Qt::Key_F2));
  actDuraksamaNoktasi = make("breakpoint", QKeySequence(Qt::Key_F5));
  actTestlerleDenetle = make(nullptr, QKeySequence());
  actIlkDurum = make("first", QKeySequence(Qt::CTRL | Qt::Key_R));
  actEditoreDon = make("editor", QKeySequence());
  actCikis = make(nullptr, QKeySequence(Qt::CTRL | Qt::Key_Q));
  actYazdir = make("print", QKeySequence(Qt::CTRL | Qt::Key_P));
  actHakkinda = make(nullptr, QKeySequence());
  Action1 = make(nullptr, QKeySequence());
  actKopyala = make(nullptr, QKeySequence(Qt::CTRL | Qt::Key_C));
  actYapistir = make(nullptr, QKeySequence(Qt::CTRL | Qt::Key_V));
  actTumunuSec = make(nullptr, QKeySequence(Qt::CTRL | Qt::Key_A));
  // Stop starts disabled because no run exists; EnableMachineControls keeps it opposite to the
  // other commands.
  actDurdur->setEnabled(false);
  // Nothing to copy or paste until a control of the window has the focus.
  actKopyala->setEnabled(false);
  actYapistir->setEnabled(false);

  connect(actBirKomutYurut, &QAction::triggered, this, &TfrmSimulator::actBirKomutYurutExecute);
  connect(actCalistir, &QAction::triggered, this, &TfrmSimulator::actCalistirExecute);
  connect(actImleceKadarCalistir, &QAction::triggered, this,
          &TfrmSimulator::actImleceKadarCalistirExecute);
  connect(actDurdur, &QAction::triggered, this, &TfrmSimulator::actDurdurExecute);
  connect(actDuraksamaNoktasi, &QAction::triggered, this, &TfrmSimulator::actDuraksamaNoktasiExecute);
  connect(actTestlerleDenetle, &QAction::triggered, this, &TfrmSimulator::actTestlerleDenetleExecute);
  connect(actIlkDurum, &QAction::triggered, this, &TfrmSimulator::actIlkDurumExecute);
  connect(actEditoreDon, &QAction::triggered, this, &TfrmSimulator::actEditoreDonExecute);
  connect(actCikis, &QAction::triggered, this, &TfrmSimulator::actCikisExecute);
  connect(actYazdir, &QAction::triggered, this, &TfrmSimulator::actYazdirExecute);
  connect(actHakkinda, &QAction::triggered, this, &TfrmSimulator::actHakkindaExecute);
  connect(Action1, &QAction::triggered, this, &TfrmSimulator::Action11Click);
  connect(actKopyala, &QAction::triggered, this, [this] { ApplyToFocusWidget(kCopy); });
  connect(actYapistir, &QAction::triggered, this, [this] { ApplyToFocusWidget(kPaste); });
  connect(actTumunuSec, &QAction::triggered, this, [this] { ApplyToFocusWidget(kSelectAll); });

  // Menus.
  mnuFile = menuBar()->addMenu(QString());
  mnuFile->addAction(actEditoreDon);
  mnuFile->addAction(actYazdir);
  mnuFile->addSeparator();
  mnuFile->addAction(actCikis);
  mnuText = menuBar()->addMenu(QString());
  mnuText->addAction(actKopyala);
  mnuText->addAction(actYapistir);
  mnuText->addSeparator();
  mnuText->addAction(actTumunuSec);
  mnuSimulation = menuBar()->addMenu(QString());
  mnuSimulation->addAction(actIlkDurum);
  mnuSimulation->addSeparator();
  mnuSimulation->addAction(actBirKomutYurut);
  mnuSimulation->addAction(actCalistir);
  mnuSimulation->addAction(actImleceKadarCalistir);
  mnuSimulation->addAction(actDurdur);
  mnuSimulation->addSeparator();
  mnuSimulation->addAction(actDuraksamaNoktasi);
  mnuSimulation->addSeparator();
  mnuSimulation->addAction(actTestlerleDenetle);
  menuBar()->addAction(actHakkinda);
  menuBar()->addAction(Action1);
}

// Builds two columns: on the left the tool bar, listing, PIA panel and the register and flag
// grids, on the right the memory and stack grids. The left one takes the spare width; the right
// one gets a fixed width in Retranslate.
void TfrmSimulator::BuildControls() {
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* mainLayout = new QHBoxLayout(central);
  mainLayout->setContentsMargins(0, 0, 0, 0);
  mainLayout->setSpacing(0);

  // Left area: tool bar, listing with the PIA panel, stack-pointer arrows,
  // register and status grids.
  pnlLeft = Panel(central);
  auto* leftLayout = new QVBoxLayout(pnlLeft);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->setSpacing(0);

  tlbToolBar = new QToolBar(pnlLeft);
  tlbToolBar->setIconSize(QSize(16, 16));
  tlbToolBar->setMovable(false);
  tlbToolBar->setFloatable(false);
  tlbToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  tlbToolBar->addAction(actEditoreDon);
  tlbToolBar->addAction(actIlkDurum);
  tlbToolBar->addSeparator();
  tlbToolBar->addAction(actDuraksamaNoktasi);
  tlbToolBar->addSeparator();
  tlbToolBar->addAction(actBirKomutYurut);
  tlbToolBar->addAction(actCalistir);
  tlbToolBar->addAction(actImleceKadarCalistir);
  tlbToolBar->addAction(actDurdur);
  leftLayout->addWidget(tlbToolBar);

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

  pnlClient = Panel(pnlLeft);
  auto* clientLayout = new QVBoxLayout(pnlClient);
  clientLayout->setContentsMargins(0, 0, 0, 0);
  clientLayout->setSpacing(0);
  edtSimulator = new QPlainTextEdit(pnlClient);
  edtSimulator->setReadOnly(true);
  // Keyboard selection gives the read-only listing a caret, which the breakpoint and run-to-cursor
  // commands read through CaretLine.
  edtSimulator->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Colouring a line changes the document's format, so undo is off to keep the marks out of its
  // history.
  edtSimulator->setUndoRedoEnabled(false);
  edtSimulator->setLineWrapMode(QPlainTextEdit::NoWrap);
  edtSimulator->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edtSimulator->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edtSimulator->setFont(Korvel::PrintFont());
  edtSimulator->document()->setDefaultFont(Korvel::PrintFont());
  clientLayout->addWidget(edtSimulator, 1);

  pnlPIA = Panel(pnlClient);
  pnlPIA->setFixedHeight(66);
  pnlPIA->setMinimumWidth(153 + 200 + 8);
  const qreal ratio = std::max<qreal>(1.0, devicePixelRatioF());
  imgSwitch = new QLabel(pnlPIA);
  imgSwitch->setPixmap(Korvel::SvgPixmap(QStringLiteral(":/simulator/switch_block.svg"), QSize(125, 46), ratio));
  imgSwitch->setGeometry(18, 10, 125, 46);
  imgLed = new QLabel(pnlPIA);
  imgLed->setPixmap(Korvel::SvgPixmap(QStringLiteral(":/simulator/led_row.svg"), QSize(200, 40), ratio));
  imgLed->setGeometry(153, 16, 200, 40);
  clientLayout->addWidget(pnlPIA);
  listingAndRegisters->addWidget(pnlClient, 1);

  pnlStackPointer = Panel(pnlLeft);
  pnlStackPointer->setFixedWidth(11);
  const QPixmap arrow =
      Korvel::SvgPixmap(QStringLiteral(":/simulator/stack_arrow.svg"), QSize(9, 17), ratio);
  for (int i = 0; i < 8; ++i) {
    imgStkPointer[i] = new QLabel(pnlStackPointer);
    imgStkPointer[i]->setPixmap(arrow);
    imgStkPointer[i]->setAlignment(Qt::AlignCenter);
    imgStkPointer[i]->setGeometry(1, 0, 9, 17);
    // Arrows start hidden; FormCreate shows the first one and UpdateMemoryViews moves the choice
    // with YG.
    imgStkPointer[i]->hide();
  }
  middle->addWidget(pnlStackPointer);

  pnlBottom = Panel(pnlLeft);
  auto* bottomLayout = new QHBoxLayout(pnlBottom);
  bottomLayout->setContentsMargins(0, 0, 0, 0);
  bottomLayout->setSpacing(0);
  pnlRegisters = Panel(pnlBottom);
  auto* registersLayout = new QHBoxLayout(pnlRegisters);
  registersLayout->setContentsMargins(0, 0, 0, 0);
  grdRegisters = new SimGrid(1, 8, pnlRegisters);
  registersLayout->addWidget(grdRegisters);
  bottomLayout->addWidget(pnlRegisters);
  pnlStatusRegister = Panel(pnlBottom);
  auto* statusLayout = new QHBoxLayout(pnlStatusRegister);
  statusLayout->setContentsMargins(6, 0, 0, 0);
  grdStatusRegister = new SimGrid(1, 6, pnlStatusRegister);
  statusLayout->addWidget(grdStatusRegister, 0, Qt::AlignRight);
  bottomLayout->addWidget(pnlStatusRegister);
  bottomLayout->addStretch(1);
  listingAndRegisters->addWidget(pnlBottom);
  mainLayout->addWidget(pnlLeft, 1);

  // Right column: memory grid, stack grid, "Go to YG".
  pnlRight = Panel(central);
  auto* rightLayout = new QVBoxLayout(pnlRight);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->setSpacing(0);
  // Builds one grid with its label and scroll bar and stores the widgets in the members passed by
  // reference. The memory and stack columns differ just in rows and page step.
  auto column = [this, rightLayout](QWidget*& panel, QLabel*& label, SimGrid*& grid, QScrollBar*& scroll,
                       int rows, int pageStep) {
    panel = Panel(pnlRight);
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
    grid = new SimGrid(rows, 3, panel);
    scroll = new QScrollBar(Qt::Vertical, panel);
    scroll->setRange(kScrollMinimum, kScrollMaximum);
    scroll->setSingleStep(1);
    // The page step equals the row count at both calls, so a page scroll shows the next block
    // without overlap or gap.
    scroll->setPageStep(pageStep);
    scroll->setValue(0);
    row->addWidget(grid);
    row->addWidget(scroll);
    layout->addLayout(row);
    rightLayout->addWidget(panel);
  };
  column(pnlMemory, lblMemory, grdMemory, scrlMemory, kMemoryRows, 16);
  column(pnlStack, lblStack, grdStack, scrlStack, kStackRows, 8);
  auto* buttonRow = new QHBoxLayout();
  buttonRow->setContentsMargins(3, 6, 0, 0);
  btnStack = new QPushButton(pnlRight);
  buttonRow->addWidget(btnStack);
  buttonRow->addStretch(1);
  rightLayout->addLayout(buttonRow);
  rightLayout->addStretch(1);
  mainLayout->addWidget(pnlRight);

  for (SimGrid* grid : {grdMemory, grdStack, grdRegisters, grdStatusRegister}) {
    grid->setFont(GridFont());
    grid->horizontalHeader()->setFont(GridFont());
  }

  connect(scrlMemory, &QScrollBar::valueChanged, this, &TfrmSimulator::scrlMemoryChange);
  connect(scrlStack, &QScrollBar::valueChanged, this, &TfrmSimulator::scrlStackChange);
  connect(btnStack, &QPushButton::clicked, this, &TfrmSimulator::btnStackClick);

  // The grid counts rows from 0, while the handlers and the edited-cell markers count from 1,
  // hence row + 1 here and r - 1 in their SetCell calls.
  connect(grdMemory, &SimGrid::cellTextEdited, this,
          [this](int row, int column, const QString& text) { grdMemoryOnSetEditText(row + 1, column, text); });
  connect(grdStack, &SimGrid::cellTextEdited, this,
          [this](int row, int column, const QString& text) { grdStackOnSetEditText(row + 1, column, text); });
  connect(grdRegisters, &SimGrid::cellTextEdited, this,
          [this](int row, int column, const QString& text) { grdRegistersSetEditText(row + 1, column, text); });
  connect(grdStatusRegister, &SimGrid::cellTextEdited, this,
          [this](int row, int column, const QString& text) {
            grdStatusRegisterSetEditText(row + 1, column, text);
          });
  // A half-typed cell keeps its text while it is edited; leaving it writes the normal form back,
  // and only in the grid that was left.
  connect(grdMemory, &SimGrid::cellLeft, this, [this] { RestoreEditedCells(true, false, false, false); });
  connect(grdStack, &SimGrid::cellLeft, this, [this] { RestoreEditedCells(false, true, false, false); });
  connect(grdRegisters, &SimGrid::cellLeft, this, [this] { RestoreEditedCells(false, false, true, false); });
  connect(grdStatusRegister, &SimGrid::cellLeft, this,
          [this] { RestoreEditedCells(false, false, false, true); });

  // eventFilter realigns the arrows when either widget is moved, resized or shown.
  grdStack->installEventFilter(this);
  pnlStackPointer->installEventFilter(this);

  // Copy and Paste are enabled exactly when they can act on the control
  // with the keyboard focus: the listing or a cell's editor.
  connect(qApp, &QApplication::focusChanged, this, &TfrmSimulator::UpdateTextActions);
  connect(edtSimulator, &QPlainTextEdit::copyAvailable, this, &TfrmSimulator::UpdateTextActions);
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TfrmSimulator::UpdateTextActions);
  for (SimGrid* grid : {grdMemory, grdStack, grdRegisters, grdStatusRegister})
    connect(grid, &SimGrid::editorOpened, this, [this](QLineEdit* editor) {
      connect(editor, &QLineEdit::selectionChanged, this, &TfrmSimulator::UpdateTextActions);
      UpdateTextActions();
    });
}

// Sets the texts and then resizes the grids, since column widths depend on the headings. It runs
// before FormCreate the first time, when the switches and LEDs are still null.
void TfrmSimulator::Retranslate() {
  setWindowTitle(tr("Korvel Simulation"));
  lblMemory->setText(tr("  Memory:"));
  lblStack->setText(tr("  Stack:"));
  btnStack->setText(tr("Go to YG"));

  mnuFile->setTitle(tr("File"));
  mnuText->setTitle(tr("Text"));
  mnuSimulation->setTitle(tr("Simulation"));

  // Menu texts are the actions' texts; the tool bar shows their tool tips.
  actEditoreDon->setText(tr("&Return to Editor"));
  actEditoreDon->setToolTip(tr("Return to Editor"));
  actYazdir->setText(tr("&Print"));
  actYazdir->setToolTip(tr("Print"));
  actCikis->setText(tr("&Exit"));
  actCikis->setToolTip(tr("Exit"));
  actKopyala->setText(tr("&Copy"));
  actKopyala->setToolTip(tr("Copy"));
  actYapistir->setText(tr("&Paste"));
  actYapistir->setToolTip(tr("Paste"));
  actTumunuSec->setText(tr("&Select All"));
  actTumunuSec->setToolTip(tr("Select All"));
  actIlkDurum->setText(tr("&First state"));
  actIlkDurum->setToolTip(tr("First state"));
  actBirKomutYurut->setText(tr("&Run a single instruction"));
  actBirKomutYurut->setToolTip(tr("Run a single instruction"));
  actCalistir->setText(tr("&Run"));
  actCalistir->setToolTip(tr("Run"));
  actImleceKadarCalistir->setText(tr("&Run until cursor"));
  actImleceKadarCalistir->setToolTip(tr("Run Until Cursor"));
  actDurdur->setText(tr("&Stop"));
  actDurdur->setToolTip(tr("Stop"));
  actDuraksamaNoktasi->setText(tr("&Breakpoint"));
  actDuraksamaNoktasi->setToolTip(tr("Breakpoint"));
  actTestlerleDenetle->setText(tr("Check with tests..."));
  actTestlerleDenetle->setToolTip(tr("Check with tests"));
  actHakkinda->setText(tr("About"));
  actHakkinda->setToolTip(tr("About"));
  Action1->setText(tr("Instruction set"));
  Action1->setToolTip(tr("Displays instruction set"));
  Action1->setStatusTip(tr("Displays instruction set"));

  const QStringList memoryHeadings{tr("Adress"), tr("Content"), tr("ASCII")};
  grdMemory->setHorizontalHeaderLabels(memoryHeadings);
  grdStack->setHorizontalHeaderLabels(memoryHeadings);
  QStringList registerHeadings;
  for (const RegisterColumn& column : kRegisterColumns) registerHeadings << tr(column.heading);
  grdRegisters->setHorizontalHeaderLabels(registerHeadings);
  QStringList flagHeadings;
  for (const FlagColumn& column : kFlagColumns) flagHeadings << tr(column.heading);
  grdStatusRegister->setHorizontalHeaderLabels(flagHeadings);
  SetPiaToolTips();

  // Columns fit the widest value in the font the grids really use, and the
  // headings of the language.
  QStringList characters;
  // All 256 byte values are measured because the widest character depends on the font.
  for (int byte = 0; byte < 256; ++byte) characters << Korvel::ByteAsText(static_cast<std::uint8_t>(byte));
  for (SimGrid* grid : {grdMemory, grdStack}) {
    grid->FitColumn(0, {grid->WidestHexText(4)});
    grid->FitColumn(1, {grid->WidestHexText(2)});
    grid->FitColumn(2, characters);
  }
  for (int c = 0; c < 8; ++c)
    grdRegisters->FitColumn(c, {grdRegisters->WidestHexText(kRegisterColumns[c].digits)});
  for (int c = 0; c < 6; ++c) grdStatusRegister->FitColumn(c, {QStringLiteral("0"), QStringLiteral("1")});
  // The grid size comes from its columns, the right column's width from the grid and the arrow
  // positions from the grid rows, so these steps must follow the column fitting.
  for (SimGrid* grid : {grdMemory, grdStack, grdRegisters, grdStatusRegister}) grid->FitToContents();
  pnlRight->setFixedWidth(grdMemory->width() + scrlMemory->sizeHint().width() + 2);
  PlaceStackArrows();
}

void TfrmSimulator::FormCreate() {
  // Index 0 holds the column and index 1 the 1-based row of a cell being edited; -1 means none.
  editedMemoryCell[0] = editedMemoryCell[1] = -1;
  editedStackCell[0] = editedStackCell[1] = -1;
  editedRegisterColumn = -1;
  editedFlagColumn = -1;
  if (currentStackArrow) currentStackArrow->hide();
  // Arrow 0 belongs to the bottom stack row, where FormShow places YG.
  currentStackArrow = imgStkPointer[0];
  currentStackArrow->show();
  running = false;

  const qreal ratio = std::max<qreal>(1.0, devicePixelRatioF());
  const QPixmap switchOn = Korvel::SvgPixmap(QStringLiteral(":/simulator/switch_on.svg"), QSize(9, 29), ratio);
  const QPixmap switchOff = Korvel::SvgPixmap(QStringLiteral(":/simulator/switch_off.svg"), QSize(9, 28), ratio);
  const QPixmap ledOn = Korvel::SvgPixmap(QStringLiteral(":/simulator/led_on.svg"), QSize(18, 18), ratio);
  const QPixmap ledOff = Korvel::SvgPixmap(QStringLiteral(":/simulator/led_off.svg"), QSize(18, 18), ratio);
  for (int i = 0; i < 8; ++i) {
    switches[i] = new Korvel::DIPSwitch(switchOn, switchOff, pnlPIA, [this] { SwitchToggled(); }, i);
    leds[i] = new Korvel::LED(ledOn, ledOff, pnlPIA, i);
    switches[i]->raise();
    leds[i]->raise();
  }
  // Repeated here because the call from Retranslate came before the switches and LEDs existed.
  SetPiaToolTips();
}

// Switches and LEDs are named by bit and port, as the panel labels them.
void TfrmSimulator::SetPiaToolTips() {
  for (int i = 0; i < 8; ++i) {
    // Index 0 stands for bit 7 and index 7 for bit 0, the same mapping as in SwitchToggled and
    // UpdateLeds.
    const int bit = 7 - i;
    if (switches[i]) switches[i]->setToolTip(tr("bit %1 of port A, $8080").arg(bit));
    if (leds[i]) leds[i]->setToolTip(tr("bit %1 of port B, $8083").arg(bit));
  }
}

// ---------------------------------------------------------------------------
// Assembling, showing and closing
// ---------------------------------------------------------------------------

std::vector<korvel::ParserError> TfrmSimulator::Assemble(const std::vector<std::string>& sourceLines) {
  if (running) return {korvel::ParserError("A program is running.", 0)};
  korvel::Parser parser;
  std::vector<korvel::ParserError> errors = parser.FirstPass(sourceLines);
  // Errors of the first pass return before the listing, the maps and the machine are touched, so
  // the previous program stays in place.
  if (!errors.empty()) return errors;
  // The displayed listing is emptied because its lines and maps are about to be replaced; FormShow
  // puts the new one in.
  SetListingText(QString());
  errors = parser.SecondPass(listingLines, addressToLine, lineToAddress, machine);
  // The source is kept just for a program that assembled without errors; a failed second pass
  // empties it.
  assembledSource = errors.empty() ? sourceLines : std::vector<std::string>{};
  return errors;
}

void TfrmSimulator::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Spontaneous show events come from the window system (a restore from the
  // task bar), not from showing the window after an assembly.
  if (!event->spontaneous()) FormShow();
}

// Loads the views for a freshly assembled program. PS and YG give the scroll positions, and the
// views are refreshed explicitly because setValue emits nothing when the position is already
// right.
void TfrmSimulator::FormShow() {
  const std::uint16_t ps = ReadRegister(korvel::RegPS);
  scrlMemory->setValue(ps);
  startAddress = Operand(ps);
  const std::uint16_t yg = ReadRegister(korvel::RegYG);
  // The stack scroll bar runs against the addresses: position = -YG modulo 65536. YG = 0x7FFF
  // gives position 0x8001 and puts 0x7FFF in the bottom row.
  scrlStack->setValue(static_cast<std::uint16_t>(0 - yg));
  UpdateMemoryViews(true, true);
  UpdateRegisterViews();
  // Breakpoints hold addresses of the previous program; their marks go when SetListingText resets
  // the format.
  breakpoints.clear();

  QStringList lines;
  lines.reserve(static_cast<qsizetype>(listingLines.size()));
  for (const std::string& line : listingLines) lines << QString::fromStdString(korvel::Cp1254ToUtf8(line));
  SetListingText(lines.join(QLatin1Char('\n')));
  // The view counts a line break as one character.
  lineStarts.clear();
  // One entry more than there are lines, the last being the end. Lines "AB" and "C" give 0, 3, 5.
  // The line functions require line + 1 to be a valid index, and an empty listing leaves just the
  // 0, so no line passes.
  lineStarts.push_back(0);
  for (const QString& line : lines)
    lineStarts.push_back(lineStarts.back() + static_cast<unsigned>(line.size()) + 1);

  HighlightCurrentLine();
  edtSimulator->setFocus();
  UpdateTextActions();
}

void TfrmSimulator::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TfrmSimulator::FormClose() {
  if (thread) {
    thread->Terminate();
    // The thread's end is handled at once instead of waiting for its callback: HandleThreadEnd
    // waits for the thread and clears the member, so the late callback finds nothing to do.
    HandleThreadEnd(thread);
  }
  running = false;
  ClearCurrentLine();
  emit editorRequested();
}

void TfrmSimulator::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange && created_) Retranslate();
  QMainWindow::changeEvent(event);
}

bool TfrmSimulator::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grdStack || watched == pnlStackPointer) {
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

void TfrmSimulator::PlaceStackArrows() {
  if (!grdStack || !pnlStackPointer) return;
  // Each arrow stands beside its value row of the stack grid: arrow 7 beside
  // the top row, arrow 0 beside the bottom row.
  for (int r = 1; r <= kStackRows; ++r) {
    const QRect cell = grdStack->visualRect(grdStack->model()->index(r - 1, 0));
    // The grid and the arrow panel sit in different branches of the widget tree, so the point goes
    // through window coordinates.
    const QPoint centre = grdStack->viewport()->mapTo(this, cell.center());
    const int y = pnlStackPointer->mapFrom(this, centre).y();
    // The arrow is 17 high, so 8 less centres it: a cell centre at y 100 gives top 92, covering 92
    // to 108.
    imgStkPointer[kStackRows - r]->move(1, y - 8);
  }
}

// ---------------------------------------------------------------------------
// Listing view
// ---------------------------------------------------------------------------

// New text always starts in the default look: a plain-text view would
// otherwise give all of it the format that stood at its caret.
void TfrmSimulator::SetListingText(const QString& text) {
  edtSimulator->setCurrentCharFormat(QTextCharFormat());
  edtSimulator->setPlainText(text);
  QTextCursor all(edtSimulator->document());
  // Characters already inserted keep their own format, so the whole document is reset as well as
  // the caret's format.
  all.select(QTextCursor::Document);
  all.setCharFormat(QTextCharFormat());
  edtSimulator->setCurrentCharFormat(QTextCharFormat());
}

int TfrmSimulator::CaretLine() const { return edtSimulator->textCursor().blockNumber(); }

// Returns -1 for an address without a listing line and for a line outside the listing now shown,
// so callers can test for a negative result alone.
int TfrmSimulator::LineOfAddress(std::uint16_t address) const {
  const auto found = addressToLine.find(address);
  if (found == addressToLine.end()) return -1;
  const int line = found->second;
  if (line < 0 || static_cast<std::size_t>(line) + 1 >= lineStarts.size()) return -1;
  return line;
}

void TfrmSimulator::SelectListingLine(int line) {
  if (line < 0 || static_cast<std::size_t>(line) + 1 >= lineStarts.size()) return;
  QTextCursor cursor(edtSimulator->document());
  // characterCount includes the final paragraph end, so the last cursor position is one less. For
  // the lines "AB" and "C" that is 4, and the last lineStarts entry, 5, is cut to 4.
  const int end = edtSimulator->document()->characterCount() - 1;
  cursor.setPosition(std::min<int>(static_cast<int>(lineStarts[line]), end));
  cursor.setPosition(std::min<int>(static_cast<int>(lineStarts[line + 1]), end), QTextCursor::KeepAnchor);
  edtSimulator->setTextCursor(cursor);
}

// Colours one listing line without touching the caret or the view's
// selection; marks are display only and never enter an undo history.
void TfrmSimulator::SetCharFormatOfLine(int line, bool defaultLook, const QColor& colour,
                                        bool moveCaretToStart) {
  if (line < 0 || static_cast<std::size_t>(line) + 1 >= lineStarts.size()) return;
  QTextDocument* document = edtSimulator->document();
  const int end = document->characterCount() - 1;
  const int start = std::min<int>(static_cast<int>(lineStarts[line]), end);
  // A separate cursor changes the format without moving the one the view shows.
  QTextCursor cursor(document);
  cursor.setPosition(start);
  cursor.setPosition(std::min<int>(static_cast<int>(lineStarts[line + 1]), end), QTextCursor::KeepAnchor);
  if (defaultLook) {
    // An empty format replaces everything, colour and weight included; the merge below changes
    // just these two.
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
    edtSimulator->setTextCursor(caret);
    edtSimulator->ensureCursorVisible();
  }
}

// Marks the line of PS blue, over a breakpoint's red if there is one, and moves the caret there so
// that it scrolls into view. An address without a line leaves the listing as it is.
void TfrmSimulator::HighlightCurrentLine() {
  const int line = LineOfAddress(ReadRegister(korvel::RegPS));
  if (line < 0) return;
  SetCharFormatOfLine(line, false, QColor(0, 0, 255), true);
}

// A line with a breakpoint returns to red instead of the default look. MarkBreakpointLine needs
// force here, since PS still points at this line.
void TfrmSimulator::ClearCurrentLine() {
  const std::uint16_t ps = ReadRegister(korvel::RegPS);
  const int line = LineOfAddress(ps);
  if (line < 0) return;
  const Breakpoint here{Operand(ps)};
  if (std::find(breakpoints.begin(), breakpoints.end(), here) != breakpoints.end())
    MarkBreakpointLine(line, true);
  else
    SetCharFormatOfLine(line, true, QColor(), false);
}

void TfrmSimulator::MarkBreakpointLine(int line, bool force) {
  // The current line stays blue; its red appears when ClearCurrentLine later passes over it.
  if (!force && LineOfAddress(ReadRegister(korvel::RegPS)) == line) return;
  SetCharFormatOfLine(line, false, QColor(255, 0, 0), false);
}

void TfrmSimulator::ClearBreakpointLine(int line) {
  // Removing a breakpoint from the current line must leave the blue mark, so the line is
  // highlighted again instead of reset.
  if (LineOfAddress(ReadRegister(korvel::RegPS)) == line)
    HighlightCurrentLine();
  else
    SetCharFormatOfLine(line, true, QColor(), false);
}

// ---------------------------------------------------------------------------
// Grids
// ---------------------------------------------------------------------------

std::uint16_t TfrmSimulator::ReadRegister(RegisterId id) { return machine.GetRegister(id); }

std::uint16_t TfrmSimulator::MemoryViewPosition() const {
  // The cast maps the two scroll bar ends onto addresses, -1 to 0xFFFF and 65536 to 0.
  return static_cast<std::uint16_t>(scrlMemory->value());
}

std::uint16_t TfrmSimulator::StackViewBase() const {
  // The address in the bottom row; rows above it hold the next seven higher addresses.
  return static_cast<std::uint16_t>(0 - scrlStack->value());
}

// row counts from 1. skipColumn names the cell the user is typing in, which must not be
// overwritten; -1 writes all three.
void TfrmSimulator::WriteMemoryRow(SimGrid* grid, int row, std::uint16_t address, int skipColumn) {
  const std::uint8_t byte = machine.ReadByte(address);
  if (skipColumn != 0) grid->SetCell(row - 1, 0, Korvel::HexText(address, 4));
  if (skipColumn != 1) grid->SetCell(row - 1, 1, Korvel::HexText(byte, 2));
  if (skipColumn != 2) grid->SetCell(row - 1, 2, Korvel::ByteAsText(byte));
}

void TfrmSimulator::WriteByteCells(SimGrid* grid, int row, std::uint16_t address) {
  const std::uint8_t byte = machine.ReadByte(address);
  grid->SetCell(row - 1, 1, Korvel::HexText(byte, 2));
  grid->SetCell(row - 1, 2, Korvel::ByteAsText(byte));
}

void TfrmSimulator::UpdateMemoryViews(bool memory, bool stack) {
  if (memory) {
    const std::uint16_t p = MemoryViewPosition();
    for (int r = 1; r <= kMemoryRows; ++r) {
      // A refresh during typing passes over the edited cell and still updates its neighbours in
      // the row.
      const int skip = editedMemoryCell[1] == r ? editedMemoryCell[0] : -1;
      // The 16-bit cast wraps the view at the top of memory: p = 65530 and r = 16 give 65545,
      // shown as address 9.
      WriteMemoryRow(grdMemory, r, static_cast<std::uint16_t>(p + r - 1), skip);
    }
  }
  if (stack) {
    const std::uint16_t s = static_cast<std::uint16_t>(scrlStack->value());
    const std::uint16_t yg = ReadRegister(korvel::RegYG);
    QLabel* arrow = nullptr;
    for (int r = 1; r <= kStackRows; ++r) {
      // Addresses fall from top to bottom: with s = 0x8001, row 1 shows 0x8006 and row 8 shows
      // 0x7FFF. The sum wraps at 16 bits.
      const auto address = static_cast<std::uint16_t>(8 - s - r);
      const int skip = editedStackCell[1] == r ? editedStackCell[0] : -1;
      WriteMemoryRow(grdStack, r, address, skip);
      if (address == yg) arrow = imgStkPointer[kStackRows - r];
    }
    // Exactly one arrow, beside the row holding YG, or none.
    if (arrow != currentStackArrow) {
      if (currentStackArrow) currentStackArrow->hide();
      currentStackArrow = arrow;
      if (currentStackArrow) currentStackArrow->show();
    }
  }
}

void TfrmSimulator::UpdateRegisterViews() {
  for (int c = 0; c < 8; ++c) {
    const RegisterColumn& column = kRegisterColumns[c];
    grdRegisters->SetCell(0, c, Korvel::HexText(ReadRegister(column.id), column.digits));
  }
  UpdateStatusViews(false, true);
}

// The two halves are separate so that typing in DK refreshes the flags, and typing a flag
// refreshes DK, without overwriting the cell being edited.
void TfrmSimulator::UpdateStatusViews(bool dkCell, bool flags) {
  const std::uint16_t dk = ReadRegister(korvel::RegDK);
  if (dkCell) grdRegisters->SetCell(0, kDkColumn, Korvel::HexText(dk & 0xFF, 2));
  if (flags)
    for (int c = 0; c < 6; ++c)
      grdStatusRegister->SetCell(0, c, (dk & kFlagColumns[c].mask) ? QStringLiteral("1") : QStringLiteral("0"));
}

void TfrmSimulator::UpdateAddressCells(std::uint16_t address, bool memory, bool stack) {
  auto update = [this](std::uint16_t a, bool inMemory, bool inStack) {
    if (inMemory) {
      // Unsigned wrap-around makes one comparison cover both ends. With the view at 0x8070,
      // address 0x8078 gives offset 8 and row 9, while 0x806F gives 0xFFFF and is skipped.
      const auto offset = static_cast<std::uint16_t>(a - MemoryViewPosition());
      if (offset <= 15) WriteByteCells(grdMemory, offset + 1, a);
    }
    if (inStack) {
      const auto offset = static_cast<std::uint16_t>(a - StackViewBase());
      // Offset 0 is the bottom row 8, offset 7 the top row 1.
      if (offset <= 7) WriteByteCells(grdStack, 8 - offset, a);
    }
  };
  update(address, memory, stack);
  // What a port's data address reads depends on its direction register.
  if (address == 0x8081 || address == 0x8084) update(static_cast<std::uint16_t>(address - 1), true, true);
}

void TfrmSimulator::RestoreEditedCells(bool memory, bool stack, bool registers, bool flags) {
  if (memory && editedMemoryCell[0] >= 0) {
    const int column = editedMemoryCell[0];
    const int r = editedMemoryCell[1];
    // The marker is cleared before the cell is rewritten; from then on normal refreshes include
    // it.
    editedMemoryCell[0] = editedMemoryCell[1] = -1;
    const auto address = static_cast<std::uint16_t>(MemoryViewPosition() + r - 1);
    if (column == 0)
      grdMemory->SetCell(r - 1, 0, Korvel::HexText(address, 4));
    else
      WriteByteCells(grdMemory, r, address);
  }
  if (stack && editedStackCell[0] >= 0) {
    const int column = editedStackCell[0];
    const int r = editedStackCell[1];
    editedStackCell[0] = editedStackCell[1] = -1;
    // The same address formula as in UpdateMemoryViews; the two must change together.
    const auto address = static_cast<std::uint16_t>(8 - scrlStack->value() - r);
    if (column == 0)
      grdStack->SetCell(r - 1, 0, Korvel::HexText(address, 4));
    else
      WriteByteCells(grdStack, r, address);
  }
  if (registers && editedRegisterColumn >= 0) {
    const RegisterColumn& column = kRegisterColumns[editedRegisterColumn];
    const int c = editedRegisterColumn;
    editedRegisterColumn = -1;
    grdRegisters->SetCell(0, c, Korvel::HexText(ReadRegister(column.id), column.digits));
  }
  if (flags && editedFlagColumn >= 0) {
    const int c = editedFlagColumn;
    editedFlagColumn = -1;
    const std::uint16_t dk = ReadRegister(korvel::RegDK);
    grdStatusRegister->SetCell(0, c, (dk & kFlagColumns[c].mask) ? QStringLiteral("1") : QStringLiteral("0"));
  }
}

void TfrmSimulator::grdMemoryOnSetEditText(int r, int column, const QString& text) {
  // While a run is going, the machine belongs to the thread and typed text is not applied.
  if (running) return;
  try {
    const std::uint16_t p = MemoryViewPosition();
    if (column == 0) {
      // The typed address is meant for row r, so the view starts r - 1 lower: 0x0100 typed in row
      // 3 gives 0x00FE.
      const auto position = static_cast<std::uint16_t>(Korvel::HexCellValue(text) - r + 1);
      if (position != p) {
        // Marked before setValue, whose handler refreshes the grid at once and would otherwise
        // overwrite the text being typed.
        editedMemoryCell[0] = 0;
        editedMemoryCell[1] = r;
        scrlMemory->setValue(position);
      }
      return;
    }
    const auto address = static_cast<std::uint16_t>(p + r - 1);
    // Hex input is cut to its low byte, so a value of 0x1FF stores 0xFF; column 2 takes the byte
    // of the typed character.
    const std::uint8_t typed = column == 1 ? static_cast<std::uint8_t>(Korvel::HexCellValue(text) & 0xFF)
                                           : Korvel::CharCellByte(text);
    if (machine.ReadByte(address) != typed) {
      editedMemoryCell[0] = column;
      editedMemoryCell[1] = r;
      machine.WriteMemory(typed, address, 1);
      if (column == 1)
        grdMemory->SetCell(r - 1, 2, Korvel::ByteAsText(typed));
      else
        grdMemory->SetCell(r - 1, 1, Korvel::HexText(typed, 2));
    }
    // The stack grid may show the same address; this grid has been updated by hand above, around
    // the cell in use.
    UpdateAddressCells(address, false, true);
  } catch (const std::exception&) {
    // The marker goes first, so the full refresh also replaces the text that could not be used.
    editedMemoryCell[0] = editedMemoryCell[1] = -1;
    UpdateMemoryViews(true, false);
  }
}

void TfrmSimulator::grdStackOnSetEditText(int r, int column, const QString& text) {
  if (running) return;
  try {
    const auto s = static_cast<std::uint16_t>(scrlStack->value());
    if (column == 0) {
      // The row formula solved for the position: 0x7FFF typed in row 8 gives 8 - 8 - 0x7FFF =
      // 0x8001 in 16 bits.
      const auto position = static_cast<std::uint16_t>(8 - r - Korvel::HexCellValue(text));
      if (position != s) {
        editedStackCell[0] = 0;
        editedStackCell[1] = r;
        scrlStack->setValue(position);
      }
      return;
    }
    const auto address = static_cast<std::uint16_t>(8 - s - r);
    const std::uint8_t typed = column == 1 ? static_cast<std::uint8_t>(Korvel::HexCellValue(text) & 0xFF)
                                           : Korvel::CharCellByte(text);
    if (machine.ReadByte(address) != typed) {
      editedStackCell[0] = column;
      editedStackCell[1] = r;
      machine.WriteMemory(typed, address, 1);
      if (column == 1)
        grdStack->SetCell(r - 1, 2, Korvel::ByteAsText(typed));
      else
        grdStack->SetCell(r - 1, 1, Korvel::HexText(typed, 2));
    }
    UpdateAddressCells(address, true, false);
  } catch (const std::exception&) {
    editedStackCell[0] = editedStackCell[1] = -1;
    UpdateMemoryViews(false, true);
  }
}

void TfrmSimulator::grdRegistersSetEditText(int, int column, const QString& text) {
  if (running || column < 0 || column >= 8) return;
  try {
    const RegisterColumn& reg = kRegisterColumns[column];
    const std::uint16_t typed = Korvel::HexCellValue(text);
    if (ReadRegister(reg.id) == typed) return;
    editedRegisterColumn = column;
    // The old line is unmarked while PS still names it; the new one is marked after SetRegister.
    if (column == kPsColumn) ClearCurrentLine();
    machine.SetRegister(typed, reg.id);
    if (column == kYgColumn) btnStackClick();
    if (column == kPsColumn) HighlightCurrentLine();
    if (column == kDkColumn) UpdateStatusViews(false, true);
  } catch (const std::exception&) {
    editedRegisterColumn = -1;
    UpdateRegisterViews();
  }
}

void TfrmSimulator::grdStatusRegisterSetEditText(int, int column, const QString& text) {
  if (running || column < 0 || column >= 6) return;
  try {
    const bool typed = (Korvel::ParseBinary(text) & 1) != 0;
    const std::uint16_t dk = ReadRegister(korvel::RegDK);
    const std::uint8_t mask = kFlagColumns[column].mask;
    if (typed != ((dk & mask) != 0)) {
      editedFlagColumn = column;
      // Changes this one bit and keeps the rest: DK = 0x21 with E typed as 0 becomes 0x20.
      machine.SetRegister(typed ? (dk | mask) : (dk & ~mask), korvel::RegDK);
    }
    UpdateStatusViews(true, false);
  } catch (const Korvel::BinaryNumberError&) {
    // Not a binary digit: nothing is written and the flags show again.
    editedFlagColumn = -1;
    UpdateRegisterViews();
  }
}

// ---------------------------------------------------------------------------
// Scrolling
// ---------------------------------------------------------------------------

void TfrmSimulator::scrlMemoryChange(int position) {
  // The range -1 .. 65536 lets the view wrap in both directions.
  if (position == kScrollMinimum) {
    // setValue emits valueChanged again, and that nested call does the refresh; hence the return.
    scrlMemory->setValue(65535);
    return;
  }
  if (position == kScrollMaximum) {
    scrlMemory->setValue(0);
    return;
  }
  machine.memoryView.Set(position);
  UpdateMemoryViews(true, false);
}

void TfrmSimulator::scrlStackChange(int position) {
  if (position == kScrollMinimum) {
    scrlStack->setValue(65535);
    return;
  }
  if (position == kScrollMaximum) {
    scrlStack->setValue(0);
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

// Runs on the window's thread when stackNotifier_ delivers a change, and is called directly by
// btnStackClick during a run and by ThreadFinished.
void TfrmSimulator::FollowStackView() {
  if (followingMachine_) return;
  const int position = machine.stackView.Get() & 0xFFFF;
  if (scrlStack->value() != position) {
    // Keeps scrlStackChange from writing this position back into the machine it came from.
    followingMachine_ = true;
    scrlStack->setValue(position);  // refreshes through scrlStackChange
    followingMachine_ = false;
  } else {
    // An unchanged position can still hide changed bytes or a moved YG, so the rows are refreshed
    // anyway.
    UpdateMemoryViews(false, true);
  }
}

void TfrmSimulator::btnStackClick() {
  if (running) {
    // During a run the machine owns the position; the view only catches up.
    FollowStackView();
    return;
  }
  const std::uint16_t yg = ReadRegister(korvel::RegYG);
  scrlStack->setValue(static_cast<std::uint16_t>(0 - yg));
}

// ---------------------------------------------------------------------------
// PIA panel
// ---------------------------------------------------------------------------

void TfrmSimulator::SwitchToggled() {
  // Collects the eight switches into one byte, switch 0 as bit 7: switches 0 and 7 on give 0x81.
  std::uint8_t pins = 0;
  for (int i = 0; i < 8; ++i)
    if (switches[i] && switches[i]->IsOn()) pins |= static_cast<std::uint8_t>(1u << (7 - i));
  machine.SetPortAInput(pins);
  // Both grids may show the port address, so its cells are read again after the pins change.
  UpdateAddressCells(0x8080, true, true);
}

void TfrmSimulator::UpdateLeds() {
  const std::uint8_t data = machine.ReadByte(0x8083);
  const std::uint8_t direction = machine.ReadByte(0x8084);
  // An LED lights when its data bit is 1 and the direction register marks the bit with 1. Data
  // 0xF0 and direction 0x3C give 0x30, which lights LEDs 2 and 3.
  const std::uint8_t lit = data & direction;
  for (int i = 0; i < 8; ++i)
    if (leds[i]) leds[i]->SetOn((lit >> (7 - i)) & 1);
}

// ---------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------

void TfrmSimulator::EnableMachineControls(bool enabled) {
  // The list needs its type spelled out because grids and scroll bars are different classes. The
  // switches and the stack button are left out and stay enabled during a run.
  for (QWidget* control : std::initializer_list<QWidget*>{grdMemory, grdStack, grdRegisters,
                                                          grdStatusRegister, scrlMemory, scrlStack})
    control->setEnabled(enabled);
  for (QAction* action : {actIlkDurum, actBirKomutYurut, actCalistir, actImleceKadarCalistir,
                          actDuraksamaNoktasi, actTestlerleDenetle})
    action->setEnabled(enabled);
  actDurdur->setEnabled(!enabled);
}

void TfrmSimulator::actBirKomutYurutExecute() {
  if (running) return;
  // The step runs on the window's own thread and running stays false; PS may change in it, so the
  // line is unmarked before and marked after.
  ClearCurrentLine();
  EnableMachineControls(false);
  try {
    machine.ExecuteInstruction();  // an INT is executed like any other instruction
  } catch (const std::exception& error) {
    // After a failed instruction the views below are refreshed all the same, so they show the
    // state it left.
    Korvel::ShowErrorBox(this, QString::fromStdString(error.what()));
  }
  UpdateMemoryViews(machine.memoryViewChanged, machine.stackViewChanged);
  UpdateRegisterViews();
  machine.memoryViewChanged = false;
  machine.stackViewChanged = false;
  EnableMachineControls(true);
  HighlightCurrentLine();
}

void TfrmSimulator::actCalistirExecute() {
  if (running) return;
  ClearCurrentLine();
  EnableMachineControls(false);
  StartRun(nullptr);
}

void TfrmSimulator::actImleceKadarCalistirExecute() {
  if (running) return;
  ClearCurrentLine();
  EnableMachineControls(false);
  // ClearCurrentLine has not moved the caret, so this is still the line the user chose.
  const auto found = lineToAddress.find(CaretLine());
  if (found != lineToAddress.end()) {
    const Breakpoint target{Operand(found->second)};
    StartRun(&target);
  } else {
    StartRun(nullptr);  // a line without code runs like Run
  }
}

// A null target means a plain run; breakpoints are handed over in either case.
void TfrmSimulator::StartRun(const Breakpoint* target) {
  if (running) return;
  StartThread(target ? new Korvel::ExecutionThread(*target, breakpoints, machine)
                     : new Korvel::ExecutionThread(machine, breakpoints));
}

// Takes ownership of started, so a refused thread is deleted here.
bool TfrmSimulator::StartThread(Korvel::ExecutionThread* started) {
  if (running) {
    delete started;
    return false;
  }
  running = true;
  // Set before start, so that the end callback recognises the thread even if the run ends at once.
  thread = started;
  started->SetOnTerminate(this, [this, started] {
    // An end reported late for a thread already handled or replaced is ignored.
    if (thread == started) HandleThreadEnd(started);
  });
  started->start(QThread::NormalPriority);
  return true;
}

void TfrmSimulator::HandleThreadEnd(Korvel::ExecutionThread* ended) {
  // Both the end callback and FormClose come here; the first clears thread and the second then
  // returns, so one run is closed once.
  if (thread != ended || !ended) return;
  thread = nullptr;
  // run() must have returned before the result is read and the object is released.
  ended->wait();
  const korvel::RunResult result = ended->Result();
  // deleteLater, because this may be called from the thread object's own end callback.
  ended->deleteLater();
  // The message box comes first; the views are refreshed once it is closed.
  if (result.reason == korvel::StopReason::Error)
    Korvel::ShowErrorBox(this, QString::fromStdString(result.errorMessage));
  ThreadFinished();
}

void TfrmSimulator::ThreadFinished() {
  // Cleared after the error box has closed, so commands and cell edits stay blocked while the box
  // is open.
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

void TfrmSimulator::actDurdurExecute() {
  // Just asks the thread to end; the clean-up follows through HandleThreadEnd.
  if (thread) thread->Terminate();
}

void TfrmSimulator::actDuraksamaNoktasiExecute() {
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
    // Not forced, so a breakpoint set on the current line is stored but stays blue for now.
    MarkBreakpointLine(line, false);
  }
}

void TfrmSimulator::actTestlerleDenetleExecute() { Korvel::TestResultsDialog::CheckWithTests(this); }

void TfrmSimulator::actIlkDurumExecute() {
  if (running) return;
  ClearCurrentLine();
  // This command writes PS alone, back to the address noted in FormShow; it does not reset memory
  // or the other registers.
  machine.SetRegister(startAddress.value, korvel::RegPS);
  UpdateRegisterViews();
  HighlightCurrentLine();
}

// Goes through closeEvent, so FormClose ends a run and tells the editor.
void TfrmSimulator::actEditoreDonExecute() { close(); }

void TfrmSimulator::actCikisExecute() {
  if (thread) {
    thread->Terminate();
    // The thread is finished before the signal, so whoever ends the program finds no run in
    // progress.
    thread->wait();
  }
  emit exitRequested();
}

void TfrmSimulator::actYazdirExecute() {
  // Splitting empty text gives one empty line, so an empty document is passed on as no lines at
  // all.
  const QStringList lines = edtSimulator->toPlainText().split(QLatin1Char('\n'));
  Korvel::PrintLinesWithDialog(this, edtSimulator->document()->isEmpty() ? QStringList() : lines,
                               windowTitle(), pageStarts);
}

void TfrmSimulator::actHakkindaExecute() { emit aboutRequested(); }

void TfrmSimulator::Action11Click() { emit instructionSetRequested(); }

void TfrmSimulator::UpdateTextActions() {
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
  actKopyala->setEnabled(selection);
  // Paste needs both a writable target and text on the clipboard, so the read-only listing leaves
  // it disabled.
  actYapistir->setEnabled(editable && clipboardText);
}

void TfrmSimulator::ApplyToFocusWidget(int command) {
  QWidget* focus = QApplication::focusWidget();
  // qobject_cast gives null for a missing focus too, so without a text widget the command does
  // nothing.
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
