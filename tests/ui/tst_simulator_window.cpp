// The simulator window as a user drives it: line marks through steps,
// breakpoints, runs and First state; the enabled states while a program runs;
// runs that end by breakpoint, target, INT, error and Stop; switches and LEDs
// while a program runs; closing during a run.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QTimer>
#include <QMenu>
#include <QTranslator>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWidgetAction>
#include <QTest>
#include <QToolBar>

#include "tst_simulator_support.h"
#include "execution/AssembledProgram.h"
#include "ui/CellText.h"
#include "ui/PiaPanel.h"

using simtest::Access;
using simtest::Look;
using uitest::Action;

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

// Lights LEDs, writes memory and pushes on every round, so each repeat
// leaves more behind.
const std::vector<std::string> kLeaky = simtest::Source({
    "START\tLDA\tA,$FF",  // 0
    "\tSTA\tA,$8084",     // 1  port B: all outputs
    "\tLDA\tA,$5A",       // 2
    "\tSTA\tA,$8083",     // 3  LEDs
    "\tSTA\tA,$0100",     // 4
    "\tPSH\tA",           // 5
    "\tINC\tB",           // 6
    "\tBRA\tSTART",       // 7
    "\tEND",               // 8
});

// Two instructions a round, so A is back where it was after any count of
// instructions that is a multiple of 512.
const std::vector<std::string> kIncLoop = simtest::Source({
    "START\tINC\tA",  // 0
    "\tBRA\tSTART",   // 1
    "\tEND",           // 2
});

// $FF is no instruction: the run fails on it.
const std::vector<std::string> kBadOpcode = simtest::Source({
    "START\tLDA\tA,2",  // 0
    "\tNOP",            // 1
    "BAD\tDAT\t$FF",    // 2
    "\tEND",            // 3
});

QString RegisterCell(korvel::SimulatorWindow& window, int column) {
  return simtest::RegisterGrid(window)->Cell(0, column);
}

std::uint16_t PS(korvel::SimulatorWindow& window) {
  return Access::Machine(window).GetRegister(korvel::RegPS);
}

bool WaitForRunEnd(korvel::SimulatorWindow& window, int timeoutMs = 5000) {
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
  void stopShowsHowFarTheRunGot();
  void firstStateRestoresPsOnly();
  void restartGivesTheMachineTheGraderStartsFrom();
  void randomStartTakesTheSeedOfAFailedRun();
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
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kCounter));
  QCOMPARE(simtest::LineLook(window, 1), Look::Blue);
  for (int line : {0, 2, 3, 4, 5}) QCOMPARE(simtest::LineLook(window, line), Look::Default);
  QCOMPARE(simtest::Listing(window)->CaretLine(), 1);
  QCOMPARE(simtest::Listing(window)->textCursor().positionInBlock(), 0);
  QCOMPARE(static_cast<std::size_t>(simtest::Listing(window)->LineCount()), kCounter.size());

  QCOMPARE(RegisterCell(window, 6), QStringLiteral("0000"));  // PS
  QCOMPARE(RegisterCell(window, 5), QStringLiteral("7FFF"));  // YG
  QCOMPARE(simtest::MemoryGrid(window)->Cell(0, 1), QStringLiteral("00"));  // memory view starts at PS
  QCOMPARE(simtest::MemoryGrid(window)->Cell(0, 1), QStringLiteral("00"));    // LDA's opcode
  // YG in the bottom stack row, with its arrow.
  QCOMPARE(simtest::StackGrid(window)->Cell(7, 0), QStringLiteral("7FFF"));
  QCOMPARE(simtest::StackGrid(window)->Cell(0, 0), QStringLiteral("8006"));
  QCOMPARE(simtest::CurrentStackArrow(window), simtest::StackArrow(window, 0));
  QVERIFY(simtest::StackArrow(window, 0)->isVisible());
  for (int i = 1; i < 8; ++i) QVERIFY(!simtest::StackArrow(window, i)->isVisible());
}

void TestSimulatorWindow::stepsMoveTheBlueLine() {
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kCounter));
  Action(window, "stepAction")->trigger();
  QCOMPARE(simtest::LineLook(window, 1), Look::Default);
  QCOMPARE(simtest::LineLook(window, 2), Look::Blue);
  QCOMPARE(RegisterCell(window, 0), QStringLiteral("01"));
  for (int i = 0; i < 3; ++i) Action(window, "stepAction")->trigger();  // INC, NOP, BRA
  QCOMPARE(simtest::LineLook(window, 2), Look::Blue);
  QCOMPARE(simtest::LineLook(window, 4), Look::Default);
  QCOMPARE(RegisterCell(window, 0), QStringLiteral("02"));
  QVERIFY(Action(window, "stepAction")->isEnabled());
  QVERIFY(!Action(window, "stopAction")->isEnabled());
}

