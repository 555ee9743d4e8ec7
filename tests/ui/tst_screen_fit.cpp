// Every window on a small screen: a 1920 x 1000 screen at 200 % scale, that
// is 960 x 500 logical pixels. Each window opens within the available area,
// the simulator's panes scroll or shrink so its switches, LEDs, registers
// and flags stay on the screen, and a geometry stored on a larger screen is
// brought within this one. The screen is set up before the application, so
// this test has a main of its own.

#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>

#include "WindowParts.h"
#include "tst_simulator_support.h"
#include "ui/AboutBox.h"
#include "ui/AppWindows.h"
#include "ui/EditorWindow.h"
#include "ui/InstructionSetWindow.h"
#include "ui/Settings.h"
#include "ui/StartWindow.h"
#include "ui/Startup.h"
#include "ui/TestResultsDialog.h"
#include "ui/Zoom.h"

using korvel::Windows;

namespace {

const std::vector<std::string> kProgram = simtest::Source({
    "START\tLDA\tA,$FF",
    "\tSTA\tA,$8084",
    "LOOP\tLDA\tA,<$8080>",
    "\tSTA\tA,$8083",
    "\tBRA\tLOOP",
});

QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The part of the screen a widget covers.
QRect OnScreen(const QWidget* widget) { return {widget->mapToGlobal(QPoint(0, 0)), widget->size()}; }

QString Describe(const QRect& rect) {
  return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

}  // namespace

class TestScreenFit : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void everyWindowOpensWithinTheScreen_data();
  void everyWindowOpensWithinTheScreen();
  void simulatorKeepsItsControlsOnTheScreen();
  void restoredGeometryIsBroughtWithinTheScreen();

 private:
  QTemporaryDir folder_;
};

void TestScreenFit::initTestCase() {
  QCOMPARE(Area().size(), QSize(960, 500));
  korvel::SetErrorBoxHook([](const QString& message) { QFAIL(qPrintable(message)); });
  korvel::SetApplicationEndHook([] {});
}

void TestScreenFit::init() { korvel::StartApplication({}); }

void TestScreenFit::cleanup() {
  korvel::DestroyWindows();
  korvel::SetSettingsFile({});
  korvel::Zoom::Instance().Reset();
}

void TestScreenFit::everyWindowOpensWithinTheScreen_data() {
  QTest::addColumn<int>("zoom");
  QTest::newRow("100%") << 100;
  QTest::newRow("200%") << 200;
}

void TestScreenFit::everyWindowOpensWithinTheScreen() {
  QFETCH(int, zoom);
  korvel::Zoom::Instance().SetPercent(zoom);
  const korvel::AppWindows& windows = Windows();
  korvel::ShowWindow(windows.editor);
  QVERIFY(windows.simulator->Assemble(kProgram).empty());
  korvel::ShowWindow(windows.simulator);
  windows.instructionSet->ShowFor(windows.simulator);
  windows.about->show();

  const QString suite = folder_.filePath(QStringLiteral("suite.toml"));
  QFile file(suite);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("[[case]]\nname = \"one\"\nmax_steps = 10\n");
  file.close();
  korvel::TestResultsDialog* results = korvel::TestResultsDialog::OpenSuite(windows.simulator, suite);
  QVERIFY(results);
  QTRY_VERIFY(results->Finished() && !windows.simulator->IsRunning());

  for (QWidget* window : std::initializer_list<QWidget*>{windows.start, windows.editor, windows.simulator,
                                                         windows.instructionSet, windows.about, results}) {
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY2(Area().contains(window->frameGeometry()),
             qPrintable(window->objectName() + QLatin1Char(' ') + Describe(window->frameGeometry())));
  }
  // The maximised windows can be made normal and still fit.
  for (QWidget* window : std::initializer_list<QWidget*>{windows.editor, windows.simulator}) {
    window->showNormal();
    QCoreApplication::processEvents();
    QVERIFY2(Area().contains(window->frameGeometry()),
             qPrintable(window->objectName() + QStringLiteral(" normal ") + Describe(window->frameGeometry())));
  }
}

