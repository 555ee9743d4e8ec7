// The execution thread and the coalesced notifications, without windows:
// how runs end, where the end is delivered, that a flood of notifications
// from the running thread reaches the receiver's thread as a trickle, and
// that switches may change while a program runs. Runs under ThreadSanitizer.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "assembler/Parser.h"
#include "execution/CoalescedNotifier.h"
#include "execution/ExecutionThread.h"

using korvel::Breakpoint;
using korvel::MemoryCollection;
using korvel::Operand;
using korvel::StopReason;

Q_DECLARE_METATYPE(StopReason)

namespace {

struct Program {
  korvel::AddressToLine addressToLine;
  korvel::LineToAddress lineToAddress;
  std::vector<std::string> listing;
  std::uint16_t Line(int line) const { return lineToAddress.at(line); }
};

bool AssembleInto(MemoryCollection& machine, const std::vector<std::string>& source, Program& program) {
  korvel::Parser parser;
  if (!parser.FirstPass(source).empty()) return false;
  return parser.SecondPass(program.listing, program.addressToLine, program.lineToAddress, machine).empty();
}

const std::vector<std::string> kCounter = {
    "START\tLDA\tA,1",  // 0
    "LOOP\tINC\tA",     // 1
    "\tNOP",            // 2
    "\tBRA\tLOOP",      // 3
    "\tEND",            // 4
};

const std::vector<std::string> kStopsAtInt = {
    "START\tNOP",  // 0
    "\tINT",       // 1
    "\tEND",       // 2
};

const std::vector<std::string> kBadOpcode = {
    "START\tNOP",    // 0
    "\tDAT\t$FF",    // 1
    "\tEND",         // 2
};

// The loop of a student who wants to see A count.
const std::vector<std::string> kIncLoop = {
    "START\tINC\tA",   // 0
    "\tBRA\tSTART",    // 1
    "\tEND",            // 2
};

// Echoes the switches on the LEDs and moves the stack, forever.
const std::vector<std::string> kEchoAndStack = {
    "START\tLDA\tA,$FF",
    "\tSTA\tA,$8084",
    "LOOP\tLDA\tA,<$8080>",
    "\tSTA\tA,$8083",
    "\tPSH\tA",
    "\tPUL\tB",
    "\tBRA\tLOOP",
    "\tEND",
};

}  // namespace

class TestSimulatorThread : public QObject {
  Q_OBJECT

 private slots:
  void runEnds_data();
  void runEnds();
  void stopRequestEndsAnEndlessRun();
  void stopAndPeekLandBetweenTheInstructionsOfTheMoment();
  void notifierRunsAtOnceOnItsOwnThread();
  void notifierCoalescesAFlood_data();
  void notifierCoalescesAFlood();
  void switchesAndNotificationsDuringARun();
};

void TestSimulatorThread::runEnds_data() {
  QTest::addColumn<int>("program");  // 0 counter, 1 INT, 2 bad opcode
  QTest::addColumn<QList<int>>("breakpointLines");
  QTest::addColumn<int>("targetLine");  // -1: plain run
  QTest::addColumn<StopReason>("reason");
  QTest::addColumn<int>("psLine");
  QTest::addColumn<int>("steps");

  QTest::newRow("breakpoint") << 0 << QList<int>{2} << -1 << StopReason::Breakpoint << 2 << 2;
  QTest::newRow("target") << 0 << QList<int>{} << 3 << StopReason::Target << 3 << 3;
  QTest::newRow("target before breakpoint") << 0 << QList<int>{2} << 2 << StopReason::Target << 2 << 2;
  QTest::newRow("breakpoint never reached") << 1 << QList<int>{2} << -1 << StopReason::Int << 1 << 1;
  QTest::newRow("INT ahead") << 1 << QList<int>{} << -1 << StopReason::Int << 1 << 1;
  // PS stays on the bad byte, the data line before END (which has no address).
  QTest::newRow("machine error") << 2 << QList<int>{} << -1 << StopReason::Error << 2 << 1;
}

