// The windows with the keyboard alone: every command has a short-cut or a
// path of mnemonics through the menus, without two entries of a menu on the
// same letter, in English and Turkish; Tab goes round each window in
// reading order and shows where it is; Escape closes the dialogs.
#include <QAbstractButton>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include "EditorParts.h"
#include "WindowParts.h"
#include "ui/AboutBox.h"
#include "ui/AppWindows.h"
#include "ui/ClickableLabel.h"
#include "ui/EditorWindow.h"
#include "ui/ErrorBox.h"
#include "ui/InstructionSetWindow.h"
#include "ui/Language.h"
#include "ui/SimulatorWindow.h"
#include "ui/StartWindow.h"
#include "ui/Startup.h"
#include "ui/TestResultsDialog.h"
#include "ui/Theme.h"
#include "AccessibleWalk.h"
#include "tst_simulator_support.h"

using korvel::Windows;

namespace {

// The text of a menu entry as shown, without the mnemonic's mark.
QString Shown(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
  return shown.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// What is wrong with the menus of a window: two entries of one menu (or of
// the menu bar) on the same mnemonic, and commands reachable neither by a
// short-cut nor by mnemonics all along their menu path.
QStringList MenuProblems(QMenuBar* bar) {
  QStringList problems;
  std::function<void(const QList<QAction*>&, const QString&, bool)> check =
      [&](const QList<QAction*>& entries, const QString& path, bool pathHasMnemonics) {
        QList<std::pair<QKeySequence, QString>> letters;
        for (QAction* action : entries) {
          if (action->isSeparator() || !action->isVisible()) continue;
          const QString shown = Shown(action->text());
          const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
          if (!mnemonic.isEmpty()) {
            for (const auto& [letter, other] : letters)
              if (letter == mnemonic)
                problems << QStringLiteral("%1: \"%2\" and \"%3\" both use %4")
                                .arg(path, other, shown, mnemonic.toString(QKeySequence::NativeText));
            letters.append({mnemonic, shown});
          }
          const bool reachable = pathHasMnemonics && !mnemonic.isEmpty();
          if (QMenu* menu = action->menu())
            check(menu->actions(), path + QStringLiteral(" > ") + shown, reachable);
          else if (!reachable && action->shortcut().isEmpty())
            problems << QStringLiteral("%1 > %2: no short-cut, and no mnemonic on its way").arg(path, shown);
        }
      };
  check(bar->actions(), QStringLiteral("menu bar"), true);
  return problems;
}

// The widget that has the keyboard focus after a key press on the focused one.
QString PressOnFocus(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
  QWidget* focus = QApplication::focusWidget();
  return focus ? focus->objectName() : QString();
}

// The object names the focus visits as Tab (or Shift+Tab) is pressed count times.
QStringList TabRound(int count, bool backwards = false) {
  QStringList visited;
  for (int press = 0; press < count; ++press)
    visited << PressOnFocus(backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
  return visited;
}

bool Activate(QWidget* window) {
  korvel::ShowWindow(window);
  QApplication::setActiveWindow(window);
  return QTest::qWaitForWindowActive(window);
}

// Counts the mouse events that reach any object of the program while alive.
struct MouseEventCounter : QObject {
  MouseEventCounter() { qApp->installEventFilter(this); }
  ~MouseEventCounter() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
        ++count;
        break;
      default:
        break;
    }
    return false;
  }
  int count = 0;
};

// Runs check once the modal dialog that the next call opens is up.
void WhenModal(std::function<void(QWidget*)> check) {
  QTimer::singleShot(0, [check] {
    QWidget* modal = QApplication::activeModalWidget();
    QVERIFY(modal);
    QApplication::setActiveWindow(modal);
    check(modal);
  });
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    korvel::SetTranslationDirectory(QCoreApplication::applicationDirPath());
    korvel::SetApplicationEndHook([] {});
  }

  void init() {
    korvel::SetErrorBoxHook([](const QString&) {});
    korvel::StartApplication({});
  }

  void cleanup() {
    korvel::SwitchLanguage(korvel::kLocaleEnglish);
    korvel::Theme::Instance().SetChoice(korvel::ThemeChoice::FollowDesktop);
    korvel::DestroyWindows();
  }

