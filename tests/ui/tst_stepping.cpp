// Following a program closely in the simulator window: step back (across a
// call, a push and a port-B write, with the LEDs), step over and step out on
// the execution thread, an animated run that moves the listing mark, the live
// view of a full-speed run, and hand edits that the history cannot cross.

#include <QAction>
#include <QDeadlineTimer>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

#include "tst_simulator_support.h"
#include "ui/Language.h"
#include "ui/RunSpeedBox.h"

using simtest::Access;
using simtest::Look;
using uitest::Action;

namespace {

const std::vector<std::string> kProgram = simtest::Source({
    "START\tLDA\tA,$FF",  // 0
    "\tSTA\tA,$8084",     // 1  port B: all outputs
    "\tLDA\tA,$0F",       // 2
    "\tSTA\tA,$8083",     // 3  LEDs 0000 1111
    "\tPSH\tA",           // 4
    "\tJSR\tSUB",         // 5
    "\tINT",              // 6
    "SUB\tLDA\tA,$F0",    // 7
    "\tSTA\tA,$8083",     // 8  LEDs 1111 0000
    "\tRTS",              // 9
    "\tEND",              // 10
});

const std::vector<std::string> kLoop = simtest::Source({
    "START\tLDA\tA,1",  // 0
    "LOOP\tINC\tA",     // 1
    "\tNOP",            // 2
    "\tBRA\tLOOP",      // 3
    "\tEND",            // 4
});

// Two instructions a round: every power-of-two count of instructions
// brings A back to where it was.
const std::vector<std::string> kIncLoop = simtest::Source({
    "START\tINC\tA",  // 0
    "\tBRA\tSTART",   // 1
    "\tEND",           // 2
});

constexpr int kAColumn = 0;
constexpr int kYgColumn = 5;
constexpr int kPsColumn = 6;

std::uint8_t LedPattern(const korvel::SimulatorWindow& window) {
  std::uint8_t pattern = 0;
  const auto leds = simtest::Leds(window);
  for (std::size_t i = 0; i < leds.size(); ++i)
    if (leds[i]->IsOn()) pattern |= static_cast<std::uint8_t>(0x80 >> i);
  return pattern;
}

int CurrentLine(const korvel::SimulatorWindow& window) {
  const int lines = simtest::Listing(window)->document()->blockCount();
  for (int line = 0; line < lines; ++line)
    if (simtest::LineLook(window, line) == Look::Blue) return line;
  return -1;
}

korvel::RunSpeedBox* SpeedBox(const QObject& window) {
  return uitest::Part<korvel::RunSpeedBox>(window, "runSpeedBox");
}

void WaitUntilStopped(const korvel::SimulatorWindow& window) {
  QTRY_VERIFY_WITH_TIMEOUT(!window.IsRunning(), 5000);
}

}  // namespace

class TestStepping : public QObject {
  Q_OBJECT

 private slots:
  void stepBackUndoesACallAPushAndThePortWrite();
  void stepOverRunsTheCallAndStopsAtABreakpointInside();
  void stepOverToABreakpointMarksWhatChangedEveryTime();
  void stepOutReturnsToTheCaller();
  void animatedRunMovesTheListingMark();
  void fullSpeedLiveViewRefreshesDuringTheRun_data();
  void fullSpeedLiveViewRefreshesDuringTheRun();
  void handEditsAreAPointTheHistoryCannotCross();
  void notesMoveNoGrid();
  void grabForLooking();
};