void TestSimulatorThread::runEnds() {
  QFETCH(int, program);
  QFETCH(QList<int>, breakpointLines);
  QFETCH(int, targetLine);
  QFETCH(StopReason, reason);
  QFETCH(int, psLine);
  QFETCH(int, steps);
  MemoryCollection machine;
  Program assembled;
  const std::vector<std::string>* sources[] = {&kCounter, &kStopsAtInt, &kBadOpcode};
  QVERIFY(AssembleInto(machine, *sources[program], assembled));
  std::vector<Breakpoint> breakpoints;
  for (int line : breakpointLines) breakpoints.emplace_back(Operand(assembled.Line(line)));

  auto* thread = targetLine >= 0
                     ? new korvel::ExecutionThread(Breakpoint(Operand(assembled.Line(targetLine))), breakpoints,
                                                   machine)
                     : new korvel::ExecutionThread(machine, breakpoints);
  QCOMPARE(thread->HasTarget(), targetLine >= 0);
  // The end is delivered on this thread, once, after the run ended.
  int deliveries = 0;
  bool deliveredHere = false;
  QObject context;
  thread->SetOnRunEnded(&context, [&] {
    ++deliveries;
    deliveredHere = QThread::currentThread() == qApp->thread();
    thread->wait();
  });
  thread->start();
  QTRY_VERIFY_WITH_TIMEOUT(deliveries == 1, 5000);
  QVERIFY(deliveredHere);
  QVERIFY(thread->isFinished());
  QCOMPARE(thread->Result().reason, reason);
  QCOMPARE(static_cast<int>(thread->Result().steps), steps);
  const int backUp = reason == StopReason::Error ? 1 : 0;
  QCOMPARE(machine.GetRegister(korvel::RegPS), assembled.Line(psLine) - backUp);
  if (reason == StopReason::Error)
    QCOMPARE(thread->Result().errorMessage, std::string("Simulator error: Bad command in PS."));
  delete thread;
}

void TestSimulatorThread::stopRequestEndsAnEndlessRun() {
  MemoryCollection machine;
  Program assembled;
  QVERIFY(AssembleInto(machine, kCounter, assembled));
  std::vector<Breakpoint> breakpoints;
  korvel::ExecutionThread thread(machine, breakpoints);
  thread.start();
  QTest::qWait(30);
  QVERIFY(thread.isRunning());
  thread.RequestStop();
  QVERIFY(thread.wait(5000));
  QCOMPARE(thread.Result().reason, StopReason::Stopped);
  QVERIFY(thread.Result().steps > 0);
  // PS stands on an instruction of the loop: none was abandoned half-way.
  const std::uint16_t ps = machine.GetRegister(korvel::RegPS);
  QVERIFY(assembled.addressToLine.count(ps) == 1);
}

// A stop lands after the instruction in progress, not at the end of the run
// loop's stretch of a thousand, so INC A / BRA stopped at any moment shows
// A as far as the run got; a stretch would always land where A has come
// round to its old value. A peek from this thread meanwhile finds the
// registers written out between two instructions. The window's runs record
// the history (in batches), so every other round does too.
void TestSimulatorThread::stopAndPeekLandBetweenTheInstructionsOfTheMoment() {
  int movedOn = 0;
  for (int round = 0; round < 4; ++round) {
    MemoryCollection machine;
    machine.RecordHistory(round % 2 == 1);
    Program assembled;
    QVERIFY(AssembleInto(machine, kIncLoop, assembled));
    std::atomic<int> peeks{0};
    machine.SetPeekHandler([&peeks] { peeks.fetch_add(1, std::memory_order_release); });
    std::vector<Breakpoint> breakpoints;
    korvel::ExecutionThread thread(machine, breakpoints);
    thread.start();
    machine.RequestPeek();
    QTRY_VERIFY_WITH_TIMEOUT(peeks.load(std::memory_order_acquire) >= 1, 5000);
    const std::uint16_t peekedPs = machine.GetRegister(korvel::RegPS);
    QVERIFY(peekedPs == assembled.Line(0) || peekedPs == assembled.Line(1));
    QTest::qWait(10 + 7 * round);
    thread.RequestStop();
    QVERIFY(thread.wait(5000));
    QCOMPARE(thread.Result().reason, StopReason::Stopped);
    // k instructions from START: ceil(k / 2) INCs, and PS on BRA when k is odd.
    const std::uint64_t steps = thread.Result().steps;
    QCOMPARE(machine.GetRegister(korvel::RegA), static_cast<std::uint16_t>((steps + 1) / 2 % 256));
    QCOMPARE(machine.GetRegister(korvel::RegPS), assembled.Line(steps % 2 == 1 ? 1 : 0));
    if (machine.GetRegister(korvel::RegA) != 0) ++movedOn;
    machine.SetPeekHandler({});
  }
  // By chance one stop in 256 finds A back at 0; four in a row, never.
  QVERIFY(movedOn > 0);
}