void TestScreenFit::simulatorKeepsItsControlsOnTheScreen() {
  korvel::SimulatorWindow& simulator = *Windows().simulator;
  QVERIFY(simulator.Assemble(kProgram).empty());
  korvel::ShowWindow(&simulator);
  QVERIFY(QTest::qWaitForWindowExposed(&simulator));
  const QRect window = simulator.frameGeometry();
  QVERIFY2(Area().contains(window), qPrintable(Describe(window)));

  // Switches, LEDs, registers and flags are on the screen at all times.
  QList<QWidget*> always{simtest::PiaPanelOf(simulator), simtest::LedRowPicture(simulator),
                         simtest::RegisterGrid(simulator), simtest::FlagGrid(simulator),
                         simtest::ToolBar(simulator)};
  for (std::size_t i = 0; i < 8; ++i) always << simtest::Switch(simulator, i) << simtest::LedAt(simulator, i);
  for (QWidget* control : always)
    QVERIFY2(window.contains(OnScreen(control)),
             qPrintable(control->objectName() + QLatin1Char(' ') + Describe(OnScreen(control))));
  QVERIFY(simtest::Listing(simulator)->viewport()->height() > 50);

  // The memory column scrolls: every part of it can be brought into view,
  // and the stack arrow follows the rows.
  auto* column = uitest::Part<QScrollArea>(simulator, "memoryColumnScroll");
  QVERIFY(column->verticalScrollBar()->maximum() > 0);
  QVERIFY(column->verticalScrollBar()->isVisible());
  for (QWidget* part : std::initializer_list<QWidget*>{simtest::MemoryGrid(simulator), simtest::StackGrid(simulator),
                                                       simtest::GoToYgButton(simulator)}) {
    column->ensureWidgetVisible(part, 0, 0);
    QCoreApplication::processEvents();
    const QRect seen(column->viewport()->mapToGlobal(QPoint(0, 0)), column->viewport()->size());
    QVERIFY2(seen.contains(OnScreen(part)), qPrintable(part->objectName()));
    QVERIFY(window.contains(OnScreen(part)));
  }
  // The grids keep their width beside the column's scroll bar.
  QCOMPARE(column->viewport()->width(), column->widget()->width());
  // With KORVEL_GRAB_DIR set, the window scrolled to the bottom, to look at.
  if (qEnvironmentVariableIsSet("KORVEL_GRAB_DIR"))
    QVERIFY(simulator.grab().save(QStringLiteral("%1/simulator-small-screen.png")
                                      .arg(qEnvironmentVariable("KORVEL_GRAB_DIR"))));
  QLabel* arrow = simtest::CurrentStackArrow(simulator);
  QVERIFY(arrow);
  const QRect bottomRow = simtest::StackGrid(simulator)->visualItemRect(simtest::StackGrid(simulator)->item(7, 0));
  const int rowCentre = simtest::StackGrid(simulator)->viewport()->mapToGlobal(bottomRow.center()).y();
  QVERIFY(std::abs(arrow->mapToGlobal(arrow->rect().center()).y() - rowCentre) <= 2);
}

void TestScreenFit::restoredGeometryIsBroughtWithinTheScreen() {
  korvel::DestroyWindows();
  korvel::SetSettingsFile(folder_.filePath(QStringLiteral("korvel.ini")));
  // Places stored on a larger screen: partly off this one, larger than it.
  for (const char* name : {"editorWindow", "instructionSetWindow"}) {
    QWidget stored;
    stored.setObjectName(QLatin1String(name));
    stored.setGeometry(700, 300, 1500, 900);
    korvel::StoreGeometry(stored.objectName(), stored.saveGeometry());
  }
  korvel::StartApplication({});
  korvel::ShowWindow(Windows().editor);
  Windows().instructionSet->show();
  for (QWidget* window : std::initializer_list<QWidget*>{Windows().editor, Windows().instructionSet}) {
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY2(Area().contains(window->frameGeometry()),
             qPrintable(window->objectName() + QLatin1Char(' ') + Describe(window->frameGeometry())));
  }
}

int main(int argc, char** argv) {
  // A screen of 1920 x 1000 pixels at twice the scale, before Qt starts.
  QTemporaryDir screens;
  const QString config = screens.filePath(QStringLiteral("screens.json"));
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) return EXIT_FAILURE;
  file.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1920, "height": 1000, "dpi": 96,
                 "dpr": 1}]})");
  file.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  TestScreenFit test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "tst_screen_fit.moc"
