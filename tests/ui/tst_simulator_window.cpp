// The simulator window as a user drives it: line marks through steps,
// breakpoints, runs and First state; the enabled states while a program runs;
// runs that end by breakpoint, target, INT, error and Stop; switches and LEDs
// while a program runs; closing during a run.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTranslator>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include "tst_simulator_support.h"
#include "ui/CellText.h"
#include "ui/PiaPanel.h"

using simtest::Look;

namespace {

// Line numbers of this program are used by the tests below.
const std::vector<std::string> kCounter = simtest::Source({
    "* count in A",      // 0
    "START\tLDA\tA,1",   // 1
    "LOOP\tINC\tA",      // 2
    "\tNOP",             // 3
    "\tBRA\tLOOP",       // 4
    "\tEND",             // 5
});

// Shows port A (the switches) on port B (the LEDs) until stopped.
const std::vector<std::string> kEcho = simtest::Source({
    "START\tLDA\tA,$FF",   // 0
    "\tSTA\tA,$8084",      // 1
    "LOOP\tLDA\tA,<$8080>",  // 2
    "\tSTA\tA,$8083",      // 3
    "\tBRA\tLOOP",         // 4
    "\tEND",               // 5
});

// Pushes and pulls in a loop: the stack view moves all the time.
const std::vector<std::string> kStackLoop = simtest::Source({
    "START\tLDA\tA,$5A",  // 0
    "LOOP\tPSH\tA",       // 1
    "\tPUL\tB",           // 2
    "\tBRA\tLOOP",        // 3
    "\tEND",              // 4
});

const std::vector<std::string> kStopsAtInt = simtest::Source({
    "* stops at INT",   // 0
    "START\tLDA\tA,7",  // 1
    "\tINT",            // 2
    "\tNOP",            // 3
    "\tEND",            // 4
});

// $FF is no instruction: the run fails on it.
const std::vector<std::string> kBadOpcode = simtest::Source({
    "START\tLDA\tA,2",  // 0
    "\tNOP",            // 1
    "BAD\tDAT\t$FF",    // 2
    "\tEND",            // 3
});

QString RegisterCell(TfrmSimulator& window, int column) { return window.grdRegisters->Cell(0, column); }

std::uint16_t PS(TfrmSimulator& window) { return window.machine.GetRegister(korvel::RegPS); }

bool WaitForRunEnd(TfrmSimulator& window, int timeoutMs = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (window.IsRunning() && timer.elapsed() < timeoutMs) QTest::qWait(5);
  return !window.IsRunning();
}

}  // namespace

class TestSimulatorWindow : public QObject {
  Q_OBJECT

 private slots:
  void showingMarksStartLineAndFillsViews();
  void stepsMoveTheBlueLine();
  void breakpointMarksFollowTheRules();
  void runStopsAtBreakpointAndMovesOnFromIt();
  void runUntilCursor_data();
  void runUntilCursor();
  void runStopsBeforeIntAndStepExecutesIt();
  void runErrorShowsBoxBeforeTheViewsRefresh();
  void stepErrorShowsBoxAndKeepsPsOnTheFailingInstruction();
  void controlsWhileRunningAndStop();
  void firstStateRestoresPsOnly();
  void switchesAndLedsFollowARunningProgram();
  void stackViewFollowsARunningProgram();
  void closingDuringARunStopsItAndReturnsToTheEditor();
  void newAssemblyClearsBreakpoints();
  void textsAndShortcuts();
  void layoutAtDefaultAndMinimumSize();
  void textCommandsActOnTheFocusedWidget();
  void retranslatesOnLanguageChange();
};

