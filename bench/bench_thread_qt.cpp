// Instructions per second of one program that writes port B in a tight loop:
// run by RunMachine on the calling thread with no window attached, and run
// by the ExecutionThread with the window's coalesced LED notification
// posting to an event loop on the main thread. The thread should reach at
// least 90 percent of the direct figure. Also: how long Stop takes to end a
// run (the goal is well under 100 ms).
//
// BM_WindowRun is the window's side of bench/compare.sh, which compares it
// with korvel-cli run on the same program: the program comes from the file
// named by KORVEL_WINDOW_RUN_SOURCE and runs on the ExecutionThread with both
// of the window's notifications (LEDs and stack view) attached.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "assembler/Parser.h"
#include "assembler/SourceText.h"
#include "execution/RunLoop.h"
#include "execution/CoalescedNotifier.h"
#include "execution/ExecutionThread.h"

namespace {

// 40 x 256 x 256 passes of three instructions, then INT: about 7.9 million
// instructions, all but a few of them in the port-B loop.
const std::vector<std::string> kPortBLoop = {
    "START\tLDA\tA,$FF",
    "\tSTA\tA,$8084",
    "\tLDA\tD,40",
    "OUTER\tLDA\tB,0",
    "MIDDLE\tLDA\tC,0",
    "INNER\tSTA\tA,$8083",
    "\tINC\tA",
    "\tDBNZ\tC,INNER",
    "\tDBNZ\tB,MIDDLE",
    "\tDBNZ\tD,OUTER",
    "\tINT",
    "\tEND",
};

// CPU time of the calling thread, in seconds. On a machine shared with other
// work the wall-clock rate says little; the running thread's own CPU time
// shows what the thread, its notifications and the posting cost.
double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class TimedExecutionThread : public korvel::ExecutionThread {
 public:
  using korvel::ExecutionThread::ExecutionThread;
  double cpuSeconds = 0;

 protected:
  void run() override {
    const double start = ThreadCpuSeconds();
    korvel::ExecutionThread::run();
    cpuSeconds = ThreadCpuSeconds() - start;
  }
};

// One run on a TimedExecutionThread, waited for in an event loop as the
// window waits for it; adds its instructions and the thread's CPU seconds.
void RunTimed(korvel::MemoryCollection& machine, const std::vector<korvel::Breakpoint>& breakpoints,
              std::uint64_t& instructions, double& cpuSeconds) {
  TimedExecutionThread thread(machine, breakpoints);
  QEventLoop loop;
  thread.SetOnRunEnded(&loop, [&loop] { loop.quit(); });
  thread.start();
  loop.exec();
  thread.wait();
  instructions += thread.Result().steps;
  cpuSeconds += thread.cpuSeconds;
}

bool Load(korvel::MemoryCollection& machine) {
  korvel::Parser parser;
  if (!parser.FirstPass(kPortBLoop).empty()) return false;
  std::vector<std::string> listing;
  korvel::AddressToLine addressToLine;
  korvel::LineToAddress lineToAddress;
  return parser.SecondPass(listing, addressToLine, lineToAddress, machine).empty();
}

void BM_RunMachineDirect(benchmark::State& state) {
  korvel::MemoryCollection machine;
  if (!Load(machine)) {
    state.SkipWithError("the program does not assemble");
    return;
  }
  const std::uint16_t start = machine.GetRegister(korvel::RegPS);
  const std::vector<korvel::Breakpoint> breakpoints;
  const std::atomic<bool> stop{false};
  std::uint64_t instructions = 0;
  double cpuSeconds = 0;
  for (auto _ : state) {
    machine.SetRegister(start, korvel::RegPS);
    const double cpuStart = ThreadCpuSeconds();
    const korvel::RunResult result = korvel::RunMachine(machine, breakpoints, nullptr, stop);
    cpuSeconds += ThreadCpuSeconds() - cpuStart;
    instructions += result.steps;
    benchmark::DoNotOptimize(result.steps);
  }
  state.counters["instructions/s"] =
      benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
  state.counters["instructions/cpu-s"] = static_cast<double>(instructions) / cpuSeconds;
}

void BM_ExecutionThread(benchmark::State& state) {
  QObject window;  // the receiver of the LED notifications, on this thread
  korvel::MemoryCollection machine;
  if (!Load(machine)) {
    state.SkipWithError("the program does not assemble");
    return;
  }
  std::uint64_t ledUpdates = 0;
  std::uint8_t lit = 0;
  korvel::CoalescedNotifier leds(
      &window,
      [&] {
        ++ledUpdates;
        lit = machine.ReadByte(0x8083) & machine.ReadByte(0x8084);
      },
      korvel::kRunViewIntervalMs);
  if (state.range(0)) machine.SetPortBChanged([&leds] { leds.Notify(); });
  const std::uint16_t start = machine.GetRegister(korvel::RegPS);
  const std::vector<korvel::Breakpoint> breakpoints;
  std::uint64_t instructions = 0;
  double cpuSeconds = 0;
  for (auto _ : state) {
    machine.SetRegister(start, korvel::RegPS);
    RunTimed(machine, breakpoints, instructions, cpuSeconds);
  }
  QCoreApplication::processEvents();
  machine.SetPortBChanged({});
  benchmark::DoNotOptimize(lit);
  state.counters["instructions/s"] =
      benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
  state.counters["instructions/cpu-s"] = static_cast<double>(instructions) / cpuSeconds;
  state.counters["LED updates/run"] =
      benchmark::Counter(static_cast<double>(ledUpdates) / static_cast<double>(state.iterations()));
}

// Writes port B and moves the stack forever.
const std::vector<std::string> kEndless = {
    "START\tLDA\tA,$FF", "\tSTA\tA,$8084", "LOOP\tSTA\tA,$8083", "\tPSH\tA",
    "\tPUL\tB",          "\tINC\tA",       "\tBRA\tLOOP",        "\tEND",
};

bool LoadEndless(korvel::MemoryCollection& machine) {
  korvel::Parser parser;
  std::vector<std::string> listing;
  korvel::AddressToLine addressToLine;
  korvel::LineToAddress lineToAddress;
  return parser.FirstPass(kEndless).empty() &&
         parser.SecondPass(listing, addressToLine, lineToAddress, machine).empty();
}

// Resident memory of the process in kilobytes.
long ResidentKilobytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return -1;
}