void TestSimulatorWindow::breakpointMarksFollowTheRules() {
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kCounter));

  // On a line without code F5 does nothing.
  simtest::PutCaretOnLine(window, 0);
  Action(window, "breakpointAction")->trigger();
  QVERIFY(Access::Breakpoints(window).empty());

  // Set and removed again: red, then the default look.
  simtest::PutCaretOnLine(window, 3);
  Action(window, "breakpointAction")->trigger();
  QCOMPARE(simtest::LineLook(window, 3), Look::Red);
  QCOMPARE(Access::Breakpoints(window).size(), std::size_t{1});
  Action(window, "breakpointAction")->trigger();
  QCOMPARE(simtest::LineLook(window, 3), Look::Default);
  QVERIFY(Access::Breakpoints(window).empty());

  // On the line PS stands on it stays blue on the breakpoint's band; when PS
  // leaves, it turns red.
  simtest::PutCaretOnLine(window, 1);
  Action(window, "breakpointAction")->trigger();
  QCOMPARE(simtest::LineLook(window, 1), Look::Blue);
  QVERIFY(simtest::HasBreakpointBand(window, 1));
  QVERIFY(!simtest::HasBreakpointBand(window, 2));
  Action(window, "stepAction")->trigger();
  QCOMPARE(simtest::LineLook(window, 1), Look::Red);
  QVERIFY(!simtest::HasBreakpointBand(window, 1));
  QCOMPARE(simtest::LineLook(window, 2), Look::Blue);

  // Removing the breakpoint of the line PS stands on repaints it blue.
  simtest::PutCaretOnLine(window, 2);
  Action(window, "breakpointAction")->trigger();
  QCOMPARE(simtest::LineLook(window, 2), Look::Blue);
  QVERIFY(simtest::HasBreakpointBand(window, 2));
  Action(window, "breakpointAction")->trigger();
  QCOMPARE(simtest::LineLook(window, 2), Look::Blue);
  QVERIFY(!simtest::HasBreakpointBand(window, 2));

  // The end line carries the address after the program: it takes one.
  simtest::PutCaretOnLine(window, 5);
  Action(window, "breakpointAction")->trigger();
  QCOMPARE(simtest::LineLook(window, 5), Look::Red);
}

void TestSimulatorWindow::runStopsAtBreakpointAndMovesOnFromIt() {
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kCounter));
  simtest::PutCaretOnLine(window, 3);
  Action(window, "breakpointAction")->trigger();
  Action(window, "runAction")->trigger();
  QVERIFY(WaitForRunEnd(window));
  QCOMPARE(PS(window), simtest::AddressOfLine(window, 3));
  QCOMPARE(simtest::LineLook(window, 3), Look::Blue);
  QVERIFY(simtest::HasBreakpointBand(window, 3));
  QCOMPARE(RegisterCell(window, 0), QStringLiteral("02"));

  // Started on the breakpoint, the run executes it and comes round again.
  Action(window, "runAction")->trigger();
  QVERIFY(WaitForRunEnd(window));
  QCOMPARE(PS(window), simtest::AddressOfLine(window, 3));
  QCOMPARE(RegisterCell(window, 0), QStringLiteral("03"));
  QCOMPARE(simtest::LineLook(window, 3), Look::Blue);

  // Left by a step, the line shows its breakpoint again.
  Action(window, "stepAction")->trigger();
  QCOMPARE(simtest::LineLook(window, 3), Look::Red);
  QVERIFY(!simtest::HasBreakpointBand(window, 3));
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
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kCounter));
  for (int i = 0; i < stepsFirst; ++i) Action(window, "stepAction")->trigger();
  if (breakpointLine >= 0) {
    simtest::PutCaretOnLine(window, breakpointLine);
    Action(window, "breakpointAction")->trigger();
  }
  simtest::PutCaretOnLine(window, caretLine);
  Action(window, "runToCursorAction")->trigger();
  QVERIFY(WaitForRunEnd(window));
  QCOMPARE(PS(window), simtest::AddressOfLine(window, stopLine));
  QCOMPARE(simtest::LineLook(window, stopLine), Look::Blue);
  QCOMPARE(RegisterCell(window, 0), registerA);
}

