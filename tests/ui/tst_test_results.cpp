// "Check with tests..." in the simulator window: the suite runs on the
// execution thread and lists each case with what differed, Stop ends it, a
// bad suite is reported with its line and column, and double-clicking a case
// shows that case's end in the simulator.

#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "tst_simulator_support.h"
#include "ui/Language.h"
#include "ui/PiaPanel.h"
#include "ui/TestResultsDialog.h"

using simtest::Access;
using korvel::TestResultsDialog;

namespace {

// Shows the switches on the LEDs and counts the ones that are on (in B).
const std::vector<std::string> kMirror = {
    "START\tLDA\tA,$FF", "\tSTA\tA,$8084", "\tLDA\tA,<$8080>", "\tSTA\tA,$8083",
    "\tCLR\tB",          "\tLDA\tC,8",     "NEXT\tLSL\tA",     "\tBNC\tOFF",
    "\tINC\tB",          "OFF\tDBNZ\tC,NEXT", "\tLDA\tA,<$8080>", "\tINT",
};

// Top-level items are the cases in suite order, with the name in column 0, the verdict in column 1
// and how the run ended in column 2. Child items are the mismatch rows.
QTreeWidget* CaseList(const TestResultsDialog& dialog) { return uitest::Part<QTreeWidget>(dialog, "caseList"); }

}  // namespace

// Qt Test calls init and cleanup around each test function, so each one starts with a new window
// holding kMirror and an empty error list. Only dir is shared between them.
class TestTestResults : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void menuEntryOpensTheCheck();
  void casesAreListedWithTheirMismatches();
  void aHiddenCaseShowsNoExpectation();
  void stopEndsTheSuite();
  void aBadSuiteIsReportedWithLineAndColumn();
  void doubleClickRunsTheCaseInTheSimulator();
  void aRandomizedFailureNamesItsSeedAndRunsFromIt();
  void stopColumnSpeaksTheInterfaceLanguage();

 private:
  QString WriteSuite(const QByteArray& text);
  TestResultsDialog* OpenAndFinish(const QByteArray& suite);

  // Owned here: created in init, deleted in cleanup, null in between.
  korvel::SimulatorWindow* window = nullptr;
  QTemporaryDir dir;
  QStringList errors;
};

void TestTestResults::init() {
  window = new korvel::SimulatorWindow;
  QVERIFY(simtest::AssembleAndShow(*window, kMirror));
  errors.clear();
  // The messages are collected so that tests can check both their text and that none came.
  korvel::SetErrorBoxHook([this](const QString& message) { errors << message; });
}

void TestTestResults::cleanup() {
  // The hook's lambda holds this, so it is taken out before the test object can go.
  korvel::SetErrorBoxHook({});
  delete window;
  window = nullptr;
}

// Each call overwrites the same lab.toml, and the bad-suite test relies on that name in the
// message. The path is empty if the file cannot be opened.
QString TestTestResults::WriteSuite(const QByteArray& text) {
  const QString path = dir.filePath(QStringLiteral("lab.toml"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QString();
  file.write(text);
  // The QFile destructor flushes and closes the file on return, so the caller reads the complete
  // text.
  return path;
}

// Null means either that the suite was refused or that it did not end within ten seconds, so
// callers verify the result before using it.
TestResultsDialog* TestTestResults::OpenAndFinish(const QByteArray& suite) {
  TestResultsDialog* dialog = TestResultsDialog::OpenSuite(window, WriteSuite(suite));
  if (!dialog) return nullptr;
  if (!QTest::qWaitFor([&] { return dialog->Finished() && !window->IsRunning(); }, 10000)) return nullptr;
  return dialog;
}

void TestTestResults::menuEntryOpensTheCheck() {
  QAction* check = uitest::Action(*window, "checkWithTestsAction");
  QVERIFY(uitest::Part<QMenu>(*window, "simulationMenu")->actions().contains(check));
  QCOMPARE(check->text(), QStringLiteral("&Check with tests..."));
  QVERIFY(check->isEnabled());
}

// Switches 81 are 1000 0001. Each of the eight LSLs moves one bit into the carry and INC B runs
// only for a set one, so B ends at 02 and the LEDs show 10000001. The second case expects other
// values on purpose and must fail twice.
void TestTestResults::casesAreListedWithTheirMismatches() {
  TestResultsDialog* dialog = OpenAndFinish(R"(
name = "Lab 3"
[[case]]
name = "all off"
expect = { stop = "int", leds = "00000000" }
[[case]]
name = "two on"
switches = "81"
points = 2
expect = { B = "03", leds = "10000000" }
)");
  QVERIFY(dialog);
  QCOMPARE(dialog->windowTitle(), QStringLiteral("Test results: Lab 3"));
  QTreeWidget* list = CaseList(*dialog);
  QCOMPARE(list->topLevelItemCount(), 2);
  QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("all off"));
  QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("passed"));
  QCOMPARE(list->topLevelItem(0)->childCount(), 0);
  QTreeWidgetItem* failed = list->topLevelItem(1);
  QCOMPARE(failed->text(1), QStringLiteral("failed"));
  QCOMPARE(failed->text(2), QStringLiteral("int"));
  QCOMPARE(failed->childCount(), 2);
  QCOMPARE(failed->child(0)->text(0), QStringLiteral("B expected 03, got 02"));
  QCOMPARE(failed->child(1)->text(0), QStringLiteral("leds expected 10000000, got 10000001"));
  // The first case names no points and counts 1, the second counts 2: one passed case gives 1 of
  // 3.
  QCOMPARE(dialog->Summary(), QStringLiteral("1/2 cases passed, 1/3 points"));
  // The simulator is free again and its machine untouched.
  QVERIFY(uitest::Action(*window, "runAction")->isEnabled());
  QCOMPARE(Access::Machine(*window).GetRegister(korvel::RegPS), std::uint16_t{0});
}