void TestStepping::stepBackUndoesACallAPushAndThePortWrite() {
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kProgram));
  korvel::MemoryCollection& machine = Access::Machine(window);
  for (int i = 0; i < 8; ++i) Action(window, "stepAction")->trigger();  // up to SUB's port write
  QCOMPARE(LedPattern(window), std::uint8_t{0xF0});
  QCOMPARE(machine.GetRegister(korvel::RegYG), std::uint16_t{0x7FFC});

  QAction* back = Action(window, "stepBackAction");
  back->trigger();  // the port write
  QCOMPARE(LedPattern(window), std::uint8_t{0x0F});
  back->trigger();  // LDA A,$F0
  back->trigger();  // the call
  QCOMPARE(machine.GetRegister(korvel::RegYG), std::uint16_t{0x7FFE});
  QCOMPARE(CurrentLine(window), 5);
  back->trigger();  // the push
  QCOMPARE(machine.GetRegister(korvel::RegYG), std::uint16_t{0x7FFF});
  QCOMPARE(machine.GetRegister(korvel::RegA), std::uint16_t{0x0F});
  QCOMPARE(CurrentLine(window), 4);
  QCOMPARE(simtest::Shown(simtest::RegisterGrid(window), 0, 6),
           QStringLiteral("%1").arg(simtest::AddressOfLine(window, 4), 4, 16, QLatin1Char('0')).toUpper());  // PS

  // Forward again gives the same machine; back past the start is refused.
  for (int i = 0; i < 4; ++i) Action(window, "stepAction")->trigger();
  QCOMPARE(LedPattern(window), std::uint8_t{0xF0});
  for (int i = 0; i < 8; ++i) back->trigger();
  QCOMPARE(LedPattern(window), std::uint8_t{0x00});
  QCOMPARE(CurrentLine(window), 0);
  back->trigger();
  QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("There is no earlier instruction to go back to."));
  QCOMPARE(CurrentLine(window), 0);
}

void TestStepping::stepOverRunsTheCallAndStopsAtABreakpointInside() {
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kProgram));
  korvel::MemoryCollection& machine = Access::Machine(window);
  QAction* over = Action(window, "stepOverAction");
  for (int i = 0; i < 5; ++i) {  // plain instructions: one step each
    over->trigger();
    WaitUntilStopped(window);
  }
  QCOMPARE(CurrentLine(window), 5);
  over->trigger();  // the call
  WaitUntilStopped(window);
  QCOMPARE(CurrentLine(window), 6);
  QCOMPARE(machine.GetRegister(korvel::RegYG), std::uint16_t{0x7FFE});
  QCOMPARE(LedPattern(window), std::uint8_t{0xF0});

  // Again, with a breakpoint inside the subroutine.
  for (int i = 0; i < 4; ++i) Action(window, "stepBackAction")->trigger();
  QCOMPARE(CurrentLine(window), 5);
  simtest::PutCaretOnLine(window, 8);
  Access::ToggleBreakpoint(window);
  over->trigger();
  WaitUntilStopped(window);
  QCOMPARE(CurrentLine(window), 8);
  QCOMPARE(machine.GetRegister(korvel::RegPS), simtest::AddressOfLine(window, 8));
}

// The marks of what the stop changed are there after every step over (F8)
// that ends at a breakpoint, however the end of the run, the notifications
// of the machine's thread and the views' refreshes meet: many rounds give
// every order a chance.
void TestStepping::stepOverToABreakpointMarksWhatChangedEveryTime() {
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kProgram));
  korvel::CellGrid* registers = simtest::RegisterGrid(window);
  for (int i = 0; i < 5; ++i) Action(window, "stepAction")->trigger();  // up to the call
  simtest::PutCaretOnLine(window, 8);
  Access::ToggleBreakpoint(window);
  for (int round = 0; round < 500; ++round) {
    QCOMPARE(CurrentLine(window), 5);
    QTest::keyClick(&window, Qt::Key_F8);
    QDeadlineTimer deadline(5000);
    while (window.IsRunning() && !deadline.hasExpired()) QCoreApplication::processEvents();
    QVERIFY(!window.IsRunning());
    QCOMPARE(CurrentLine(window), 8);
    QVERIFY2(registers->IsCellChanged(0, kPsColumn), qPrintable(QStringLiteral("PS, round %1").arg(round)));
    QVERIFY2(registers->IsCellChanged(0, kYgColumn), qPrintable(QStringLiteral("YG, round %1").arg(round)));
    QVERIFY2(registers->IsCellChanged(0, kAColumn), qPrintable(QStringLiteral("A, round %1").arg(round)));
    for (int i = 0; i < 2; ++i) Action(window, "stepBackAction")->trigger();  // to the call again
  }
}