void TestSimulatorWindow::runStopsBeforeIntAndStepExecutesIt() {
  korvel::SimulatorWindow window;
  Access::Machine(window).WriteMemory(0x0100, 0xFFFA, 2);  // INT vector
  QVERIFY(simtest::AssembleAndShow(window, kStopsAtInt));
  // Run until cursor with the caret on a comment line runs like Run.
  simtest::PutCaretOnLine(window, 0);
  Action(window, "runToCursorAction")->trigger();
  QVERIFY(WaitForRunEnd(window));
  QCOMPARE(PS(window), simtest::AddressOfLine(window, 2));
  QCOMPARE(simtest::LineLook(window, 2), Look::Blue);
  QCOMPARE(RegisterCell(window, 0), QStringLiteral("07"));
  // A single step executes the INT: PS goes to the interrupt routine, which
  // has no listing line, so no line is blue.
  Action(window, "stepAction")->trigger();
  QCOMPARE(PS(window), std::uint16_t{0x0100});
  for (int line = 0; line < 5; ++line) QCOMPARE(simtest::LineLook(window, line), Look::Default);
}

void TestSimulatorWindow::runErrorShowsBoxBeforeTheViewsRefresh() {
  simtest::ErrorBoxRecorder boxes;
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kBadOpcode));
  bool runningWhenShown = false;
  QString registerAWhenShown;
  korvel::SetErrorBoxHook([&](const QString& message) {
    boxes.messages << message;
    runningWhenShown = window.IsRunning();
    registerAWhenShown = RegisterCell(window, 0);
  });
  Action(window, "runAction")->trigger();
  QVERIFY(WaitForRunEnd(window));
  QCOMPARE(boxes.messages, QStringList{QStringLiteral("Simulator error: Bad command in PS.")});
  QVERIFY(runningWhenShown);                           // the finished handling had not run
  QCOMPARE(registerAWhenShown, QStringLiteral("00"));  // nor had the views been refreshed
  QCOMPARE(RegisterCell(window, 0), QStringLiteral("02"));
  QCOMPARE(PS(window), simtest::AddressOfLine(window, 3) - 1);  // on the bad byte
  QVERIFY(Action(window, "runAction")->isEnabled());
}

void TestSimulatorWindow::stepErrorShowsBoxAndKeepsPsOnTheFailingInstruction() {
  simtest::ErrorBoxRecorder boxes;
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kBadOpcode));
  Action(window, "stepAction")->trigger();
  Action(window, "stepAction")->trigger();
  const std::uint16_t bad = PS(window);
  Action(window, "stepAction")->trigger();
  QCOMPARE(boxes.messages, QStringList{QStringLiteral("Simulator error: Bad command in PS.")});
  QCOMPARE(PS(window), bad);
  QCOMPARE(RegisterCell(window, 6), korvel::HexText(bad, 4));
  QVERIFY(Action(window, "stepAction")->isEnabled());
}

void TestSimulatorWindow::controlsWhileRunningAndStop() {
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kCounter));
  Action(window, "runAction")->trigger();
  QVERIFY(window.IsRunning());
  for (QAction* action : uitest::Actions(window, {"firstStateAction", "restartAction", "stepAction", "runAction",
                                                  "runToCursorAction", "breakpointAction"}))
    QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
  for (QWidget* control : std::initializer_list<QWidget*>{
           simtest::MemoryGrid(window), simtest::StackGrid(window), simtest::RegisterGrid(window),
           simtest::FlagGrid(window), simtest::MemoryScrollBar(window), simtest::StackScrollBar(window)})
    QVERIFY(!control->isEnabled());
  for (QAction* action : uitest::Actions(window, {"stopAction", "returnToEditorAction", "exitAction", "printAction",
                                                  "aboutAction", "instructionSetAction", "selectAllAction"}))
    QVERIFY2(action->isEnabled(), qPrintable(action->text()));
  QVERIFY(simtest::Switch(window, 0)->isEnabled());

  // The commands that touch the machine do nothing while it runs.
  simtest::PutCaretOnLine(window, 3);
  Action(window, "breakpointAction")->trigger();
  Access::ToggleBreakpoint(window);
  Access::FirstState(window);
  Access::Step(window);
  QVERIFY(Access::Breakpoints(window).empty());
  QTest::qWait(50);
  QVERIFY(window.IsRunning());

  Action(window, "stopAction")->trigger();
  QVERIFY(WaitForRunEnd(window));
  QVERIFY(Action(window, "runAction")->isEnabled());
  QVERIFY(!Action(window, "stopAction")->isEnabled());
  QVERIFY(simtest::MemoryGrid(window)->isEnabled());
  // PS stands on one of the loop's instructions, which is blue.
  const int line = simtest::LineOf(window, PS(window));
  QVERIFY(line >= 2 && line <= 4);
  QCOMPARE(simtest::LineLook(window, line), Look::Blue);
}

