// The whole application as a student uses it: START, type a program that
// copies the switches to the LEDs, F9 to assemble, F7 to step, F9 to run,
// switches changed while it runs, Stop, and back to the editor.
#include <QPushButton>
#include <QtTest>

#include "ui/ErrorBox.h"
#include "ui/Globals.h"
#include "ui/PiaPanel.h"
#include "ui/SourceEdit.h"
#include "ui/Startup.h"
#include "ui/formEditor.h"
#include "ui/formOpen.h"
#include "ui/formSimulator.h"

namespace {

// LED 0 (leftmost) shows bit 7.
int LedPattern() {
  int pattern = 0;
  for (int i = 0; i < 8; ++i)
    if (frmSimulator->leds[static_cast<std::size_t>(i)]->IsOn()) pattern |= 0x80 >> i;
  return pattern;
}

void SetSwitches(int pattern) {
  for (int i = 0; i < 8; ++i) {
    Korvel::DIPSwitch* dip = frmSimulator->switches[static_cast<std::size_t>(i)];
    if (dip->IsOn() != bool(pattern & (0x80 >> i))) QTest::mouseClick(dip, Qt::LeftButton);
  }
}

}  // namespace

class EndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void switchesToLeds() {
    QStringList errorBoxes;
    Korvel::SetErrorBoxHook([&](const QString& message) { errorBoxes.append(message); });
    Korvel::SetApplicationEndHook([] {});
    Korvel::StartApplication({});

    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(frmEditor));
    frmEditor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frmEditor));

    const QStringList program = {"START\tLDA\tA,$FF", "\tSTA\tA,<$8084>\tport B: outputs",
                                 "LOOP\tlda\ta,<$8080>\tread the switches", "\tSTA\tA,<$8083>\tshow them",
                                 "\tBRA\tLOOP"};
    for (int i = 0; i < program.size(); ++i) {
      if (i > 0) QTest::keyClick(frmEditor->edtEditor, Qt::Key_Return);
      QTest::keyClicks(frmEditor->edtEditor, program[i]);
    }
    QCOMPARE(frmEditor->Lines(), program);

    QTest::keyClick(frmEditor->edtEditor, Qt::Key_F9);
    QVERIFY2(!frmEditor->IsErrorListVisible(), "the program did not assemble");
    QVERIFY(!frmEditor->isVisible());
    QVERIFY(frmSimulator->isVisible());
    frmSimulator->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frmSimulator));

    SetSwitches(0x81);
    for (int step = 0; step < 4; ++step) QTest::keyClick(frmSimulator, Qt::Key_F7);
    QCOMPARE(LedPattern(), 0x81);
    QCOMPARE(frmSimulator->machine.GetRegister(korvel::RegA), std::uint16_t(0x81));

    QTest::keyClick(frmSimulator, Qt::Key_F9);
    QVERIFY(frmSimulator->IsRunning());
    SetSwitches(0x3C);
    QTRY_COMPARE(LedPattern(), 0x3C);

    QTest::keyClick(frmSimulator, Qt::Key_F2, Qt::ControlModifier);
    QTRY_VERIFY(!frmSimulator->IsRunning());
    QCOMPARE(LedPattern(), 0x3C);

    // START brings the editor forward while a program runs; its F9 ends the
    // run before the machine is assembled into again.
    QTest::keyClick(frmSimulator, Qt::Key_F9);
    QVERIFY(frmSimulator->IsRunning());
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    QVERIFY(frmEditor->isVisible());
    frmEditor->actCalistir->trigger();
    QVERIFY(!frmSimulator->IsRunning());
    QVERIFY(frmSimulator->isVisible());
    QVERIFY(!frmEditor->isVisible());
    QCOMPARE(frmSimulator->machine.GetRegister(korvel::RegPS), std::uint16_t(0));

    frmSimulator->close();  // back to the editor, text and commands intact
    QTRY_VERIFY(frmEditor->isVisible());
    QVERIFY(frmEditor->actYeni->isEnabled());
    QCOMPARE(frmEditor->Lines(), program);
    QVERIFY(errorBoxes.isEmpty());

    Korvel::DestroyWindows();
    Korvel::SetErrorBoxHook({});
  }
};

QTEST_MAIN(EndToEndTest)
#include "tst_app_endtoend.moc"