void TestSimulatorWindow::showingMarksStartLineAndFillsViews() {
  TfrmSimulator window;
  QVERIFY(simtest::AssembleAndShow(window, kCounter));
  QCOMPARE(simtest::LineLook(window, 1), Look::Blue);
  for (int line : {0, 2, 3, 4, 5}) QCOMPARE(simtest::LineLook(window, line), Look::Default);
  QCOMPARE(window.CaretLine(), 1);
  QCOMPARE(window.edtSimulator->textCursor().positionInBlock(), 0);
  QCOMPARE(window.lineStarts.size(), kCounter.size() + 1);

  QCOMPARE(RegisterCell(window, 6), QStringLiteral("0000"));  // PS
  QCOMPARE(RegisterCell(window, 5), QStringLiteral("7FFF"));  // YG
  QCOMPARE(window.grdMemory->Cell(0, 0), QStringLiteral("0000"));  // memory view starts at PS
  QCOMPARE(window.grdMemory->Cell(0, 1), QStringLiteral("00"));    // LDA's opcode
  // YG in the bottom stack row, with its arrow.
  QCOMPARE(window.grdStack->Cell(7, 0), QStringLiteral("7FFF"));
  QCOMPARE(window.grdStack->Cell(0, 0), QStringLiteral("8006"));
  QCOMPARE(window.currentStackArrow, window.imgStkPointer[0]);
  QVERIFY(window.imgStkPointer[0]->isVisible());
  for (int i = 1; i < 8; ++i) QVERIFY(!window.imgStkPointer[i]->isVisible());
}

void TestSimulatorWindow::stepsMoveTheBlueLine() {
  TfrmSimulator window;
  QVERIFY(simtest::AssembleAndShow(window, kCounter));
  window.actBirKomutYurut->trigger();
  QCOMPARE(simtest::LineLook(window, 1), Look::Default);
  QCOMPARE(simtest::LineLook(window, 2), Look::Blue);
  QCOMPARE(RegisterCell(window, 0), QStringLiteral("01"));
  for (int i = 0; i < 3; ++i) window.actBirKomutYurut->trigger();  // INC, NOP, BRA
  QCOMPARE(simtest::LineLook(window, 2), Look::Blue);
  QCOMPARE(simtest::LineLook(window, 4), Look::Default);
  QCOMPARE(RegisterCell(window, 0), QStringLiteral("02"));
  QVERIFY(window.actBirKomutYurut->isEnabled());
  QVERIFY(!window.actDurdur->isEnabled());
}

void TestSimulatorWindow::breakpointMarksFollowTheRules() {
  TfrmSimulator window;
  QVERIFY(simtest::AssembleAndShow(window, kCounter));

  // On a line without code F5 does nothing.
  simtest::PutCaretOnLine(window, 0);
  window.actDuraksamaNoktasi->trigger();
  QVERIFY(window.breakpoints.empty());

  // Set and removed again: red, then the default look.
  simtest::PutCaretOnLine(window, 3);
  window.actDuraksamaNoktasi->trigger();
  QCOMPARE(simtest::LineLook(window, 3), Look::Red);
  QCOMPARE(window.breakpoints.size(), std::size_t{1});
  window.actDuraksamaNoktasi->trigger();
  QCOMPARE(simtest::LineLook(window, 3), Look::Default);
  QVERIFY(window.breakpoints.empty());

  // On the line PS stands on it stays blue; when PS leaves, it turns red.
  simtest::PutCaretOnLine(window, 1);
  window.actDuraksamaNoktasi->trigger();
  QCOMPARE(simtest::LineLook(window, 1), Look::Blue);
  window.actBirKomutYurut->trigger();
  QCOMPARE(simtest::LineLook(window, 1), Look::Red);
  QCOMPARE(simtest::LineLook(window, 2), Look::Blue);

  // Removing the breakpoint of the line PS stands on repaints it blue.
  simtest::PutCaretOnLine(window, 2);
  window.actDuraksamaNoktasi->trigger();
  QCOMPARE(simtest::LineLook(window, 2), Look::Blue);
  window.actDuraksamaNoktasi->trigger();
  QCOMPARE(simtest::LineLook(window, 2), Look::Blue);

  // The end line carries the address after the program: it takes one.
  simtest::PutCaretOnLine(window, 5);
  window.actDuraksamaNoktasi->trigger();
  QCOMPARE(simtest::LineLook(window, 5), Look::Red);
}

void TestSimulatorWindow::runStopsAtBreakpointAndMovesOnFromIt() {
  TfrmSimulator window;
  QVERIFY(simtest::AssembleAndShow(window, kCounter));
  simtest::PutCaretOnLine(window, 3);
  window.actDuraksamaNoktasi->trigger();
  window.actCalistir->trigger();
  QVERIFY(WaitForRunEnd(window));
  QCOMPARE(PS(window), simtest::AddressOfLine(window, 3));
  QCOMPARE(simtest::LineLook(window, 3), Look::Blue);
  QCOMPARE(RegisterCell(window, 0), QStringLiteral("02"));

  // Started on the breakpoint, the run executes it and comes round again.
  window.actCalistir->trigger();
  QVERIFY(WaitForRunEnd(window));
  QCOMPARE(PS(window), simtest::AddressOfLine(window, 3));
  QCOMPARE(RegisterCell(window, 0), QStringLiteral("03"));
  QCOMPARE(simtest::LineLook(window, 3), Look::Blue);

  // Left by a step, the line shows its breakpoint again.
  window.actBirKomutYurut->trigger();
  QCOMPARE(simtest::LineLook(window, 3), Look::Red);
  QCOMPARE(simtest::LineLook(window, 4), Look::Blue);
}