// Stop lands where the run was when the user asked, so a loop counting in A
// shows A moved on; the views show the machine as it stopped.
void TestSimulatorWindow::stopShowsHowFarTheRunGot() {
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kIncLoop));
  korvel::MemoryCollection& machine = Access::Machine(window);
  int movedOn = 0;
  for (int round = 0; round < 4; ++round) {
    const std::uint16_t before = machine.GetRegister(korvel::RegA);
    Action(window, "runAction")->trigger();
    QVERIFY(window.IsRunning());
    QTest::qWait(15 + 10 * round);
    Action(window, "stopAction")->trigger();
    QVERIFY(WaitForRunEnd(window));
    const std::uint16_t a = machine.GetRegister(korvel::RegA);
    QCOMPARE(RegisterCell(window, 0), korvel::HexText(a, 2));
    QCOMPARE(RegisterCell(window, 6), korvel::HexText(PS(window), 4));
    const int line = simtest::LineOf(window, PS(window));
    QVERIFY(line == 0 || line == 1);
    if (a != before) ++movedOn;
  }
  // A stop finds A where it was before the run once in 256 times by chance;
  // a stop on a fixed stretch of instructions, every time.
  QVERIFY(movedOn > 0);
}

void TestSimulatorWindow::firstStateRestoresPsOnly() {
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kCounter));
  simtest::PutCaretOnLine(window, 4);
  Action(window, "runToCursorAction")->trigger();
  QVERIFY(WaitForRunEnd(window));
  Action(window, "firstStateAction")->trigger();
  QCOMPARE(PS(window), std::uint16_t{0});
  QCOMPARE(simtest::LineLook(window, 1), Look::Blue);
  QCOMPARE(simtest::LineLook(window, 4), Look::Default);
  QCOMPARE(RegisterCell(window, 0), QStringLiteral("02"));  // A keeps what the program left
  QCOMPARE(RegisterCell(window, 6), QStringLiteral("0000"));
}

// Restart clears the machine as the grader does and loads the program again:
// the same machine as a fresh assembly into a zeroed machine, with the
// switches and the breakpoints kept, the history and the marks of changed
// values started afresh, and every view showing it. First state is unchanged.
// Random start asks for a seed and gives the machine exactly the state the
// grader starts a randomized run of that seed from; a typed seed that is not
// a number is refused with a message and the machine stays as it was.
void TestSimulatorWindow::randomStartTakesTheSeedOfAFailedRun() {
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kLeaky));
  korvel::MemoryCollection& machine = Access::Machine(window);
  const auto answer = [](const QString& text) {
    QTimer::singleShot(0, [text] {
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      QCOMPARE(dialog->objectName(), QStringLiteral("randomStartDialog"));
      dialog->setTextValue(text);
      dialog->accept();
    });
  };
  Action(window, "stepAction")->trigger();
  answer(QStringLiteral(" 2743714650 "));
  Action(window, "randomStartAction")->trigger();

  korvel::MemoryCollection graded;
  korvel::AssembledProgram(kLeaky).LoadInto(graded, 2743714650ULL);
  for (int id = 0; id < korvel::kRegisterCount; ++id)
    QCOMPARE(machine.GetRegister(static_cast<korvel::RegisterId>(id)),
             graded.GetRegister(static_cast<korvel::RegisterId>(id)));
  for (int a = 0; a <= 0xFFFF; ++a)
    if (machine.ReadByte(static_cast<std::uint16_t>(a)) != graded.ReadByte(static_cast<std::uint16_t>(a)))
      QFAIL(qPrintable(QStringLiteral("byte at $%1").arg(a, 4, 16, QLatin1Char('0'))));
  QCOMPARE(machine.HistoryDepth(), 0u);
  QCOMPARE(RegisterCell(window, 0), QStringLiteral("%1").arg(graded.GetRegister(korvel::RegA), 2, 16, QLatin1Char('0')).toUpper());

  simtest::ErrorBoxRecorder boxes;
  answer(QStringLiteral("12ab"));
  Action(window, "randomStartAction")->trigger();
  QCOMPARE(boxes.messages.size(), 1);
  QVERIFY(boxes.messages[0].startsWith(QStringLiteral("'12ab' is not a seed")));
  QCOMPARE(machine.GetRegister(korvel::RegA), graded.GetRegister(korvel::RegA));
}