// From Stop to the end notification on the window's thread, while the
// program writes port B in an endless loop and the LED notifications flow.
void BM_StopLatency(benchmark::State& state) {
  QObject window;
  korvel::MemoryCollection machine;
  if (!LoadEndless(machine)) {
    state.SkipWithError("the program does not assemble");
    return;
  }
  korvel::CoalescedNotifier leds(
      &window, [&machine] { benchmark::DoNotOptimize(machine.ReadByte(0x8083)); }, korvel::kRunViewIntervalMs);
  machine.SetPortBChanged([&leds] { leds.Notify(); });
  const std::vector<korvel::Breakpoint> breakpoints;
  double worstMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    korvel::ExecutionThread thread(machine, breakpoints);
    QEventLoop loop;
    thread.SetOnRunEnded(&loop, [&loop] { loop.quit(); });
    thread.start();
    QEventLoop settle;
    QTimer::singleShot(20, &settle, &QEventLoop::quit);
    settle.exec();
    state.ResumeTiming();
    QElapsedTimer latency;
    latency.start();
    thread.RequestStop();
    loop.exec();
    worstMs = std::max(worstMs, static_cast<double>(latency.nsecsElapsed()) / 1e6);
    state.PauseTiming();
    thread.wait();
    state.ResumeTiming();
  }
  QCoreApplication::processEvents();
  machine.SetPortBChanged({});
  state.counters["worst ms"] = worstMs;
}

