// What the live view costs a full-speed run in the simulator window: the
// same counting loop is run for a while with the views refreshed at the end
// only and with the live view (registers, memory and the listing mark ten
// times a second). The rate is read from the loop's own 32-bit counter, two
// instructions per count. Goal: the live run keeps at least 90 percent of the
// rate without it.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "ui/RunSpeedBox.h"
#include "ui/SimulatorWindow.h"

namespace korvel {
// The window keeps its machine to itself; the benchmark reads the counter.
class SimulatorWindowTestAccess {
 public:
  static MemoryCollection& Machine(SimulatorWindow& window) { return window.machine_; }
};
}  // namespace korvel

namespace {

const std::vector<std::string> kCountingLoop = {
    "START\tINC\t<$0203>", "\tBNE\tSTART", "\tINC\t<$0202>", "\tBNE\tSTART", "\tINC\t<$0201>",
    "\tBNE\tSTART",        "\tINC\t<$0200>", "\tBRA\tSTART",
};

void Wait(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

void BM_WindowRunSpeed(benchmark::State& state) {
  const int speed = static_cast<int>(state.range(0));
  for (auto _ : state) {
    korvel::SimulatorWindow window;
    if (!window.Assemble(kCountingLoop).empty()) {
      state.SkipWithError("the loop does not assemble");
      return;
    }
    window.show();
    window.findChild<korvel::RunSpeedBox*>(QStringLiteral("runSpeedBox"))->SetSpeed(speed);
    QElapsedTimer clock;
    clock.start();
    window.findChild<QAction*>(QStringLiteral("runAction"))->trigger();
    Wait(3000);
    window.findChild<QAction*>(QStringLiteral("stopAction"))->trigger();
    while (window.IsRunning()) Wait(5);
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    korvel::MemoryCollection& machine = korvel::SimulatorWindowTestAccess::Machine(window);
    const double count = machine.ReadWord(0x0200) * 65536.0 + machine.ReadWord(0x0202);
    state.SetIterationTime(seconds);
    state.counters["instructions_per_s"] = 2 * count / seconds;
  }
}
BENCHMARK(BM_WindowRunSpeed)
    ->Arg(korvel::RunSpeedBox::kFullSpeed)
    ->Arg(korvel::RunSpeedBox::kFullSpeedLive)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
