// The whole application as a student uses it: START, type a program that
// copies the switches to the LEDs, F9 to assemble, F7 to step, F9 to run,
// switches changed while it runs, Stop, and back to the editor.
#include <QPushButton>
#include <QtTest>

#include "tst_simulator_support.h"
#include "WindowParts.h"
#include "ui/ErrorBox.h"
#include "ui/AppWindows.h"
#include "ui/PiaPanel.h"
#include "EditorParts.h"
#include "ui/Startup.h"
#include "ui/EditorWindow.h"
#include "ui/StartWindow.h"
#include "ui/SimulatorWindow.h"

using korvel::Windows;

namespace {

// LED 0 (leftmost) shows bit 7.
int LedPattern() {
  int pattern = 0;
  for (int i = 0; i < 8; ++i)
    if (simtest::LedAt(*Windows().simulator, static_cast<std::size_t>(i))->IsOn()) pattern |= 0x80 >> i;
  return pattern;
}

void SetSwitches(int pattern) {
  for (int i = 0; i < 8; ++i) {
    korvel::DipSwitch* dip = simtest::Switch(*Windows().simulator, static_cast<std::size_t>(i));
    if (dip->IsOn() != bool(pattern & (0x80 >> i))) QTest::mouseClick(dip, Qt::LeftButton);
  }
}

}  // namespace

class EndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void switchesToLeds() {
    QStringList errorBoxes;
    korvel::SetErrorBoxHook([&](const QString& message) { errorBoxes.append(message); });
    korvel::SetApplicationEndHook([] {});
    korvel::StartApplication({});

    QTest::mouseClick(uitest::Part<QPushButton>(*Windows().start, "startButton"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(Windows().editor));
    Windows().editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Windows().editor));

    const QStringList program = {"START\tLDA\tA,$FF", "\tSTA\tA,<$8084>\tport B: outputs",
                                 "LOOP\tlda\ta,<$8080>\tread the switches", "\tSTA\tA,<$8083>\tshow them",
                                 "\tBRA\tLOOP"};
    for (int i = 0; i < program.size(); ++i) {
      if (i > 0) QTest::keyClick(edittest::Source(*Windows().editor), Qt::Key_Return);
      QTest::keyClicks(edittest::Source(*Windows().editor), program[i]);
    }
    QCOMPARE(Windows().editor->Lines(), program);

    QTest::keyClick(edittest::Source(*Windows().editor), Qt::Key_F9);
    QVERIFY2(!edittest::Errors(*Windows().editor)->IsShown(), "the program did not assemble");
    QVERIFY(!Windows().editor->isVisible());
    QVERIFY(Windows().simulator->isVisible());
    Windows().simulator->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Windows().simulator));

    SetSwitches(0x81);
    for (int step = 0; step < 4; ++step) QTest::keyClick(Windows().simulator, Qt::Key_F7);
    QCOMPARE(LedPattern(), 0x81);
    QCOMPARE(simtest::Access::Machine(*Windows().simulator).GetRegister(korvel::RegA), std::uint16_t(0x81));

    QTest::keyClick(Windows().simulator, Qt::Key_F9);
    QVERIFY(Windows().simulator->IsRunning());
    SetSwitches(0x3C);
    QTRY_COMPARE(LedPattern(), 0x3C);

    QTest::keyClick(Windows().simulator, Qt::Key_F2, Qt::ControlModifier);
    QTRY_VERIFY(!Windows().simulator->IsRunning());
    QCOMPARE(LedPattern(), 0x3C);

    // START brings the editor forward while a program runs; its F9 ends the
    // run before the machine is assembled into again.
    QTest::keyClick(Windows().simulator, Qt::Key_F9);
    QVERIFY(Windows().simulator->IsRunning());
    QTest::mouseClick(uitest::Part<QPushButton>(*Windows().start, "startButton"), Qt::LeftButton);
    QVERIFY(Windows().editor->isVisible());
    uitest::Action(*Windows().editor, "runAction")->trigger();
    QVERIFY(!Windows().simulator->IsRunning());
    QVERIFY(Windows().simulator->isVisible());
    QVERIFY(!Windows().editor->isVisible());
    QCOMPARE(simtest::Access::Machine(*Windows().simulator).GetRegister(korvel::RegPS), std::uint16_t(0));

    Windows().simulator->close();  // back to the editor, text and commands intact
    QTRY_VERIFY(Windows().editor->isVisible());
    QVERIFY(uitest::Action(*Windows().editor, "newAction")->isEnabled());
    QCOMPARE(Windows().editor->Lines(), program);
    QVERIFY(errorBoxes.isEmpty());

    korvel::DestroyWindows();
    korvel::SetErrorBoxHook({});
  }
};

QTEST_MAIN(EndToEndTest)
#include "tst_app_endtoend.moc"