void TestSimulatorWindow::restartGivesTheMachineTheGraderStartsFrom() {
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kLeaky));
  korvel::MemoryCollection& machine = Access::Machine(window);
  simtest::Switch(window, 1)->Toggle();  // pin 6
  simtest::PutCaretOnLine(window, 6);
  Action(window, "breakpointAction")->trigger();
  for (int i = 0; i < 15; ++i) Action(window, "stepAction")->trigger();  // two rounds less one step
  simtest::TypeInto(simtest::RegisterGrid(window), 0, 2, QStringLiteral("33"));  // C, by hand
  simtest::PressKey(simtest::RegisterGrid(window), Qt::Key_Return);
  QCOMPARE(machine.GetRegister(korvel::RegYG), std::uint16_t{0x7FFD});
  QVERIFY(simtest::LedAt(window, 1)->IsOn());
  simtest::MemoryScrollBar(window)->setValue(0x0100);
  QCOMPARE(simtest::MemoryGrid(window)->Cell(0, 1), QStringLiteral("5A"));

  Action(window, "restartAction")->trigger();

  korvel::MemoryCollection graded;  // as "Check with tests" starts a case
  const korvel::AssembledProgram program(kLeaky);
  QVERIFY(program.Assembled());
  program.LoadInto(graded);
  graded.SetPortAInput(0x40);
  korvel::SimulatorWindow fresh;  // a new window, as the first assembly finds it
  QVERIFY(simtest::AssembleAndShow(fresh, kLeaky));
  simtest::Switch(fresh, 1)->Toggle();
  for (korvel::MemoryCollection* other : {&graded, &Access::Machine(fresh)}) {
    for (int id = 0; id < korvel::kRegisterCount; ++id)
      QCOMPARE(machine.GetRegister(static_cast<korvel::RegisterId>(id)),
               other->GetRegister(static_cast<korvel::RegisterId>(id)));
    for (int a = 0; a <= 0xFFFF; ++a)
      if (machine.ReadByte(static_cast<std::uint16_t>(a)) != other->ReadByte(static_cast<std::uint16_t>(a)))
        QFAIL(qPrintable(QStringLiteral("byte at $%1").arg(a, 4, 16, QLatin1Char('0'))));
  }
  QCOMPARE(machine.ReadByte(0x8080), std::uint8_t{0x40});  // the switch is still on
  QCOMPARE(machine.HistoryDepth(), 0u);

  // The views: LEDs off, fresh registers, the stack at YG, no value marked
  // as changed, the START line current and the breakpoint kept.
  for (korvel::Led* led : simtest::Leds(window)) QVERIFY(!led->IsOn());
  QCOMPARE(RegisterCell(window, 1), QStringLiteral("00"));
  QCOMPARE(RegisterCell(window, 2), QStringLiteral("00"));
  QCOMPARE(RegisterCell(window, 5), QStringLiteral("7FFF"));
  QCOMPARE(simtest::StackGrid(window)->Cell(7, 0), QStringLiteral("7FFF"));
  QCOMPARE(simtest::MemoryGrid(window)->Cell(0, 1), QStringLiteral("00"));
  for (korvel::CellGrid* grid : {simtest::MemoryGrid(window), simtest::StackGrid(window),
                                 simtest::RegisterGrid(window), simtest::FlagGrid(window)})
    for (int row = 0; row < grid->rowCount(); ++row)
      for (int column = 0; column < grid->columnCount(); ++column) QVERIFY(!grid->IsCellChanged(row, column));
  QCOMPARE(simtest::LineLook(window, 0), Look::Blue);
  QCOMPARE(simtest::LineLook(window, 6), Look::Red);
  QCOMPARE(Access::Breakpoints(window).size(), std::size_t{1});
  Action(window, "runAction")->trigger();
  QVERIFY(WaitForRunEnd(window));
  QCOMPARE(PS(window), simtest::AddressOfLine(window, 6));
  QCOMPARE(machine.GetRegister(korvel::RegYG), std::uint16_t{0x7FFE});  // one push, not three
}