  void menusHaveMnemonicsWithoutClashes_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("locale");
    for (const char* window : {"editor", "simulator"})
      for (const auto& [language, locale] :
           {std::pair{"English", korvel::kLocaleEnglish}, std::pair{"Turkish", korvel::kLocaleTurkish}})
        QTest::addRow("%s, %s", window, language) << QString::fromLatin1(window) << locale;
  }

  void menusHaveMnemonicsWithoutClashes() {
    QFETCH(QString, window);
    QFETCH(int, locale);
    QVERIFY(korvel::SwitchLanguage(locale));
    QMainWindow* main = window == QLatin1String("editor") ? static_cast<QMainWindow*>(Windows().editor)
                                                          : static_cast<QMainWindow*>(Windows().simulator);
    const QStringList problems = MenuProblems(main->menuBar());
    if (qEnvironmentVariableIsSet("KORVEL_SHOW_MENU_PROBLEMS")) qInfo().noquote() << problems.join(QStringLiteral("\n"));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));
  }

  // A clash is found, and so is a command left without a way to it.
  void menuCheckFindsProblems() {
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Save"));
    file->addAction(QStringLiteral("&Save as..."));
    QMenu* plain = window.menuBar()->addMenu(QStringLiteral("Help"));
    plain->addAction(QStringLiteral("&About"));
    plain->addAction(QStringLiteral("&Quit"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    const QStringList problems = MenuProblems(window.menuBar());
    QCOMPARE(problems.size(), 2);
    QVERIFY(problems[0].startsWith(QStringLiteral("menu bar > File: \"Save\" and \"Save as...\" both use")));
    QCOMPARE(problems[1], QStringLiteral("menu bar > Help > About: no short-cut, and no mnemonic on its way"));
  }

  void startWindowByKeyboard() {
    korvel::StartWindow* start = Windows().start;
    QVERIFY(Activate(start));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("startButton"));
    QStringList round = {"websiteLink", "englishFlag", "turkishFlag", "startButton"};
    if (!korvel::StartWindow::BookAddress().isEmpty()) round.insert(1, QStringLiteral("bookLink"));
    QCOMPARE(TabRound(static_cast<int>(round.size())), round);
    QStringList back = round;
    std::reverse(back.begin(), back.end());
    back.move(0, back.size() - 1);  // from START, Shift+Tab goes to the last flag first
    QCOMPARE(TabRound(static_cast<int>(back.size()), true), back);

    // Space on a flag switches the language, Enter on START opens the editor.
    uitest::Part<QWidget>(*start, "turkishFlag")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(korvel::CurrentLanguage(), korvel::kLocaleTurkish);
    uitest::Part<QWidget>(*start, "englishFlag")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(korvel::CurrentLanguage(), korvel::kLocaleEnglish);
    uitest::Part<QWidget>(*start, "startButton")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_VERIFY(Windows().editor->isVisible());
  }

  // Tab belongs to the text; Ctrl+Tab leads to the error list and back, and
  // Enter on an entry marks its line as a click does.
  void editorPanesByKeyboard() {
    korvel::EditorWindow* editor = Windows().editor;
    QVERIFY(Activate(editor));
    korvel::SourceEdit* source = edittest::Source(*editor);
    const QString text = QStringLiteral("START\tNOP\n\tXYZ\n\tLDA\tQ,1\n\tEND");
    source->setPlainText(text);
    QTest::keyClick(source, Qt::Key_F9);
    korvel::ErrorList* errors = edittest::Errors(*editor);
    QVERIFY(errors->isVisible());
    QCOMPARE(QApplication::focusWidget(), source);

    QCOMPARE(PressOnFocus(Qt::Key_Tab, Qt::ControlModifier), QStringLiteral("errorList"));
    QCOMPARE(PressOnFocus(Qt::Key_Tab), QStringLiteral("sourceEdit"));
    QCOMPARE(PressOnFocus(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier), QStringLiteral("errorList"));
    QCOMPARE(source->toPlainText(), text);  // no tab was typed on the way

    QTest::keyClick(errors, Qt::Key_Down);
    QTest::keyClick(errors, Qt::Key_Down);
    QCOMPARE(errors->currentRow(), 1);
    QTest::keyClick(errors, Qt::Key_Return);
    QVERIFY(errors->SelectedEntry());
    QCOMPARE(errors->SelectedEntry()->line, 2);
    QCOMPARE(QApplication::focusWidget(), source);
    QCOMPARE(source->textCursor().blockNumber(), 2);
  }

  void instructionSetWindowByKeyboard() {
    korvel::InstructionSetWindow* window = Windows().instructionSet;
    QVERIFY(Activate(window));
    QWidget* first = uitest::Part<QWidget>(*window, "instructionListButton");
    first->setFocus();
    QCOMPARE(TabRound(8), QStringList({"transferButton", "arithmeticButton", "branchButton", "operationButton",
                                       "compareButton", "logicButton", "shiftButton", "instructionListButton"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
  }

  void aboutBoxByKeyboard() {
    bool checked = false;
    WhenModal([&checked](QWidget* box) {
      QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("closeButton"));
      QCOMPARE(TabRound(3), QStringList({"englishButton", "turkishButton", "closeButton"}));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      checked = !box->isVisible();
    });
    QCOMPARE(Windows().about->exec(), int(QDialog::Rejected));
    QVERIFY(checked);
  }

  // The boxes the editor asks and tells with close with Escape, and Escape
  // is the careful answer.
  void messageBoxesCloseWithEscape() {
    korvel::SetErrorBoxHook(nullptr);
    WhenModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    korvel::ShowErrorBox(Windows().editor, QStringLiteral("Cannot open file"));
    QVERIFY(!QApplication::activeModalWidget());

    korvel::EditorWindow* editor = Windows().editor;
    edittest::Source(*editor)->insertPlainText(QStringLiteral("\tNOP"));
    WhenModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    QVERIFY(!editor->AskToSave());  // cancelled: the text stays
    QVERIFY(editor->IsModified());
  }

  // A program written, assembled, stepped, a switch flipped, an LED read
  // and a step taken back, with keys alone: not one mouse event reaches
  // the program.
  void simulatorByKeyboardAlone() {
    MouseEventCounter mice;
    korvel::EditorWindow* editor = Windows().editor;
    QVERIFY(Activate(editor));
    korvel::SourceEdit* source = edittest::Source(*editor);
    QCOMPARE(QApplication::focusWidget(), source);
    for (const char* line : {"START\tLDA\tA,$FF", "\tSTA\tA,$8084", "\tLDA\tA,<$8080>", "\tSTA\tA,$8083", "\tINT",
                             "\tEND"}) {
      QTest::keyClicks(source, QString::fromLatin1(line));
      QTest::keyClick(source, Qt::Key_Return);
    }
    QTest::keyClick(source, Qt::Key_F9);
    korvel::SimulatorWindow* simulator = Windows().simulator;
    QTRY_VERIFY(simulator->isVisible());
    QVERIFY(Activate(simulator));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("listingView"));

    PressOnFocus(Qt::Key_F7);
    PressOnFocus(Qt::Key_F7);
    // F6 leads to the switches; Space turns on the one of bit 7.
    QCOMPARE(PressOnFocus(Qt::Key_F6), QStringLiteral("switch0"));
    PressOnFocus(Qt::Key_Space);
    QVERIFY(simtest::Switch(*simulator, 0)->IsOn());
    PressOnFocus(Qt::Key_F7);
    PressOnFocus(Qt::Key_F7);
    korvel::Led* led = simtest::LedAt(*simulator, 0);
    QCOMPARE(a11ytest::NameOf(led), QStringLiteral("bit 7 of port B: lit"));
    QLabel* said = uitest::Part<QLabel>(*simulator, "changeAnnouncement");
    QCOMPARE(a11ytest::NameOf(said), QStringLiteral("PS 000F, LEDs lit: 7"));

    PressOnFocus(Qt::Key_F7, Qt::ShiftModifier);
    QCOMPARE(a11ytest::NameOf(led), QStringLiteral("bit 7 of port B: dark"));
    QCOMPARE(a11ytest::NameOf(said), QStringLiteral("PS 000B, no LED lit"));
    QCOMPARE(mice.count, 0);
  }

  // F6 and Shift+F6 go round the panes; Tab leaves a grid after its last
  // cell and the switch row after its switch; the arrows move along the row.
  void simulatorPanesByKeyboard() {
    korvel::SimulatorWindow* simulator = Windows().simulator;
    korvel::ShowWindow(simulator);
    QVERIFY(Activate(simulator));
    // The read-only listing lets Tab go on, to the switch row.
    simtest::Listing(*simulator)->setFocus();
    QCOMPARE(PressOnFocus(Qt::Key_Tab), QStringLiteral("switch0"));
    simtest::Listing(*simulator)->setFocus();
    const QStringList round = {"switch0", "registerGrid", "flagGrid", "memoryGrid", "stackGrid", "listingView"};
    QStringList visited;
    for (qsizetype i = 0; i < round.size(); ++i) visited << PressOnFocus(Qt::Key_F6);
    QCOMPARE(visited, round);
    QCOMPARE(PressOnFocus(Qt::Key_F6, Qt::ShiftModifier), QStringLiteral("stackGrid"));

    simtest::FlagGrid(*simulator)->setFocus(Qt::TabFocusReason);
    int presses = 0;
    while (QApplication::focusWidget() == simtest::FlagGrid(*simulator) && presses < 10) {
      PressOnFocus(Qt::Key_Tab);
      ++presses;
    }
    QVERIFY2(presses <= 6, qPrintable(QString::number(presses)));
    QVERIFY(QApplication::focusWidget() != simtest::FlagGrid(*simulator));

    simtest::Listing(*simulator)->setFocus();
    PressOnFocus(Qt::Key_F6);
    QCOMPARE(PressOnFocus(Qt::Key_Right), QStringLiteral("switch1"));
    QCOMPARE(PressOnFocus(Qt::Key_Left), QStringLiteral("switch0"));
    QCOMPARE(PressOnFocus(Qt::Key_Right), QStringLiteral("switch1"));
    const QString after = PressOnFocus(Qt::Key_Tab);
    QVERIFY2(!after.startsWith(QLatin1String("switch")), qPrintable(after));
    QCOMPARE(PressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier), QStringLiteral("switch1"));
  }

  // The results of a check close with Escape, and Enter on a case runs it.
  void testResultsByKeyboard() {
    korvel::SimulatorWindow* simulator = Windows().simulator;
    QVERIFY(simtest::AssembleAndShow(*simulator, simtest::Source({"START\tINT", "\tEND"})));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lab.toml"));
    QFile suite(path);
    QVERIFY(suite.open(QIODevice::WriteOnly));
    suite.write("name = \"Lab\"\n[[case]]\nname = \"stops\"\nswitches = \"81\"\nexpect = { stop = \"int\" }\n");
    suite.close();
    korvel::TestResultsDialog* dialog = korvel::TestResultsDialog::OpenSuite(simulator, path);
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->Finished() && !simulator->IsRunning());
    QVERIFY(Activate(dialog));
    auto* cases = uitest::Part<QWidget>(*dialog, "caseList");
    QCOMPARE(a11ytest::NameOf(cases), QStringLiteral("Test cases"));
    cases->setFocus();
    QTest::keyClick(cases, Qt::Key_Down);
    QTest::keyClick(cases, Qt::Key_Return);
    QTRY_COMPARE(simtest::Switch(*simulator, 0)->IsOn(), true);
    QVERIFY(dialog->isVisible());
    QVERIFY(Activate(dialog));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
  }

  // Every stop of Tab shows: the part looks different with the focus on it,
  // in the program's look and in the high-contrast one.
  void focusIsVisible_data() {
    QTest::addColumn<int>("theme");
    QTest::addRow("first look") << int(korvel::ThemeChoice::FollowDesktop);
    QTest::addRow("high contrast") << int(korvel::ThemeChoice::HighContrast);
  }

  void focusIsVisible() {
    QFETCH(int, theme);
    korvel::Theme::Instance().SetChoice(static_cast<korvel::ThemeChoice>(theme));
    korvel::EditorWindow* editor = Windows().editor;
    edittest::Source(*editor)->setPlainText(QStringLiteral("\tXYZ"));
    uitest::Action(*editor, "runAction")->trigger();
    const std::pair<QWidget*, QStringList> stops[] = {
        {Windows().start, {"websiteLink", "englishFlag", "turkishFlag", "startButton"}},
        {editor, {"sourceEdit", "errorList"}},
        {Windows().instructionSet, {"instructionListButton", "transferButton"}},
        {Windows().about, {"englishButton", "closeButton"}},
    };
    for (const auto& [window, names] : stops) {
      QVERIFY(Activate(window));
      for (const QString& name : names) {
        QWidget* part = uitest::Part<QWidget>(*window, name);
        // Somewhere else in the window first, then on the part.
        QWidget* other = uitest::Part<QWidget>(*window, names.constFirst() == name ? names.constLast() : names.constFirst());
        other->setFocus(Qt::TabFocusReason);
        QVERIFY(!part->hasFocus());
        const QImage without = part->grab().toImage();
        part->setFocus(Qt::TabFocusReason);
        QVERIFY2(part->hasFocus(), qPrintable(name));
        QVERIFY2(part->grab().toImage() != without, qPrintable(name + QStringLiteral(" looks the same with the focus")));
      }
      window->hide();
    }
  }

  // For looking at the focus, in both languages: KORVEL_GRAB_DIR=/some/folder.
  void grabForLooking() {
    const QString folder = qEnvironmentVariable("KORVEL_GRAB_DIR");
    if (folder.isEmpty()) QSKIP("KORVEL_GRAB_DIR not set");
    const std::pair<QWidget*, QStringList> stops[] = {
        {Windows().start, {"websiteLink", "englishFlag", "startButton"}},
        {Windows().instructionSet, {"transferButton"}},
    };
    for (const auto& [locale, language] : {std::pair{korvel::kLocaleEnglish, "en"}, std::pair{korvel::kLocaleTurkish, "tr"}}) {
      QVERIFY(korvel::SwitchLanguage(locale));
      for (const auto& [window, names] : stops) {
        QVERIFY(Activate(window));
        for (const QString& name : names) {
          uitest::Part<QWidget>(*window, name)->setFocus(Qt::TabFocusReason);
          QVERIFY(window->grab().save(QStringLiteral("%1/focus-%2-%3.png").arg(folder, name, QLatin1String(language))));
        }
      }
    }
  }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