void TestSimulatorWindow::runUntilCursor_data() {
  QTest::addColumn<int>("caretLine");
  QTest::addColumn<int>("breakpointLine");  // -1: none
  QTest::addColumn<int>("stepsFirst");
  QTest::addColumn<int>("stopLine");
  QTest::addColumn<QString>("registerA");

  QTest::newRow("target line") << 4 << -1 << 0 << 4 << "02";
  // Target and breakpoint on one line: the run stops there once.
  QTest::newRow("target is a breakpoint") << 3 << 3 << 0 << 3 << "02";
  // The target is the current line: the run goes round the loop once.
  QTest::newRow("target is the current line") << 2 << -1 << 1 << 2 << "02";
  // A breakpoint before the target wins.
  QTest::newRow("breakpoint before target") << 4 << 3 << 0 << 3 << "02";
}

void TestSimulatorWindow::runUntilCursor() {
  QFETCH(int, caretLine);
  QFETCH(int, breakpointLine);
  QFETCH(int, stepsFirst);
  QFETCH(int, stopLine);
  QFETCH(QString, registerA);
  TfrmSimulator window;
  QVERIFY(simtest::AssembleAndShow(window, kCounter));
  for (int i = 0; i < stepsFirst; ++i) window.actBirKomutYurut->trigger();
  if (breakpointLine >= 0) {
    simtest::PutCaretOnLine(window, breakpointLine);
    window.actDuraksamaNoktasi->trigger();
  }
  simtest::PutCaretOnLine(window, caretLine);
  window.actImleceKadarCalistir->trigger();
  QVERIFY(WaitForRunEnd(window));
  QCOMPARE(PS(window), simtest::AddressOfLine(window, stopLine));
  QCOMPARE(simtest::LineLook(window, stopLine), Look::Blue);
  QCOMPARE(RegisterCell(window, 0), registerA);
}

void TestSimulatorWindow::runStopsBeforeIntAndStepExecutesIt() {
  TfrmSimulator window;
  window.machine.WriteMemory(0x0100, 0xFFFA, 2);  // INT vector
  QVERIFY(simtest::AssembleAndShow(window, kStopsAtInt));
  // Run until cursor with the caret on a comment line runs like Run.
  simtest::PutCaretOnLine(window, 0);
  window.actImleceKadarCalistir->trigger();
  QVERIFY(WaitForRunEnd(window));
  QCOMPARE(PS(window), simtest::AddressOfLine(window, 2));
  QCOMPARE(simtest::LineLook(window, 2), Look::Blue);
  QCOMPARE(RegisterCell(window, 0), QStringLiteral("07"));
  // A single step executes the INT: PS goes to the interrupt routine, which
  // has no listing line, so no line is blue.
  window.actBirKomutYurut->trigger();
  QCOMPARE(PS(window), std::uint16_t{0x0100});
  for (int line = 0; line < 5; ++line) QCOMPARE(simtest::LineLook(window, line), Look::Default);
}

void TestSimulatorWindow::runErrorShowsBoxBeforeTheViewsRefresh() {
  simtest::ErrorBoxRecorder boxes;
  TfrmSimulator window;
  QVERIFY(simtest::AssembleAndShow(window, kBadOpcode));
  bool runningWhenShown = false;
  QString registerAWhenShown;
  Korvel::SetErrorBoxHook([&](const QString& message) {
    boxes.messages << message;
    runningWhenShown = window.IsRunning();
    registerAWhenShown = RegisterCell(window, 0);
  });
  window.actCalistir->trigger();
  QVERIFY(WaitForRunEnd(window));
  QCOMPARE(boxes.messages, QStringList{QStringLiteral("Simulator error: Bad command in PS.")});
  QVERIFY(runningWhenShown);                           // the finished handling had not run
  QCOMPARE(registerAWhenShown, QStringLiteral("00"));  // nor had the views been refreshed
  QCOMPARE(RegisterCell(window, 0), QStringLiteral("02"));
  QCOMPARE(PS(window), simtest::AddressOfLine(window, 3) - 1);  // on the bad byte
  QVERIFY(window.actCalistir->isEnabled());
}