void TestSimulatorWindow::switchesAndLedsFollowARunningProgram() {
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kEcho));
  Action(window, "runAction")->trigger();
  QVERIFY(window.IsRunning());

  // Switch 0 is bit 7, switch 7 bit 0; LED i shows bit 7 - i. Their tips
  // name them by bit and port, as the panel's labels do.
  QCOMPARE(simtest::Switch(window, 0)->toolTip(), QStringLiteral("bit 7 of port A, $8080"));
  QCOMPARE(simtest::Switch(window, 7)->toolTip(), QStringLiteral("bit 0 of port A, $8080"));
  QCOMPARE(simtest::LedAt(window, 2)->toolTip(), QStringLiteral("bit 5 of port B, $8083"));
  QTest::mouseClick(simtest::Switch(window, 0), Qt::LeftButton);
  QTest::mouseClick(simtest::Switch(window, 5), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(simtest::LedAt(window, 0)->IsOn() && simtest::LedAt(window, 5)->IsOn(), 2000);
  for (int i : {1, 2, 3, 4, 6, 7}) QVERIFY(!simtest::LedAt(window, i)->IsOn());

  // A double-click (a click, then the double-click event) toggles twice:
  // switch 5 ends where it was.
  QTest::mouseClick(simtest::Switch(window, 5), Qt::LeftButton);
  QTest::mouseDClick(simtest::Switch(window, 5), Qt::LeftButton);
  QTest::mouseRelease(simtest::Switch(window, 5), Qt::LeftButton);
  QVERIFY(simtest::Switch(window, 5)->IsOn());
  QTest::mouseClick(simtest::Switch(window, 0), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(!simtest::LedAt(window, 0)->IsOn(), 2000);
  QVERIFY(simtest::LedAt(window, 5)->IsOn());

  // Repaints only on changes: a program that rewrites port B millions of
  // times changes each LED picture a handful of times.
  QTest::qWait(200);
  for (korvel::Led* led : simtest::Leds(window)) QVERIFY(led->PictureChanges() <= 2);

  Action(window, "stopAction")->trigger();
  QVERIFY(WaitForRunEnd(window));
  QCOMPARE(Access::Machine(window).ReadByte(0x8080), std::uint8_t{0x04});
}

void TestSimulatorWindow::stackViewFollowsARunningProgram() {
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kStackLoop));
  simtest::StackScrollBar(window)->setValue(100);  // scrolled away: no arrow
  QVERIFY(simtest::CurrentStackArrow(window) == nullptr);
  Action(window, "runAction")->trigger();
  // The machine moves the stack view on the run's thread; the window follows
  // on its own thread, with YG (or YG after one push) in the bottom row.
  QTRY_VERIFY_WITH_TIMEOUT(simtest::StackScrollBar(window)->value() != 100, 2000);
  QVERIFY(simtest::StackScrollBar(window)->value() == 0x8001 || simtest::StackScrollBar(window)->value() == 0x8002);
  QVERIFY(simtest::CurrentStackArrow(window) != nullptr);
  Action(window, "stopAction")->trigger();
  QVERIFY(WaitForRunEnd(window));
  const std::uint16_t yg = Access::Machine(window).GetRegister(korvel::RegYG);
  QCOMPARE(simtest::StackGrid(window)->Cell(7, 0), korvel::HexText(yg, 4));
  QCOMPARE(simtest::CurrentStackArrow(window), simtest::StackArrow(window, 0));
  QCOMPARE(Access::Machine(window).stackView.Get(), static_cast<int>(static_cast<std::uint16_t>(0 - yg)));
}

void TestSimulatorWindow::closingDuringARunStopsItAndReturnsToTheEditor() {
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kCounter));
  QSignalSpy editor(&window, &korvel::SimulatorWindow::editorRequested);
  Action(window, "runAction")->trigger();
  QVERIFY(window.IsRunning());
  QTest::qWait(20);
  Action(window, "returnToEditorAction")->trigger();
  QVERIFY(!window.IsRunning());
  QVERIFY(!window.IsRunning());
  QVERIFY(!window.isVisible());
  QCOMPARE(editor.count(), 1);
  // The views were refreshed once the run ended and the current line is
  // cleared for the editor's return.
  QCOMPARE(RegisterCell(window, 6), korvel::HexText(PS(window), 4));
  for (int line = 0; line < 6; ++line) QCOMPARE(simtest::LineLook(window, line), Look::Default);
  QVERIFY(Action(window, "runAction")->isEnabled());
  QTest::qWait(20);  // the thread's queued end notification finds nothing left to do
  QCOMPARE(editor.count(), 1);
}

void TestSimulatorWindow::newAssemblyClearsBreakpoints() {
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kCounter));
  simtest::Switch(window, 2)->Toggle();
  simtest::PutCaretOnLine(window, 3);
  Action(window, "breakpointAction")->trigger();
  window.close();
  QVERIFY(simtest::AssembleAndShow(window, kCounter));
  QVERIFY(Access::Breakpoints(window).empty());
  QCOMPARE(simtest::LineLook(window, 3), Look::Default);
  QCOMPARE(simtest::LineLook(window, 1), Look::Blue);
  // The switches keep their positions across assemblies.
  QVERIFY(simtest::Switch(window, 2)->IsOn());
  QCOMPARE(Access::Machine(window).ReadByte(0x8080), std::uint8_t{0x20});
}