void TestSimulatorThread::notifierRunsAtOnceOnItsOwnThread() {
  QObject receiver;
  int calls = 0;
  korvel::CoalescedNotifier notifier(&receiver, [&calls] { ++calls; });
  notifier.Notify();
  notifier.Notify();
  QCOMPARE(calls, 2);
  QVERIFY(!notifier.Pending());
}

void TestSimulatorThread::notifierCoalescesAFlood_data() {
  QTest::addColumn<int>("intervalMs");
  QTest::newRow("as fast as the receiver takes them") << 0;
  QTest::newRow("at most one a display frame") << int{korvel::kRunViewIntervalMs};
}

void TestSimulatorThread::notifierCoalescesAFlood() {
  QFETCH(int, intervalMs);
  QObject receiver;
  std::atomic<int> state{0};
  int calls = 0;
  int lastSeen = -1;
  bool onReceiverThread = true;
  QElapsedTimer sinceLastCall;
  qint64 shortestGap = std::numeric_limits<qint64>::max();
  korvel::CoalescedNotifier notifier(
      &receiver,
      [&] {
        if (sinceLastCall.isValid()) shortestGap = std::min(shortestGap, sinceLastCall.elapsed());
        sinceLastCall.start();
        ++calls;
        lastSeen = state.load();
        onReceiverThread = onReceiverThread && QThread::currentThread() == receiver.thread();
      },
      intervalMs);
  constexpr int kNotifications = 2'000'000;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (int i = 1; i <= kNotifications; ++i) {
      state.store(i);
      notifier.Notify();
    }
    done = true;
  });
  while (!done) QCoreApplication::processEvents();
  worker.join();
  QTRY_VERIFY(!notifier.Pending());
  QVERIFY(onReceiverThread);
  QCOMPARE(lastSeen, kNotifications);  // the last handler saw the final state
  QVERIFY(calls >= 1);
  // Without an interval the ratio depends on how fast the receiver runs next
  // to the writer (a sanitizer slows them unevenly); it must still be a
  // small fraction. With an interval the calls are bounded by time.
  const int bound = intervalMs > 0 ? kNotifications / 100 : kNotifications / 10;
  QVERIFY2(calls < bound, qPrintable(QString::number(calls)));
  if (intervalMs > 0 && calls > 1) QVERIFY(shortestGap >= intervalMs - 1);
}

void TestSimulatorThread::switchesAndNotificationsDuringARun() {
  QObject window;  // stands for the window: the receiver on this thread
  MemoryCollection machine;
  int ledCalls = 0;
  int stackCalls = 0;
  std::uint8_t leds = 0;
  korvel::CoalescedNotifier ledNotifier(&window, [&] {
    ++ledCalls;
    leds = machine.ReadByte(0x8083) & machine.ReadByte(0x8084);
  });
  korvel::CoalescedNotifier stackNotifier(&window, [&] {
    ++stackCalls;
    const std::uint16_t yg = machine.GetRegister(korvel::RegYG);
    for (int offset = 0; offset < 8; ++offset) (void)machine.ReadByte(static_cast<std::uint16_t>(yg + offset));
  });
  machine.SetPortBChanged([&] { ledNotifier.Notify(); });
  machine.stackView.onChange = [&] { stackNotifier.Notify(); };
  Program assembled;
  QVERIFY(AssembleInto(machine, kEchoAndStack, assembled));

  std::vector<Breakpoint> breakpoints;
  korvel::ExecutionThread thread(machine, breakpoints);
  thread.start();
  for (std::uint8_t pins : {0x01, 0x80, 0xA5, 0x3C}) {
    machine.SetPortAInput(pins);
    QTRY_COMPARE_WITH_TIMEOUT(leds, pins, 2000);
  }
  thread.RequestStop();
  QVERIFY(thread.wait(2000));
  QCoreApplication::processEvents();
  QVERIFY(ledCalls >= 4);
  QVERIFY(stackCalls >= 1);
  QCOMPARE(thread.Result().reason, StopReason::Stopped);
  machine.SetPortBChanged({});
  machine.stackView.onChange = nullptr;
}

QTEST_GUILESS_MAIN(TestSimulatorThread)
#include "tst_simulator_thread.moc"