void TestSimulatorWindow::stepErrorShowsBoxAndKeepsPsOnTheFailingInstruction() {
  simtest::ErrorBoxRecorder boxes;
  TfrmSimulator window;
  QVERIFY(simtest::AssembleAndShow(window, kBadOpcode));
  window.actBirKomutYurut->trigger();
  window.actBirKomutYurut->trigger();
  const std::uint16_t bad = PS(window);
  window.actBirKomutYurut->trigger();
  QCOMPARE(boxes.messages, QStringList{QStringLiteral("Simulator error: Bad command in PS.")});
  QCOMPARE(PS(window), bad);
  QCOMPARE(RegisterCell(window, 6), Korvel::HexText(bad, 4));
  QVERIFY(window.actBirKomutYurut->isEnabled());
}

void TestSimulatorWindow::controlsWhileRunningAndStop() {
  TfrmSimulator window;
  QVERIFY(simtest::AssembleAndShow(window, kCounter));
  window.actCalistir->trigger();
  QVERIFY(window.IsRunning());
  for (QAction* action : {window.actIlkDurum, window.actBirKomutYurut, window.actCalistir,
                          window.actImleceKadarCalistir, window.actDuraksamaNoktasi})
    QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
  for (QWidget* control : std::initializer_list<QWidget*>{window.grdMemory, window.grdStack, window.grdRegisters,
                                                          window.grdStatusRegister, window.scrlMemory,
                                                          window.scrlStack})
    QVERIFY(!control->isEnabled());
  for (QAction* action : {window.actDurdur, window.actEditoreDon, window.actCikis, window.actYazdir,
                          window.actHakkinda, window.Action1, window.actTumunuSec})
    QVERIFY2(action->isEnabled(), qPrintable(action->text()));
  QVERIFY(window.switches[0]->isEnabled());

  // The commands that touch the machine do nothing while it runs.
  simtest::PutCaretOnLine(window, 3);
  window.actDuraksamaNoktasi->trigger();
  window.actDuraksamaNoktasiExecute();
  window.actIlkDurumExecute();
  window.actBirKomutYurutExecute();
  QVERIFY(window.breakpoints.empty());
  QTest::qWait(50);
  QVERIFY(window.IsRunning());

  window.actDurdur->trigger();
  QVERIFY(WaitForRunEnd(window));
  QVERIFY(window.actCalistir->isEnabled());
  QVERIFY(!window.actDurdur->isEnabled());
  QVERIFY(window.grdMemory->isEnabled());
  // PS stands on one of the loop's instructions, which is blue.
  const int line = simtest::LineOf(window, PS(window));
  QVERIFY(line >= 2 && line <= 4);
  QCOMPARE(simtest::LineLook(window, line), Look::Blue);
}

void TestSimulatorWindow::firstStateRestoresPsOnly() {
  TfrmSimulator window;
  QVERIFY(simtest::AssembleAndShow(window, kCounter));
  simtest::PutCaretOnLine(window, 4);
  window.actImleceKadarCalistir->trigger();
  QVERIFY(WaitForRunEnd(window));
  window.actIlkDurum->trigger();
  QCOMPARE(PS(window), std::uint16_t{0});
  QCOMPARE(simtest::LineLook(window, 1), Look::Blue);
  QCOMPARE(simtest::LineLook(window, 4), Look::Default);
  QCOMPARE(RegisterCell(window, 0), QStringLiteral("02"));  // A keeps what the program left
  QCOMPARE(RegisterCell(window, 6), QStringLiteral("0000"));
}