void TestSimulatorWindow::textsAndShortcuts() {
  korvel::SimulatorWindow window;
  QCOMPARE(window.windowTitle(), QStringLiteral("Korvel Simulation"));
  QCOMPARE(simtest::MemoryLabel(window)->text(), QStringLiteral("  Memory:"));
  QCOMPARE(simtest::StackLabel(window)->text(), QStringLiteral("  Stack:"));
  QCOMPARE(simtest::GoToYgButton(window)->text(), QStringLiteral("Go to YG"));
  QCOMPARE(simtest::MemoryGrid(window)->horizontalHeaderItem(0)->text(), QStringLiteral("Adress"));
  struct Expected {
    const char* action;
    const char* text;
    const char* hint;
    QKeySequence shortcut;
  };
  const Expected expected[] = {
      {"stepAction", "Run a &single instruction", "Run a single instruction", QKeySequence(Qt::Key_F7)},
      {"runAction", "&Run", "Run", QKeySequence(Qt::Key_F9)},
      {"runToCursorAction", "Run &until cursor", "Run Until Cursor", QKeySequence(Qt::Key_F10)},
      {"stopAction", "S&top", "Stop", QKeySequence(Qt::CTRL | Qt::Key_F2)},
      {"breakpointAction", "Brea&kpoint", "Breakpoint", QKeySequence(Qt::Key_F5)},
      {"firstStateAction", "&First state", "First state", QKeySequence(Qt::CTRL | Qt::Key_R)},
      {"restartAction", "Restart &program", "Restart program: clear the machine and load the program again",
       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
      {"returnToEditorAction", "&Return to Editor", "Return to Editor", QKeySequence()},
      {"exitAction", "&Exit", nullptr, QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {"printAction", "&Print...", "Print", QKeySequence(Qt::CTRL | Qt::Key_P)},
      {"checkWithTestsAction", "&Check with tests...", "Check with tests", QKeySequence()},
      {"aboutAction", "&About...", "About", QKeySequence()},
      {"instructionSetAction", "&Instruction set", "Displays instruction set", QKeySequence()},
      {"stepBackAction", "Step &back", "Step back: undo the last instruction", QKeySequence(Qt::SHIFT | Qt::Key_F7)},
      {"stepOverAction", "Step o&ver", "Step over: run a subroutine call to its return", QKeySequence(Qt::Key_F8)},
      {"stepOutAction", "Step &out", "Step out: run until this subroutine returns", QKeySequence(Qt::SHIFT | Qt::Key_F8)},
  };
  for (const Expected& e : expected) {
    const QAction* action = Action(window, e.action);
    QCOMPARE(action->text(), QString::fromUtf8(e.text));
    if (e.hint) QCOMPARE(action->toolTip(), QString::fromUtf8(e.hint));
    QCOMPARE(action->shortcut(), e.shortcut);
  }
  // The tool bar: the buttons in the documented order, then the run speed.
  const QList<QAction*> tools = simtest::ToolBar(window)->actions();
  QList<QAction*> buttons;
  for (QAction* action : tools)
    if (!action->isSeparator() && !qobject_cast<QWidgetAction*>(action)) buttons << action;
  const QList<QAction*> order = uitest::Actions(
      window, {"returnToEditorAction", "firstStateAction", "restartAction", "breakpointAction", "stepAction",
               "stepBackAction", "stepOverAction", "stepOutAction", "runAction", "runToCursorAction", "stopAction"});
  QCOMPARE(buttons, order);
  for (QAction* action : order) QVERIFY(!action->icon().isNull());

  QSignalSpy about(&window, &korvel::SimulatorWindow::aboutRequested);
  QSignalSpy rules(&window, &korvel::SimulatorWindow::instructionSetRequested);
  QSignalSpy exit(&window, &korvel::SimulatorWindow::exitRequested);
  Action(window, "aboutAction")->trigger();
  Action(window, "instructionSetAction")->trigger();
  Action(window, "exitAction")->trigger();
  QCOMPARE(about.count(), 1);
  QCOMPARE(rules.count(), 1);
  QCOMPARE(exit.count(), 1);
}

// Every control fits the window at its default size and at its minimum
// size, and the current line is in view. With KORVEL_GRAB_DIR set, the
// window is saved there as a picture after a step, for a person to look at.
void TestSimulatorWindow::layoutAtDefaultAndMinimumSize() {
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kEcho));
  window.showNormal();
  // The default client area is 739 x 577 below the menu bar.
  const QSize defaultSize(739, 577 + window.menuBar()->height());
  for (const QSize size : {defaultSize, window.minimumSize()}) {
    window.resize(size);
    QTest::qWait(50);
    Action(window, "stepAction")->trigger();
    if (qEnvironmentVariableIsSet("KORVEL_GRAB_DIR"))
      window.grab().save(QStringLiteral("%1/simulator-%2x%3.png")
                             .arg(qEnvironmentVariable("KORVEL_GRAB_DIR"))
                             .arg(size.width())
                             .arg(size.height()));
    const QRect inside = window.rect();
    for (QWidget* control : std::initializer_list<QWidget*>{
             simtest::MemoryGrid(window), simtest::MemoryScrollBar(window), simtest::StackGrid(window),
             simtest::StackScrollBar(window), simtest::GoToYgButton(window), simtest::RegisterGrid(window),
             simtest::FlagGrid(window), simtest::Listing(window), simtest::PiaPanelOf(window),
             simtest::LedRowPicture(window), simtest::ToolBar(window)}) {
      const QRect area(control->mapTo(&window, QPoint(0, 0)), control->size());
      QVERIFY2(inside.contains(area), qPrintable(control->metaObject()->className()));
    }
    QVERIFY(simtest::Listing(window)->viewport()->height() > 100);
    QVERIFY(simtest::Listing(window)->viewport()->rect().contains(simtest::Listing(window)->cursorRect()));
    for (int i = 0; i < 8; ++i)
      QVERIFY(simtest::StackArrow(window, i)->geometry().bottom() < simtest::StackArrowColumn(window)->height());
  }
}

