// What a screen reader meets in the windows, in English and in Turkish: no
// visible control, view or picture without a name, the names that say what
// a part is and which line an error is on, the start window's flags as
// buttons that can be pressed, the simulator's switches as check boxes and
// its LEDs saying whether they are lit, and the line said after a step.
#include <QAccessible>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <QDockWidget>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>

#include <algorithm>
#include <functional>

#include "AccessibleWalk.h"
#include "EditorParts.h"
#include "WindowParts.h"
#include "ui/AboutBox.h"
#include "ui/AppWindows.h"
#include "ui/ClickableLabel.h"
#include "ui/EditorWindow.h"
#include "ui/ErrorBox.h"
#include "ui/InstructionSetWindow.h"
#include "ui/Language.h"
#include "ui/ChangeAnnouncer.h"
#include "ui/SimulatorWindow.h"
#include "ui/TestResultsDialog.h"
#include "ui/StartWindow.h"
#include "ui/Startup.h"
#include "tst_simulator_support.h"

using korvel::Windows;

namespace {

// A source whose second and third lines are wrong.
const QString kWrongSource = QStringLiteral("START\tNOP\n\tXYZ\n\tLDA\tQ,1\n\tEND");

// A program that lights the LEDs of the switches that are on, over and over.
const QString kMirrorSource =
    QStringLiteral("START\tLDA\tA,$FF\n\tSTA\tA,$8084\nLOOP\tLDA\tA,<$8080>\n\tSTA\tA,$8083\n\tBRA\tLOOP\n\tEND");

// The simulator window shown for the mirror program, from the editor's Run.
korvel::SimulatorWindow* ShowSimulator() {
  korvel::EditorWindow* editor = Windows().editor;
  korvel::ShowWindow(editor);
  edittest::Source(*editor)->setPlainText(kMirrorSource);
  uitest::Action(*editor, "runAction")->trigger();
  return Windows().simulator;
}

// Each window as a user meets it: shown, and the editor with its error list.
// A window joins the walk with one row here.
struct WindowCase {
  const char* name;
  std::function<QWidget*()> show;
};

const WindowCase kWindows[] = {
    {"start window", [] { return static_cast<QWidget*>(Windows().start); }},
    {"editor with errors",
     [] {
       korvel::EditorWindow* editor = Windows().editor;
       korvel::ShowWindow(editor);
       edittest::Source(*editor)->setPlainText(kWrongSource);
       uitest::Action(*editor, "runAction")->trigger();
       return static_cast<QWidget*>(editor);
     }},
    {"instruction-set window",
     [] {
       Windows().instructionSet->ShowFor(Windows().start);
       return static_cast<QWidget*>(Windows().instructionSet);
     }},
    {"about box",
     [] {
       Windows().about->show();
       return static_cast<QWidget*>(Windows().about);
     }},
    {"test results",
     [] {
       static QTemporaryDir folder;
       const QString path = folder.filePath(QStringLiteral("lab.toml"));
       QFile suite(path);
       if (!suite.open(QIODevice::WriteOnly)) return static_cast<QWidget*>(nullptr);
       suite.write("name = \"Lab\"\n[[case]]\nname = \"lit\"\nswitches = \"81\"\nexpect = { leds = \"00000000\" }\n");
       suite.close();
       korvel::SimulatorWindow* simulator = ShowSimulator();
       korvel::TestResultsDialog* dialog = korvel::TestResultsDialog::OpenSuite(simulator, path);
       if (dialog) QTest::qWaitFor([&] { return dialog->Finished() && !simulator->IsRunning(); }, 10000);
       return static_cast<QWidget*>(dialog);
     }},
    {"simulator window with its symbols panel",
     [] {
       korvel::SimulatorWindow* simulator = ShowSimulator();
       uitest::Action(*simulator, "stepAction")->trigger();
       uitest::Part<QDockWidget>(*simulator, "symbolsDock")->show();
       return static_cast<QWidget*>(simulator);
     }},
};

const std::pair<const char*, int> kLanguages[] = {{"English", korvel::kLocaleEnglish},
                                                  {"Turkish", korvel::kLocaleTurkish}};

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    korvel::SetTranslationDirectory(QCoreApplication::applicationDirPath());
    korvel::SetErrorBoxHook([](const QString&) {});
    korvel::SetApplicationEndHook([] {});
  }

  void init() { korvel::StartApplication({}); }

  void cleanup() {
    korvel::SwitchLanguage(korvel::kLocaleEnglish);
    korvel::DestroyWindows();
  }

  void everyPartHasAName_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("locale");
    for (int window = 0; window < static_cast<int>(std::size(kWindows)); ++window)
      for (const auto& [language, locale] : kLanguages)
        QTest::addRow("%s, %s", kWindows[window].name, language) << window << locale;
  }

  void everyPartHasAName() {
    QFETCH(int, window);
    QFETCH(int, locale);
    QVERIFY(korvel::SwitchLanguage(locale));
    QWidget* shown = kWindows[window].show();
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QStringList unnamed = a11ytest::Unnamed(shown);
    QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("no name: ") + unnamed.join(QStringLiteral(", "))));
  }

  // The names a part gets from the program, in each language, after a
  // switch at run time.
  void namesFollowTheLanguage() {
    kWindows[1].show();  // the editor with its errors
    korvel::EditorWindow* editor = Windows().editor;
    korvel::ErrorList* errors = edittest::Errors(*editor);
    QCOMPARE(errors->count(), 2);
    edittest::Source(*editor)->moveCursor(QTextCursor::End);
    QWidget* gutter = edittest::Source(*editor)->findChild<QWidget*>(QStringLiteral("lineNumberGutter"));
    QVERIFY(gutter);
    auto entry = [errors](int row) {
      return a11ytest::Accessible(errors)->child(row)->text(QAccessible::Name);
    };
    struct Expected {
      std::function<QString()> name;
      const char* english;
      const char* turkish;
    };
    const Expected expected[] = {
        {[] { return a11ytest::NameOf(uitest::Part<QWidget>(*Windows().start, "englishFlag")); }, "English",
         "English"},
        {[] { return a11ytest::NameOf(uitest::Part<QWidget>(*Windows().start, "turkishFlag")); }, "Türkçe",
         "Türkçe"},
        {[] { return a11ytest::NameOf(uitest::Part<QWidget>(*Windows().start, "websiteLink")); }, "Website",
         "Web Sitesi"},
        {[] { return a11ytest::NameOf(uitest::Part<QWidget>(*Windows().start, "emblem")); },
         "Emblem of the school", "Okulun amblemi"},
        {[editor] { return a11ytest::NameOf(edittest::Source(*editor)); }, "Source text", "Kaynak metin"},
        {[gutter] { return a11ytest::NameOf(gutter); }, "Line numbers", "Satır numaraları"},
        {[gutter] { return a11ytest::Accessible(gutter)->text(QAccessible::Description); }, "Line 4 of 4",
         "Satır 4 / 4"},
        {[errors] { return a11ytest::NameOf(errors); }, "Compilation errors", "Derleme hataları"},
        // The assembler's messages keep their wording in either language.
        {[entry] { return entry(0); }, "line 2: Undefined command: XYZ", "satır 2: Undefined command: XYZ"},
        {[] { return a11ytest::NameOf(uitest::Part<QWidget>(*Windows().about, "programIcon")); }, "Korvel icon",
         "Korvel simgesi"},
    };
    for (int round = 0; round < 2; ++round) {  // back and forth: names are rebuilt, not kept
      for (const auto& [language, locale] : kLanguages) {
        QVERIFY(korvel::SwitchLanguage(locale));
        for (const Expected& e : expected)
          QCOMPARE(e.name(), QString::fromUtf8(locale == korvel::kLocaleEnglish ? e.english : e.turkish));
      }
    }
    // The entry's line follows a line break typed above it, in what is read too.
    QVERIFY(korvel::SwitchLanguage(korvel::kLocaleEnglish));
    edittest::Source(*editor)->moveCursor(QTextCursor::Start);
    QTest::keyClick(edittest::Source(*editor), Qt::Key_Return);
    QCOMPARE(entry(0), QStringLiteral("line 3: Undefined command: XYZ"));
    QCOMPARE(errors->item(0)->text(), QStringLiteral("3: Undefined command: XYZ"));
  }

  // The flags are buttons and the links are links, which a reader presses;
  // the emblem is a picture; "Book" without an address is plain text.
  void startWindowPartsHaveTheirRoles() {
    korvel::StartWindow* start = Windows().start;
    auto* turkish = uitest::Part<korvel::ClickableLabel>(*start, "turkishFlag");
    auto* english = uitest::Part<korvel::ClickableLabel>(*start, "englishFlag");
    QCOMPARE(a11ytest::Accessible(turkish)->role(), QAccessible::Button);
    QCOMPARE(a11ytest::Accessible(uitest::Part<QWidget>(*start, "websiteLink"))->role(), QAccessible::Link);
    QCOMPARE(a11ytest::Accessible(uitest::Part<QWidget>(*start, "emblem"))->role(), QAccessible::Graphic);
    // Windows, not panes, so that a reader says their titles as they open.
    QCOMPARE(a11ytest::Accessible(start)->role(), QAccessible::Window);
    QCOMPARE(a11ytest::Accessible(Windows().instructionSet)->role(), QAccessible::Window);
    if (korvel::StartWindow::BookAddress().isEmpty()) {
      QWidget* book = uitest::Part<QWidget>(*start, "bookLink");
      QCOMPARE(a11ytest::Accessible(book)->role(), QAccessible::StaticText);
      QVERIFY(!a11ytest::Press(book));
    }

    QVERIFY(a11ytest::Press(turkish));
    QTRY_COMPARE(korvel::CurrentLanguage(), korvel::kLocaleTurkish);
    QCOMPARE(uitest::Part<QPushButton>(*start, "startButton")->text(), QStringLiteral("BAŞLA"));
    QVERIFY(a11ytest::Press(english));
    QTRY_COMPARE(korvel::CurrentLanguage(), korvel::kLocaleEnglish);

    QVERIFY(!Windows().editor->isVisible());
    QVERIFY(a11ytest::Press(uitest::Part<QPushButton>(*start, "startButton")));
    QTRY_VERIFY(Windows().editor->isVisible());
  }

  // The simulator's parts by name in each language, switched at run time:
  // the grids, a cell with its column and row, the listing with its marks,
  // the switches and the LEDs.
  void simulatorNamesFollowTheLanguage() {
    korvel::SimulatorWindow* simulator = ShowSimulator();
    QVERIFY(QTest::qWaitForWindowExposed(simulator));
    korvel::MemoryCollection& machine = simtest::Access::Machine(*simulator);
    machine.SetRegister(0x3F, korvel::RegA);
    machine.WriteMemory(0x3E, 0x0100, 1);
    simtest::MemoryPaneOf(*simulator)->SetPosition(0x0100);
    simtest::Access::RefreshViews(*simulator, true, true);
    simtest::PutCaretOnLine(*simulator, 3);
    simtest::Access::ToggleBreakpoint(*simulator);
    auto cell = [](korvel::CellGrid* grid, int row, int column) {
      return a11ytest::Accessible(grid)->tableInterface()->cellAt(row, column);
    };
    struct Expected {
      std::function<QString()> name;
      const char* english;
      const char* turkish;
    };
    const Expected expected[] = {
        {[&] { return a11ytest::NameOf(simtest::RegisterGrid(*simulator)); }, "Registers", "Yazmaçlar"},
        {[&] { return a11ytest::NameOf(simtest::FlagGrid(*simulator)); }, "Flags", "Bayraklar"},
        {[&] { return a11ytest::NameOf(simtest::MemoryGrid(*simulator)); }, "Memory", "Bellek"},
        {[&] { return a11ytest::NameOf(simtest::StackGrid(*simulator)); }, "Stack", "Yığın"},
        {[&] { return cell(simtest::RegisterGrid(*simulator), 0, 0)->text(QAccessible::Name); }, "A, 3F", "A, 3F"},
        {[&] { return cell(simtest::FlagGrid(*simulator), 0, 2)->text(QAccessible::Name); }, "S, 0", "S, 0"},
        {[&] { return cell(simtest::MemoryGrid(*simulator), 0, 1)->text(QAccessible::Name); },
         "address 0100, content 3E, ASCII >", "adres 0100, içerik 3E, ASCII >"},
        {[&] { return cell(simtest::MemoryGrid(*simulator), 0, 0)->text(QAccessible::Name); }, "address 0100",
         "adres 0100"},
        {[&] { return a11ytest::NameOf(simtest::Listing(*simulator)); }, "Listing", "Liste"},
        {[&] { return a11ytest::Accessible(simtest::Listing(*simulator))->text(QAccessible::Description); },
         "Current line 1. Breakpoints on lines 4.", "Geçerli satır 1. Duraksama noktalı satırlar: 4."},
        {[&] { return a11ytest::NameOf(simtest::Switch(*simulator, 0)); }, "bit 7 of port A", "A iskelesinin 7. biti"},
        {[&] { return a11ytest::NameOf(simtest::LedAt(*simulator, 4)); }, "bit 3 of port B: dark",
         "B iskelesinin 3. biti: sönük"},
    };
    for (int round = 0; round < 2; ++round) {
      for (const auto& [language, locale] : kLanguages) {
        QVERIFY(korvel::SwitchLanguage(locale));
        for (const Expected& e : expected)
          QCOMPARE(e.name(), QString::fromUtf8(locale == korvel::kLocaleEnglish ? e.english : e.turkish));
      }
    }
    // A cell's name follows its value, and the listing its marks.
    QVERIFY(korvel::SwitchLanguage(korvel::kLocaleEnglish));
    uitest::Action(*simulator, "stepAction")->trigger();
    QCOMPARE(cell(simtest::RegisterGrid(*simulator), 0, 0)->text(QAccessible::Name), QStringLiteral("A, FF"));
    QCOMPARE(a11ytest::Accessible(simtest::Listing(*simulator))->text(QAccessible::Description),
             QStringLiteral("Current line 2. Breakpoints on lines 4."));
  }

  // Each switch is a check box whose checked state follows the switch, by a
  // reader's press, by Space and by a click; each LED says in its name
  // whether it is lit, and its change is a value change.
  void switchesAreCheckBoxesAndLedsSayTheirState() {
    korvel::SimulatorWindow* simulator = ShowSimulator();
    QVERIFY(QTest::qWaitForWindowExposed(simulator));
    korvel::DipSwitch* top = simtest::Switch(*simulator, 0);
    QAccessibleInterface* box = a11ytest::Accessible(top);
    QCOMPARE(box->role(), QAccessible::CheckBox);
    QVERIFY(box->state().checkable);
    QVERIFY(!box->state().checked);
    QVERIFY(a11ytest::Press(top));
    QVERIFY(top->IsOn());
    QVERIFY(box->state().checked);
    QTest::keyClick(top, Qt::Key_Space);
    QVERIFY(!top->IsOn());
    QVERIFY(!box->state().checked);
    QTest::mouseClick(top, Qt::LeftButton);
    QVERIFY(box->state().checked);

    // Four steps: port B an output, the switches read, written to the LEDs.
    korvel::Led* led = simtest::LedAt(*simulator, 0);
    QCOMPARE(a11ytest::NameOf(led), QStringLiteral("bit 7 of port B: dark"));
    QCOMPARE(a11ytest::Accessible(led)->valueInterface()->currentValue().toInt(), 0);
    for (int step = 0; step < 4; ++step) uitest::Action(*simulator, "stepAction")->trigger();
    QCOMPARE(a11ytest::NameOf(led), QStringLiteral("bit 7 of port B: lit"));
    QCOMPARE(a11ytest::Accessible(led)->valueInterface()->currentValue().toInt(), 1);
    QVERIFY(korvel::SwitchLanguage(korvel::kLocaleTurkish));
    QCOMPARE(a11ytest::NameOf(led), QStringLiteral("B iskelesinin 7. biti: yanıyor"));
  }

  // The line said after each command, in both languages: a register, a
  // flag set and cleared, a memory write, a port-B write, an instruction
  // that changes nothing but PS, and a step back.
  void lineSaidAfterAStep_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("stepsBefore");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("turkish");
    const QString origin = QStringLiteral("\tORG\t$0100\n");
    QTest::addRow("register") << origin + "START\tLDA\tA,$12\n\tINC\tA\n\tEND" << 1 << "stepAction"
                              << "PS 0105, A 12 to 13" << "PS 0105, A 12 yerine 13";
    QTest::addRow("flag set") << origin + "START\tSET\tS\n\tEND" << 0 << "stepAction" << "PS 0102, S set"
                              << "PS 0102, S kuruldu";
    QTest::addRow("flag cleared") << origin + "START\tSET\tS\n\tCLR\tS\n\tEND" << 1 << "stepAction"
                                  << "PS 0104, S cleared" << "PS 0104, S silindi";
    QTest::addRow("memory write") << origin + "START\tLDA\tA,$3E\n\tSTA\tA,$0200\n\tEND" << 1 << "stepAction"
                                  << "PS 0107, memory 0200: 00 to 3E" << "PS 0107, bellek 0200: 00 yerine 3E";
    QTest::addRow("port B write")
        << origin + "START\tLDA\tA,$FF\n\tSTA\tA,$8084\n\tLDA\tA,$08\n\tSTA\tA,$8083\n\tEND" << 3 << "stepAction"
        << "PS 010E, LEDs lit: 3" << "PS 010E, yanan LED'ler: 3";
    QTest::addRow("nothing but PS") << origin + "START\tNOP\n\tEND" << 0 << "stepAction" << "PS 0101, nothing changed"
                                    << "PS 0101, değişen yok";
    QTest::addRow("step back") << origin + "START\tLDA\tA,$12\n\tINC\tA\n\tEND" << 2 << "stepBackAction"
                               << "PS 0103, A 13 to 12" << "PS 0103, A 13 yerine 12";
  }

  void lineSaidAfterAStep() {
    QFETCH(QString, source);
    QFETCH(int, stepsBefore);
    QFETCH(QString, command);
    QFETCH(QString, english);
    QFETCH(QString, turkish);
    for (const auto& [language, locale] : kLanguages) {
      QVERIFY(korvel::SwitchLanguage(locale));
      korvel::SimulatorWindow window;
      std::vector<std::string> lines;
      for (const QString& line : source.split(QLatin1Char('\n'))) lines.push_back(line.toStdString());
      QVERIFY(simtest::AssembleAndShow(window, lines));
      for (int step = 0; step < stepsBefore; ++step) uitest::Action(window, "stepAction")->trigger();
      QLabel* said = uitest::Part<QLabel>(window, "changeAnnouncement");
      uitest::Action(window, qPrintable(command))->trigger();
      QCOMPARE(a11ytest::NameOf(said), locale == korvel::kLocaleEnglish ? english : turkish);
    }
  }

  // A hand edit is said once its cell is left; a run says nothing until it
  // ends, and then says what it changed.
  void editsAndRunsAreSaidOnce() {
    korvel::SimulatorWindow window;
    QVERIFY(simtest::AssembleAndShow(
        window, simtest::Source({"\tORG\t$0100", "START\tLDA\tB,$00", "LOOP\tINC\tB", "\tBRA\tLOOP", "\tEND"})));
    QLabel* said = uitest::Part<QLabel>(window, "changeAnnouncement");
    // A notification, which a reader speaks as it shows, wherever the focus is.
    QCOMPARE(a11ytest::Accessible(said)->role(), QAccessible::Notification);
    korvel::CellGrid* registers = simtest::RegisterGrid(window);
    simtest::TypeInto(registers, 0, 0, QStringLiteral("40"));
    QCOMPARE(a11ytest::NameOf(said), QString());
    simtest::PressKey(registers, Qt::Key_Return);
    QCOMPARE(a11ytest::NameOf(said), QStringLiteral("PS 0100, A 00 to 40"));

    QSignalSpy lines(uitest::Part<korvel::ChangeAnnouncer>(window, "changeAnnouncer"), &korvel::ChangeAnnouncer::announced);
    uitest::Action(window, "runAction")->trigger();
    QTest::qWait(300);
    QVERIFY(window.IsRunning());
    QCOMPARE(lines.count(), 0);
    uitest::Action(window, "stopAction")->trigger();
    QTRY_VERIFY(!window.IsRunning());
    QCOMPARE(lines.count(), 1);
    // Where the run stopped varies; that it says the run's changes does not.
    const QString line = a11ytest::NameOf(said);
    QVERIFY2(line.startsWith(QStringLiteral("PS 01")) && !line.contains(QStringLiteral("nothing changed")),
             qPrintable(line));
  }

  // The list says it is empty, as it shows.
  void emptyErrorListSaysSo() {
    korvel::ErrorList* errors = edittest::Errors(*Windows().editor);
    errors->ShowList();
    QCOMPARE(a11ytest::Accessible(errors)->text(QAccessible::Description), QStringLiteral("No errors."));
    kWindows[1].show();
    QCOMPARE(a11ytest::Accessible(errors)->text(QAccessible::Description), QString());
  }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