void TestStepping::stepOutReturnsToTheCaller() {
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kProgram));
  for (int i = 0; i < 7; ++i) Action(window, "stepAction")->trigger();  // inside SUB
  QCOMPARE(CurrentLine(window), 8);
  Action(window, "stepOutAction")->trigger();
  WaitUntilStopped(window);
  QCOMPARE(CurrentLine(window), 6);
  QCOMPARE(Access::Machine(window).GetRegister(korvel::RegYG), std::uint16_t{0x7FFE});
}

void TestStepping::animatedRunMovesTheListingMark() {
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kLoop));
  SpeedBox(window)->SetSpeed(100);
  Action(window, "runAction")->trigger();
  QVERIFY(window.IsRunning());
  // The mark visits each line of the loop as the run goes round it.
  QSet<int> visited;
  QTRY_VERIFY_WITH_TIMEOUT((visited.insert(CurrentLine(window)), visited.contains(1) && visited.contains(2) &&
                                                                    visited.contains(3)),
                           5000);
  QVERIFY(!SpeedBox(window)->isEnabled());
  Action(window, "stopAction")->trigger();
  WaitUntilStopped(window);
  // One mark remains, on PS, and the registers show where the run stopped,
  // with the marks of the last instruction shown (Stop executes none).
  const std::uint16_t ps = Access::Machine(window).GetRegister(korvel::RegPS);
  QCOMPARE(CurrentLine(window), simtest::LineOf(window, ps));
  QVERIFY(simtest::RegisterGrid(window)->IsCellChanged(0, kPsColumn));
  int marks = 0;
  for (int line = 0; line < 5; ++line) marks += simtest::LineLook(window, line) == Look::Blue ? 1 : 0;
  QCOMPARE(marks, 1);
  // A hundred instructions a second: far fewer than a full-speed run in that time.
  QVERIFY(Access::Machine(window).HistoryDepth() < 2000);
}

void TestStepping::fullSpeedLiveViewRefreshesDuringTheRun_data() {
  QTest::addColumn<int>("program");  // 0: kLoop, 1: kIncLoop
  QTest::newRow("three-instruction loop") << 0;
  QTest::newRow("INC A / BRA") << 1;
}

// The live view shows the registers as they are at each refresh, not as
// the run last wrote them out (which, at a fixed count of instructions, can
// show INC A / BRA with the same A for ever).
void TestStepping::fullSpeedLiveViewRefreshesDuringTheRun() {
  QFETCH(int, program);
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, program == 0 ? kLoop : kIncLoop));
  korvel::CellGrid* registers = simtest::RegisterGrid(window);
  SpeedBox(window)->SetSpeed(korvel::RunSpeedBox::kFullSpeedLive);
  Action(window, "runAction")->trigger();
  const QString before = registers->Cell(0, 0);  // A
  QTRY_VERIFY_WITH_TIMEOUT(registers->Cell(0, 0) != before, 3000);
  const QString later = registers->Cell(0, 0);
  QTRY_VERIFY_WITH_TIMEOUT(registers->Cell(0, 0) != later, 3000);
  // PS is shown with it, on an instruction of the loop.
  const int psLine = simtest::LineOf(window, registers->Cell(0, kPsColumn).toUShort(nullptr, 16));
  QVERIFY2(psLine >= 0 && psLine <= 3, qPrintable(registers->Cell(0, kPsColumn)));
  Action(window, "stopAction")->trigger();
  WaitUntilStopped(window);

  // Without the live view the grid waits for the end of the run.
  SpeedBox(window)->SetSpeed(korvel::RunSpeedBox::kFullSpeed);
  const QString stopped = registers->Cell(0, 0);
  Action(window, "runAction")->trigger();
  QTest::qWait(400);
  QCOMPARE(registers->Cell(0, 0), stopped);
  Action(window, "stopAction")->trigger();
  WaitUntilStopped(window);
}