// The same wrong B as in the visible case, 03 against 02, but here the verdict must come without a
// row that would reveal the expected value.
void TestTestResults::aHiddenCaseShowsNoExpectation() {
  TestResultsDialog* dialog = OpenAndFinish(R"(
[[case]]
name = "secret"
switches = "81"
hidden = true
expect = { B = "03" }
)");
  QVERIFY(dialog);
  QTreeWidgetItem* item = CaseList(*dialog)->topLevelItem(0);
  QCOMPARE(item->text(0), QStringLiteral("secret (hidden case)"));
  QCOMPARE(item->text(1), QStringLiteral("failed"));
  QCOMPARE(item->childCount(), 0);
  QCOMPARE(dialog->Summary(), QStringLiteral("0/1 cases passed, 0/1 points"));
}

void TestTestResults::stopEndsTheSuite() {
  // The first case never ends by itself; Stop ends it and skips the second.
  QVERIFY(simtest::AssembleAndShow(*window, {"START\tBRA\tSTART"}));
  // OpenAndFinish would wait for the end, so the suite is opened directly. The huge max_steps
  // keeps the step limit from ending the endless branch before Stop does.
  TestResultsDialog* dialog = TestResultsDialog::OpenSuite(window, WriteSuite(R"(
[[case]]
name = "forever"
max_steps = 1000000000000
[[case]]
name = "never run"
)"));
  QVERIFY(dialog);
  QVERIFY(window->IsRunning());
  QVERIFY(uitest::Action(*window, "stopAction")->isEnabled());
  QVERIFY(!uitest::Action(*window, "checkWithTestsAction")->isEnabled());
  QTest::qWait(50);
  QPushButton* stop = uitest::Part<QPushButton>(*dialog, "stopButton");
  QCOMPARE(stop->text(), QStringLiteral("Stop"));
  QVERIFY(stop->isEnabled());
  stop->click();
  QTRY_VERIFY_WITH_TIMEOUT(dialog->Finished() && !window->IsRunning(), 10000);
  // The case that never started still gets its row, also marked as stopped.
  QCOMPARE(CaseList(*dialog)->topLevelItemCount(), 2);
  QCOMPARE(CaseList(*dialog)->topLevelItem(0)->text(2), QStringLiteral("stopped"));
  QCOMPARE(CaseList(*dialog)->topLevelItem(1)->text(2), QStringLiteral("stopped"));
  QVERIFY(!stop->isEnabled());
  QVERIFY(errors.isEmpty());
}

// Line and column count from 1: the value's opening quote is the twelfth character of the second
// line. A refused suite gives a null dialog and one error message, and leaves no dialog under the
// window.
void TestTestResults::aBadSuiteIsReportedWithLineAndColumn() {
  QVERIFY(!TestResultsDialog::OpenSuite(window, WriteSuite("[[case]]\nswitches = \"5G\"\n")));
  QCOMPARE(errors.size(), 1);
  QVERIFY2(errors[0].startsWith(QStringLiteral("lab.toml:2:12: 'switches' must be")), qPrintable(errors[0]));
  QVERIFY(!TestResultsDialog::OpenSuite(window, dir.filePath(QStringLiteral("absent.toml"))));
  QCOMPARE(errors.size(), 2);
  QVERIFY(errors[1].contains(QStringLiteral("absent.toml")));
  QVERIFY(window->findChildren<TestResultsDialog*>().isEmpty());
}

// A program that counts on zeroed RAM fails from a random start; the dialog
// names the seed, and running the case shows the very state that failed.
void TestTestResults::aRandomizedFailureNamesItsSeedAndRunsFromIt() {
  // The result is 06 only if $0300 starts at zero; a start of 1F, for example, would give 25. Four
  // runs make it less likely that chance hides this.
  QVERIFY(simtest::AssembleAndShow(*window, {"START\tLDA\tA,<$0300>", "\tADD\tA,6", "\tSTA\tA,$0300", "\tINT"}));
  TestResultsDialog* dialog = OpenAndFinish(R"(
randomize = true
runs = 4
[[case]]
name = "six"
expect = { memory = { "0300" = "06" } }
)");
  QVERIFY(dialog);
  QTreeWidgetItem* item = CaseList(*dialog)->topLevelItem(0);
  QCOMPARE(item->text(1), QStringLiteral("failed"));
  // One row for the mismatch and one for the seed.
  QCOMPARE(item->childCount(), 2);
  const QString got = item->child(0)->text(0);
  QVERIFY2(got.startsWith(QStringLiteral("memory 0300 expected 06, got ")), qPrintable(got));
  QVERIFY(item->child(1)->text(0).startsWith(QStringLiteral("failed from random start ")));
  // Emitting the signal stands in for the mouse, so no item has to be visible or hit.
  emit CaseList(*dialog)->itemDoubleClicked(item, 0);
  QTRY_VERIFY_WITH_TIMEOUT(!window->IsRunning(), 10000);
  // The byte is formatted as two upper-case hex digits to match the end of the mismatch text.
  // Equal values show that the replay began from the failing seed, since the sum depends on the
  // starting byte.
  QCOMPARE(QStringLiteral("%1").arg(Access::Machine(*window).ReadByte(0x0300), 2, 16, QLatin1Char('0')).toUpper(),
           got.right(2));
  QVERIFY(errors.isEmpty());
}

// The event at step 2 comes after LDA and STA have run, so the third instruction already reads C3
// from the switches. B tells the two apart: 4 for C3, but 2 if the first read had still seen 81.
void TestTestResults::doubleClickRunsTheCaseInTheSimulator() {
  TestResultsDialog* dialog = OpenAndFinish(R"(
[[case]]
name = "off"
[[case]]
name = "timeline"
switches = "81"
  [[case.events]]
  at_step = 2
  switches = "C3"
)");
  QVERIFY(dialog);
  // Leave the simulator in another state first: the case starts afresh.
  Access::Machine(*window).SetRegister(0x1234, korvel::RegPS);
  QTreeWidgetItem* item = CaseList(*dialog)->topLevelItem(1);
  emit CaseList(*dialog)->itemDoubleClicked(item, 0);
  // A short run may be over before this check, so a PS that has moved counts as a start too.
  QVERIFY(window->IsRunning() || Access::Machine(*window).GetRegister(korvel::RegPS) != 0x1234);
  QTRY_VERIFY_WITH_TIMEOUT(!window->IsRunning(), 10000);
  QTest::qWait(20);  // the switches follow the timeline's last pins
  // C3 has four switches on; the run ended before INT like the case.
  QCOMPARE(Access::Machine(*window).GetRegister(korvel::RegB), std::uint16_t{4});
  QCOMPARE(Access::Machine(*window).GetRegister(korvel::RegA), std::uint16_t{0xC3});
  // The grid must show the end state as well, not just the machine.
  QCOMPARE(simtest::RegisterGrid(*window)->Cell(0, 1), QStringLiteral("04"));
  const bool expectedOn[8] = {true, true, false, false, false, false, true, true};
  for (int i = 0; i < 8; ++i) {
    QCOMPARE(simtest::Switch(*window, i)->IsOn(), expectedOn[i]);
    QCOMPARE(simtest::LedAt(*window, i)->IsOn(), expectedOn[i]);
  }
  QVERIFY(errors.isEmpty());
}

// The stop column names how each run ended in the interface's language,
// under a heading that is a noun; the suite's own words stay in the mismatch
// rows, as the suite file has them.
void TestTestResults::stopColumnSpeaksTheInterfaceLanguage() {
  // Set before the switch, which needs to find the Turkish translation.
  korvel::SetTranslationDirectory(QCoreApplication::applicationDirPath());
  QVERIFY(korvel::SwitchLanguage(korvel::kLocaleTurkish));
  TestResultsDialog* dialog = OpenAndFinish(R"(
[[case]]
name = "to the end"
[[case]]
name = "cut short"
max_steps = 3
expect = { stop = "int" }
)");
  QVERIFY(dialog);
  QTreeWidget* list = CaseList(*dialog);
  QCOMPARE(list->headerItem()->text(2), QStringLiteral("Duruş"));
  QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("INT komutu"));
  // Three steps end kMirror long before its INT, so the limit stops this case.
  QCOMPARE(list->topLevelItem(1)->text(2), QStringLiteral("adım sınırı"));
  QCOMPARE(list->topLevelItem(1)->child(0)->text(0), QStringLiteral("stop beklenen int, bulunan limit"));
  QCOMPARE(uitest::Part<QPushButton>(*dialog, "stopButton")->text(), QStringLiteral("Durdur"));

  // The dialog stays open across the switch: rows filled in Turkish must change too, so their text
  // cannot be fixed when a case ends.
  QVERIFY(korvel::SwitchLanguage(korvel::kLocaleEnglish));
  QCOMPARE(list->headerItem()->text(2), QStringLiteral("Stop"));
  QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("int"));
  QCOMPARE(list->topLevelItem(1)->text(2), QStringLiteral("limit"));
}

// Supplies main with the application object that widgets need. The moc include must follow because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestTestResults)
#include "tst_test_results.moc"