void TestSimulatorWindow::switchesAndLedsFollowARunningProgram() {
  TfrmSimulator window;
  QVERIFY(simtest::AssembleAndShow(window, kEcho));
  window.actCalistir->trigger();
  QVERIFY(window.IsRunning());

  // Switch 0 is bit 7, switch 7 bit 0; LED i shows bit 7 - i. Their tips
  // name them by bit and port, as the panel's labels do.
  QCOMPARE(window.switches[0]->toolTip(), QStringLiteral("bit 7 of port A, $8080"));
  QCOMPARE(window.switches[7]->toolTip(), QStringLiteral("bit 0 of port A, $8080"));
  QCOMPARE(window.leds[2]->toolTip(), QStringLiteral("bit 5 of port B, $8083"));
  QTest::mouseClick(window.switches[0], Qt::LeftButton);
  QTest::mouseClick(window.switches[5], Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(window.leds[0]->IsOn() && window.leds[5]->IsOn(), 2000);
  for (int i : {1, 2, 3, 4, 6, 7}) QVERIFY(!window.leds[i]->IsOn());

  // A double-click (a click, then the double-click event) toggles twice:
  // switch 5 ends where it was.
  QTest::mouseClick(window.switches[5], Qt::LeftButton);
  QTest::mouseDClick(window.switches[5], Qt::LeftButton);
  QTest::mouseRelease(window.switches[5], Qt::LeftButton);
  QVERIFY(window.switches[5]->IsOn());
  QTest::mouseClick(window.switches[0], Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(!window.leds[0]->IsOn(), 2000);
  QVERIFY(window.leds[5]->IsOn());

  // Repaints only on changes: a program that rewrites port B millions of
  // times changes each LED picture a handful of times.
  QTest::qWait(200);
  for (Korvel::LED* led : window.leds) QVERIFY(led->PictureChanges() <= 2);

  window.actDurdur->trigger();
  QVERIFY(WaitForRunEnd(window));
  QCOMPARE(window.machine.ReadByte(0x8080), std::uint8_t{0x04});
}

void TestSimulatorWindow::stackViewFollowsARunningProgram() {
  TfrmSimulator window;
  QVERIFY(simtest::AssembleAndShow(window, kStackLoop));
  window.scrlStack->setValue(100);  // scrolled away: no arrow
  QVERIFY(window.currentStackArrow == nullptr);
  window.actCalistir->trigger();
  // The machine moves the stack view on the run's thread; the window follows
  // on its own thread, with YG (or YG after one push) in the bottom row.
  QTRY_VERIFY_WITH_TIMEOUT(window.scrlStack->value() != 100, 2000);
  QVERIFY(window.scrlStack->value() == 0x8001 || window.scrlStack->value() == 0x8002);
  QVERIFY(window.currentStackArrow != nullptr);
  window.actDurdur->trigger();
  QVERIFY(WaitForRunEnd(window));
  const std::uint16_t yg = window.machine.GetRegister(korvel::RegYG);
  QCOMPARE(window.grdStack->Cell(7, 0), Korvel::HexText(yg, 4));
  QCOMPARE(window.currentStackArrow, window.imgStkPointer[0]);
  QCOMPARE(window.machine.stackView.Get(), static_cast<int>(static_cast<std::uint16_t>(0 - yg)));
}

void TestSimulatorWindow::closingDuringARunStopsItAndReturnsToTheEditor() {
  TfrmSimulator window;
  QVERIFY(simtest::AssembleAndShow(window, kCounter));
  QSignalSpy editor(&window, &TfrmSimulator::editorRequested);
  window.actCalistir->trigger();
  QVERIFY(window.IsRunning());
  QTest::qWait(20);
  window.actEditoreDon->trigger();
  QVERIFY(!window.IsRunning());
  QVERIFY(window.thread == nullptr);
  QVERIFY(!window.isVisible());
  QCOMPARE(editor.count(), 1);
  // The views were refreshed once the run ended and the current line is
  // cleared for the editor's return.
  QCOMPARE(RegisterCell(window, 6), Korvel::HexText(PS(window), 4));
  for (int line = 0; line < 6; ++line) QCOMPARE(simtest::LineLook(window, line), Look::Default);
  QVERIFY(window.actCalistir->isEnabled());
  QTest::qWait(20);  // the thread's queued end notification finds nothing left to do
  QCOMPARE(editor.count(), 1);
}

void TestSimulatorWindow::newAssemblyClearsBreakpoints() {
  TfrmSimulator window;
  QVERIFY(simtest::AssembleAndShow(window, kCounter));
  window.switches[2]->Toggle();
  simtest::PutCaretOnLine(window, 3);
  window.actDuraksamaNoktasi->trigger();
  window.close();
  QVERIFY(simtest::AssembleAndShow(window, kCounter));
  QVERIFY(window.breakpoints.empty());
  QCOMPARE(simtest::LineLook(window, 3), Look::Default);
  QCOMPARE(simtest::LineLook(window, 1), Look::Blue);
  // The switches keep their positions across assemblies.
  QVERIFY(window.switches[2]->IsOn());
  QCOMPARE(window.machine.ReadByte(0x8080), std::uint8_t{0x20});
}

void TestSimulatorWindow::textsAndShortcuts() {
  TfrmSimulator window;
  QCOMPARE(window.windowTitle(), QStringLiteral("Korvel Simulation"));
  QCOMPARE(window.lblMemory->text(), QStringLiteral("  Memory:"));
  QCOMPARE(window.lblStack->text(), QStringLiteral("  Stack:"));
  QCOMPARE(window.btnStack->text(), QStringLiteral("Go to YG"));
  QCOMPARE(window.grdMemory->horizontalHeaderItem(0)->text(), QStringLiteral("Adress"));
  struct Expected {
    QAction* action;
    const char* text;
    const char* hint;
    QKeySequence shortcut;
  };
  const Expected expected[] = {
      {window.actBirKomutYurut, "&Run a single instruction", "Run a single instruction", QKeySequence(Qt::Key_F7)},
      {window.actCalistir, "&Run", "Run", QKeySequence(Qt::Key_F9)},
      {window.actImleceKadarCalistir, "&Run until cursor", "Run Until Cursor", QKeySequence(Qt::Key_F10)},
      {window.actDurdur, "&Stop", "Stop", QKeySequence(Qt::CTRL | Qt::Key_F2)},
      {window.actDuraksamaNoktasi, "&Breakpoint", "Breakpoint", QKeySequence(Qt::Key_F5)},
      {window.actIlkDurum, "&First state", "First state", QKeySequence(Qt::CTRL | Qt::Key_R)},
      {window.actEditoreDon, "&Return to Editor", "Return to Editor", QKeySequence()},
      {window.actCikis, "&Exit", nullptr, QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {window.actYazdir, "&Print", nullptr, QKeySequence(Qt::CTRL | Qt::Key_P)},
      {window.Action1, "Instruction set", "Displays instruction set", QKeySequence()},
  };
  for (const Expected& e : expected) {
    QCOMPARE(e.action->text(), QString::fromUtf8(e.text));
    if (e.hint) QCOMPARE(e.action->toolTip(), QString::fromUtf8(e.hint));
    QCOMPARE(e.action->shortcut(), e.shortcut);
  }
  // The tool bar: eight pictures' worth of buttons in the documented order.
  const QList<QAction*> tools = window.tlbToolBar->actions();
  QList<QAction*> buttons;
  for (QAction* action : tools)
    if (!action->isSeparator()) buttons << action;
  const QList<QAction*> order{window.actEditoreDon, window.actIlkDurum, window.actDuraksamaNoktasi,
                              window.actBirKomutYurut, window.actCalistir, window.actImleceKadarCalistir,
                              window.actDurdur};
  QCOMPARE(buttons, order);
  for (QAction* action : order) QVERIFY(!action->icon().isNull());

  QSignalSpy about(&window, &TfrmSimulator::aboutRequested);
  QSignalSpy rules(&window, &TfrmSimulator::instructionSetRequested);
  QSignalSpy exit(&window, &TfrmSimulator::exitRequested);
  window.actHakkinda->trigger();
  window.Action1->trigger();
  window.actCikis->trigger();
  QCOMPARE(about.count(), 1);
  QCOMPARE(rules.count(), 1);
  QCOMPARE(exit.count(), 1);
}

// Every control fits the window at its default size and at its minimum
// size, and the current line is in view. With KORVEL_GRAB_DIR set, the
// window is saved there as a picture after a step, for a person to look at.
void TestSimulatorWindow::layoutAtDefaultAndMinimumSize() {
  TfrmSimulator window;
  QVERIFY(simtest::AssembleAndShow(window, kEcho));
  window.showNormal();
  // The default client area is 739 x 577 below the menu bar.
  const QSize defaultSize(739, 577 + window.menuBar()->height());
  for (const QSize size : {defaultSize, window.minimumSize()}) {
    window.resize(size);
    QTest::qWait(50);
    window.actBirKomutYurut->trigger();
    if (qEnvironmentVariableIsSet("KORVEL_GRAB_DIR"))
      window.grab().save(QStringLiteral("%1/simulator-%2x%3.png")
                             .arg(qEnvironmentVariable("KORVEL_GRAB_DIR"))
                             .arg(size.width())
                             .arg(size.height()));
    const QRect inside = window.rect();
    for (QWidget* control : std::initializer_list<QWidget*>{
             window.grdMemory, window.scrlMemory, window.grdStack, window.scrlStack, window.btnStack,
             window.grdRegisters, window.grdStatusRegister, window.edtSimulator, window.pnlPIA, window.imgLed,
             window.tlbToolBar}) {
      const QRect area(control->mapTo(&window, QPoint(0, 0)), control->size());
      QVERIFY2(inside.contains(area), qPrintable(control->metaObject()->className()));
    }
    QVERIFY(window.edtSimulator->viewport()->height() > 100);
    QVERIFY(window.edtSimulator->viewport()->rect().contains(window.edtSimulator->cursorRect()));
    for (int i = 0; i < 8; ++i) QVERIFY(window.imgStkPointer[i]->geometry().bottom() < window.pnlStackPointer->height());
  }
}

void TestSimulatorWindow::textCommandsActOnTheFocusedWidget() {
  TfrmSimulator window;
  QVERIFY(simtest::AssembleAndShow(window, kCounter));
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  // The listing: select all and copy; paste changes nothing (read-only).
  // Copy is enabled only with a selection, Paste never on the listing.
  QGuiApplication::clipboard()->setText(QStringLiteral("text"));
  window.edtSimulator->setFocus();
  QVERIFY(!window.actKopyala->isEnabled());
  QVERIFY(!window.actYapistir->isEnabled());
  window.actTumunuSec->trigger();
  QVERIFY(window.actKopyala->isEnabled());
  window.actKopyala->trigger();
  const QString listing = window.edtSimulator->toPlainText();
  QCOMPARE(QGuiApplication::clipboard()->text(), listing);
  window.actYapistir->trigger();
  QCOMPARE(window.edtSimulator->toPlainText(), listing);

  // A cell's editor: paste writes to the machine like typing.
  QGuiApplication::clipboard()->setText(QStringLiteral("7E"));
  simtest::TypeInto(window.grdMemory, 5, 1, QStringLiteral("1"));
  QVERIFY(window.actYapistir->isEnabled());
  QVERIFY(!window.actKopyala->isEnabled());
  QGuiApplication::clipboard()->clear();
  QVERIFY(!window.actYapistir->isEnabled());
  QGuiApplication::clipboard()->setText(QStringLiteral("7E"));
  window.actTumunuSec->trigger();
  QVERIFY(window.actKopyala->isEnabled());
  window.actYapistir->trigger();
  QCOMPARE(int{window.machine.ReadByte(0x0005)}, 0x7E);
  window.actTumunuSec->trigger();
  window.actKopyala->trigger();
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("7E"));
}

namespace {
// Stands for a language file: every text of the simulator window changes.
class MarkingTranslator : public QTranslator {
 public:
  QString translate(const char* context, const char* source, const char*, int) const override {
    if (QByteArray(context) != "TfrmSimulator") return QString();
    return QStringLiteral("~") + QString::fromUtf8(source);
  }
  bool isEmpty() const override { return false; }
};
}  // namespace

void TestSimulatorWindow::retranslatesOnLanguageChange() {
  TfrmSimulator window;
  MarkingTranslator translator;
  QCoreApplication::installTranslator(&translator);
  QCoreApplication::processEvents();
  QCOMPARE(window.windowTitle(), QStringLiteral("~Korvel Simulation"));
  QCOMPARE(window.actCalistir->text(), QStringLiteral("~&Run"));
  QCOMPARE(window.actImleceKadarCalistir->toolTip(), QStringLiteral("~Run Until Cursor"));
  QCOMPARE(window.grdMemory->horizontalHeaderItem(0)->text(), QStringLiteral("~Adress"));
  QCOMPARE(window.mnuSimulation->title(), QStringLiteral("~Simulation"));
  QCoreApplication::removeTranslator(&translator);
  QCoreApplication::processEvents();
  QCOMPARE(window.windowTitle(), QStringLiteral("Korvel Simulation"));
}

QTEST_MAIN(TestSimulatorWindow)
#include "tst_simulator_window.moc"