void TestStepping::handEditsAreAPointTheHistoryCannotCross() {
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kProgram));
  korvel::MemoryCollection& machine = Access::Machine(window);
  Action(window, "stepAction")->trigger();
  Action(window, "stepAction")->trigger();
  simtest::TypeInto(simtest::RegisterGrid(window), 0, 1, QStringLiteral("42"));  // B
  simtest::PressKey(simtest::RegisterGrid(window), Qt::Key_Return);
  QCOMPARE(machine.GetRegister(korvel::RegB), std::uint16_t{0x42});
  QCOMPARE(window.statusBar()->currentMessage(),
           QStringLiteral("Changed by hand: Step back cannot go back past this point."));
  Action(window, "stepAction")->trigger();
  Action(window, "stepBackAction")->trigger();
  QCOMPARE(machine.GetRegister(korvel::RegB), std::uint16_t{0x42});
  QCOMPARE(machine.GetRegister(korvel::RegPS), simtest::AddressOfLine(window, 2));
  Action(window, "stepBackAction")->trigger();
  QCOMPARE(machine.GetRegister(korvel::RegPS), simtest::AddressOfLine(window, 2));
  QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("There is no earlier instruction to go back to."));

  // First state starts the history afresh too.
  Action(window, "stepAction")->trigger();
  Action(window, "firstStateAction")->trigger();
  QCOMPARE(machine.HistoryDepth(), 0u);
}

// A note coming or going moves no grid, so a quick second click lands on
// the cell the first one chose.
void TestStepping::notesMoveNoGrid() {
  korvel::SimulatorWindow window;
  QVERIFY(simtest::AssembleAndShow(window, kProgram));
  const auto places = [&window] {
    QList<QRect> rects;
    for (QWidget* grid : std::initializer_list<QWidget*>{simtest::MemoryGrid(window), simtest::StackGrid(window),
                                                         simtest::RegisterGrid(window), simtest::FlagGrid(window)})
      rects << QRect(grid->mapTo(&window, QPoint(0, 0)), grid->size());
    return rects;
  };
  QCoreApplication::processEvents();
  const QList<QRect> before = places();
  Action(window, "stepBackAction")->trigger();  // nothing to go back to: a note
  QVERIFY(!window.statusBar()->currentMessage().isEmpty());
  QCoreApplication::processEvents();
  QCOMPARE(places(), before);
  window.statusBar()->clearMessage();
  QCoreApplication::processEvents();
  QCOMPARE(places(), before);
}

// Pictures of the window in both languages after a step back, with its
// Simulation menu, to look at; only when KORVEL_GRAB_DIR names a folder.
void TestStepping::grabForLooking() {
  const QString folder = qEnvironmentVariable("KORVEL_GRAB_DIR");
  if (folder.isEmpty()) QSKIP("KORVEL_GRAB_DIR not set");
  for (const auto& [locale, name] : {std::pair{korvel::kLocaleEnglish, "en"}, std::pair{korvel::kLocaleTurkish, "tr"}}) {
    QVERIFY(korvel::SwitchLanguage(locale));
    korvel::SimulatorWindow window;
    QVERIFY(simtest::AssembleAndShow(window, kProgram));
    window.setWindowState(Qt::WindowNoState);
    window.resize(1000, 700);
    for (int i = 0; i < 8; ++i) Action(window, "stepAction")->trigger();
    Action(window, "stepBackAction")->trigger();
    simtest::TypeInto(simtest::RegisterGrid(window), 0, 1, QStringLiteral("42"));
    simtest::PressKey(simtest::RegisterGrid(window), Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(window.grab().save(QStringLiteral("%1/stepping-%2.png").arg(folder, QLatin1String(name))));
    auto* menu = uitest::Part<QMenu>(window, "simulationMenu");
    menu->popup(window.mapToGlobal(QPoint(40, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QVERIFY(menu->grab().save(QStringLiteral("%1/simulation-menu-%2.png").arg(folder, QLatin1String(name))));
    menu->hide();
  }
  QVERIFY(korvel::SwitchLanguage(korvel::kLocaleEnglish));
}

QTEST_MAIN(TestStepping)
#include "tst_stepping.moc"