void TestSimulatorWindow::textCommandsActOnTheFocusedWidget() {
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kCounter));
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  // The listing: select all and copy; paste changes nothing (read-only).
  // Copy is enabled only with a selection, Paste never on the listing.
  QGuiApplication::clipboard()->setText(QStringLiteral("text"));
  simtest::Listing(window)->setFocus();
  QVERIFY(!Action(window, "copyAction")->isEnabled());
  QVERIFY(!Action(window, "pasteAction")->isEnabled());
  Action(window, "selectAllAction")->trigger();
  QVERIFY(Action(window, "copyAction")->isEnabled());
  Action(window, "copyAction")->trigger();
  const QString listing = simtest::Listing(window)->toPlainText();
  QCOMPARE(QGuiApplication::clipboard()->text(), listing);
  Action(window, "pasteAction")->trigger();
  QCOMPARE(simtest::Listing(window)->toPlainText(), listing);

  // A cell's editor: paste writes to the machine like typing.
  QGuiApplication::clipboard()->setText(QStringLiteral("7E"));
  simtest::TypeInto(simtest::MemoryGrid(window), 5, 1, QStringLiteral("1"));
  QVERIFY(Action(window, "pasteAction")->isEnabled());
  QVERIFY(!Action(window, "copyAction")->isEnabled());
  QGuiApplication::clipboard()->clear();
  QVERIFY(!Action(window, "pasteAction")->isEnabled());
  QGuiApplication::clipboard()->setText(QStringLiteral("7E"));
  Action(window, "selectAllAction")->trigger();
  QVERIFY(Action(window, "copyAction")->isEnabled());
  Action(window, "pasteAction")->trigger();
  QCOMPARE(int{Access::Machine(window).ReadByte(0x0005)}, 0x7E);
  Action(window, "selectAllAction")->trigger();
  Action(window, "copyAction")->trigger();
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("7E"));
}

namespace {
// Stands for a language file: every text of the simulator window changes.
class MarkingTranslator : public QTranslator {
 public:
  QString translate(const char* context, const char* source, const char*, int) const override {
    if (QByteArray(context) != "korvel::SimulatorWindow") return QString();
    return QStringLiteral("~") + QString::fromUtf8(source);
  }
  bool isEmpty() const override { return false; }
};
}  // namespace

void TestSimulatorWindow::retranslatesOnLanguageChange() {
  korvel::SimulatorWindow window;
  MarkingTranslator translator;
  QCoreApplication::installTranslator(&translator);
  QCoreApplication::processEvents();
  QCOMPARE(window.windowTitle(), QStringLiteral("~Korvel Simulation"));
  QCOMPARE(Action(window, "runAction")->text(), QStringLiteral("~&Run"));
  QCOMPARE(Action(window, "runToCursorAction")->toolTip(), QStringLiteral("~Run Until Cursor"));
  QCOMPARE(simtest::MemoryGrid(window)->horizontalHeaderItem(0)->text(), QStringLiteral("~Adress"));
  QCOMPARE(uitest::Part<QMenu>(window, "simulationMenu")->title(), QStringLiteral("~&Simulation"));
  QCoreApplication::removeTranslator(&translator);
  QCoreApplication::processEvents();
  QCOMPARE(window.windowTitle(), QStringLiteral("Korvel Simulation"));
}

QTEST_MAIN(TestSimulatorWindow)
#include "tst_simulator_window.moc"