// Memory while a program runs for three seconds writing port B and moving
// the stack, with both of the window's notifications attached: it must not
// grow with the number of notifications.
void BM_MemoryWhileRunning(benchmark::State& state) {
  QObject window;
  korvel::MemoryCollection machine;
  if (!LoadEndless(machine)) {
    state.SkipWithError("the program does not assemble");
    return;
  }
  std::uint64_t updates = 0;
  korvel::CoalescedNotifier leds(
      &window, [&] { ++updates; benchmark::DoNotOptimize(machine.ReadByte(0x8083)); }, korvel::kRunViewIntervalMs);
  korvel::CoalescedNotifier stack(
      &window, [&] { ++updates; benchmark::DoNotOptimize(machine.GetRegister(korvel::RegYG)); },
      korvel::kRunViewIntervalMs);
  std::atomic<std::uint64_t> notifications{0};
  machine.SetPortBChanged([&] { notifications.fetch_add(1, std::memory_order_relaxed); leds.Notify(); });
  machine.stackView.onChange = [&] { notifications.fetch_add(1, std::memory_order_relaxed); stack.Notify(); };
  const std::vector<korvel::Breakpoint> breakpoints;
  long growth = 0;
  for (auto _ : state) {
    korvel::ExecutionThread thread(machine, breakpoints);
    QEventLoop loop;
    thread.SetOnRunEnded(&loop, [&loop] { loop.quit(); });
    thread.start();
    QEventLoop settle;
    QTimer::singleShot(500, &settle, &QEventLoop::quit);
    settle.exec();
    const long before = ResidentKilobytes();
    QTimer::singleShot(2500, &thread, [&thread] { thread.RequestStop(); });
    loop.exec();
    growth = ResidentKilobytes() - before;
    thread.wait();
  }
  QCoreApplication::processEvents();
  machine.SetPortBChanged({});
  machine.stackView.onChange = nullptr;
  state.counters["notifications"] = static_cast<double>(notifications.load());
  state.counters["updates"] = static_cast<double>(updates);
  state.counters["RSS growth KB"] = static_cast<double>(growth);
}

// The lines of the file KORVEL_WINDOW_RUN_SOURCE names (Windows-1254 or
// ASCII), kPortBLoop when it is unset; empty when the file is unreadable.
std::vector<std::string> WindowRunSource() {
  const QByteArray path = qgetenv("KORVEL_WINDOW_RUN_SOURCE");
  if (path.isEmpty()) return kPortBLoop;
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return korvel::SplitLines(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void BM_WindowRun(benchmark::State& state) {
  const std::vector<std::string> source = WindowRunSource();
  if (source.empty()) {
    state.SkipWithError("KORVEL_WINDOW_RUN_SOURCE names no readable source");
    return;
  }
  QObject window;
  korvel::MemoryCollection machine;
  korvel::Parser parser;
  std::vector<std::string> listing;
  korvel::AddressToLine addressToLine;
  korvel::LineToAddress lineToAddress;
  if (!parser.FirstPass(source).empty() ||
      !parser.SecondPass(listing, addressToLine, lineToAddress, machine).empty()) {
    state.SkipWithError("the program does not assemble");
    return;
  }
  korvel::CoalescedNotifier leds(
      &window, [&machine] { benchmark::DoNotOptimize(machine.ReadByte(0x8083) & machine.ReadByte(0x8084)); },
      korvel::kRunViewIntervalMs);
  korvel::CoalescedNotifier stack(
      &window, [&machine] { benchmark::DoNotOptimize(machine.GetRegister(korvel::RegYG)); },
      korvel::kRunViewIntervalMs);
  machine.SetPortBChanged([&leds] { leds.Notify(); }, leds.PendingFlag());  // as the window does
  machine.stackView.onChange = [&stack] { stack.Notify(); };
  const std::uint16_t start = machine.GetRegister(korvel::RegPS);
  const std::vector<korvel::Breakpoint> breakpoints;
  std::uint64_t instructions = 0;
  double cpuSeconds = 0;
  for (auto _ : state) {
    machine.SetRegister(start, korvel::RegPS);
    machine.SetRegister(korvel::Parser::kStackTop, korvel::RegYG);
    RunTimed(machine, breakpoints, instructions, cpuSeconds);
  }
  QCoreApplication::processEvents();
  machine.SetPortBChanged({});
  machine.stackView.onChange = nullptr;
  state.counters["instructions"] = static_cast<double>(instructions);
  state.counters["instructions/s"] =
      benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
  state.counters["instructions/cpu-s"] = static_cast<double>(instructions) / cpuSeconds;
}

BENCHMARK(BM_RunMachineDirect)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
// Argument 1: with the LED notification; 0: without (the thread alone).
BENCHMARK(BM_ExecutionThread)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_StopLatency)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);
BENCHMARK(BM_MemoryWhileRunning)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_WindowRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
