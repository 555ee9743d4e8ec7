// Switching the user interface between English and Turkish at run time: all
// five windows at once, silently nothing when a translation is missing.
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include "WindowParts.h"
#include "ui/ErrorBox.h"
#include "ui/InstructionReference.h"
#include "ui/AppWindows.h"
#include "ui/Language.h"
#include "EditorParts.h"
#include "ui/Startup.h"
#include "ui/AboutBox.h"
#include "ui/EditorWindow.h"
#include "ui/ClickableLabel.h"
#include "ui/StartWindow.h"
#include "ui/InstructionSetWindow.h"
#include "ui/SimulatorWindow.h"
#include "ui/Zoom.h"
#include "ui/Theme.h"

using korvel::Windows;

// Clicks the flags, buttons and menu actions of the real windows, or calls SwitchLanguage
// directly, and compares the texts shown before and after. Two temporary folders, filled once from
// the program's directory, play a complete and an incomplete set of translations; pointing the
// translation directory at one of them decides which switches can succeed. Every test gets newly
// started windows from init, and cleanup puts the shared settings back before it destroys them.
// Error messages go through a hook into one list that lasts for the whole run.
class LanguageTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir bothFiles;
  // Has no korvel_tr.qm, so a switch to Turkish from here must fail.
  QTemporaryDir englishOnly;
  // Nothing empties this list between tests, so a message recorded in one test also fails a later
  // test that expects none.
  QStringList errorBoxes;

  // One text of each window, in the order start window, editor, simulator,
  // about box, instruction-set window.
  static QStringList Texts() {
    const korvel::AppWindows& windows = Windows();
    // The expected lists in flagsSwitchEveryWindow follow this order, so a text added or moved
    // here must be added or moved there too.
    return {uitest::Part<QPushButton>(*windows.start, "startButton")->text(),
            uitest::Part<QMenu>(*windows.editor, "fileMenu")->title(),
            windows.simulator->windowTitle(), uitest::Part<QPushButton>(*windows.about, "closeButton")->text(),
            uitest::Part<QPushButton>(*windows.instructionSet, "instructionListButton")->text()};
  }

  // False when the file is not beside the program, and also when the folder already has one of
  // that name, since QFile::copy does not overwrite.
  static bool CopyTranslation(const QString& name, const QString& folder) {
    const QString source = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    return QFile::copy(source, folder + QLatin1Char('/') + name);
  }

 private slots:
  void initTestCase() {
    QVERIFY2(CopyTranslation(QStringLiteral("korvel_en.qm"), bothFiles.path()), "translations not built");
    QVERIFY(CopyTranslation(QStringLiteral("korvel_tr.qm"), bothFiles.path()));
    QVERIFY(CopyTranslation(QStringLiteral("korvel_en.qm"), englishOnly.path()));
    // The hook captures this object and stays set for all the tests, which is how they can claim
    // that a failed switch was silent.
    korvel::SetErrorBoxHook([this](const QString& message) { errorBoxes.append(message); });
    korvel::SetApplicationEndHook([] {});
  }

  void init() {
    korvel::SetTranslationDirectory(bothFiles.path());
    korvel::StartApplication({});
  }

  // Runs after a failed test too, so no test has to undo its own settings. The directory must be
  // set before the switch: missingTranslationChangesNothing ends in Turkish with a folder that
  // does not exist, and from there English could not be loaded.
  void cleanup() {
    korvel::Zoom::Instance().Reset();
    korvel::Theme::Instance().SetChoice(korvel::ThemeChoice::FollowDesktop);
    korvel::SetTranslationDirectory(bothFiles.path());
    korvel::SwitchLanguage(korvel::kLocaleEnglish);
    korvel::DestroyWindows();
  }

  void flagsSwitchEveryWindow() {
    // The ampersand is the mnemonic's mark, which title() returns with the text, so the
    // translation has to carry one as well.
    const QStringList english = {"START", "&File", "Korvel Simulation", "Close", "Instruction List"};
    const QStringList turkish = {"BAŞLA", "&Dosya", "Korvel Simülasyon", "Kapat", "Komut Listesi"};
    QCOMPARE(Texts(), english);

    QTest::mouseClick(uitest::Part<korvel::ClickableLabel>(*Windows().start, "turkishFlag"), Qt::LeftButton);
    QCOMPARE(korvel::CurrentLanguage(), korvel::kLocaleTurkish);
    QCOMPARE(Texts(), turkish);
    // Texts takes only one sample from each window; these two look at menu entries inside the
    // editor and the simulator.
    QCOMPARE(uitest::Action(*Windows().editor, "newAction")->text(), QStringLiteral("&Yeni"));
    QCOMPARE(uitest::Action(*Windows().simulator, "stepAction")->text(), QStringLiteral("&Bir Komut Yürüt"));

    // The first click leaves Turkish, the second asks for the language already in use.
    for (int press = 0; press < 2; ++press) {  // twice: the same result
      QTest::mouseClick(uitest::Part<korvel::ClickableLabel>(*Windows().start, "englishFlag"), Qt::LeftButton);
      QCOMPARE(Texts(), english);
    }
    QVERIFY(errorBoxes.isEmpty());
  }

  void aboutBoxButtonsSwitchToo() {
    QTest::mouseClick(uitest::Part<QPushButton>(*Windows().about, "turkishButton"), Qt::LeftButton);
    QCOMPARE(Windows().about->windowTitle(), QStringLiteral("Hakkında"));
    // A label of another window, to show that the about box's buttons switch more than the box
    // they are in.
    QCOMPARE(uitest::Part<QLabel>(*Windows().start, "languageLabel")->text(), QStringLiteral("Dil Seçimi"));
    QTest::mouseClick(uitest::Part<QPushButton>(*Windows().about, "englishButton"), Qt::LeftButton);
    QCOMPARE(Windows().about->windowTitle(), QStringLiteral("About"));
  }

  void missingTranslationChangesNothing() {
    korvel::SetTranslationDirectory(englishOnly.path());
    const QStringList before = Texts();
    // Both ways to ask for Turkish are tried, the flag and the about box's button, and neither may
    // change a text or report an error.
    QTest::mouseClick(uitest::Part<korvel::ClickableLabel>(*Windows().start, "turkishFlag"), Qt::LeftButton);
    QTest::mouseClick(uitest::Part<QPushButton>(*Windows().about, "turkishButton"), Qt::LeftButton);
    QCOMPARE(Texts(), before);
    QVERIFY(errorBoxes.isEmpty());

    // After Turkish from a complete folder, a missing English keeps Turkish.
    korvel::SetTranslationDirectory(bothFiles.path());
    QVERIFY(korvel::SwitchLanguage(korvel::kLocaleTurkish));
    // Changing the directory does not touch the language in use; only the next switch looks there.
    // It returns false and has to leave both the shown texts and CurrentLanguage on Turkish.
    korvel::SetTranslationDirectory(QDir::tempPath() + QStringLiteral("/no-such-korvel-folder"));
    QVERIFY(!korvel::SwitchLanguage(korvel::kLocaleEnglish));
    QCOMPARE(uitest::Part<QPushButton>(*Windows().start, "startButton")->text(), QStringLiteral("BAŞLA"));
    QCOMPARE(korvel::CurrentLanguage(), korvel::kLocaleTurkish);
  }

  // Texts that carry state are rebuilt in the new language with that state.
  void textsWithStateKeepItAcrossASwitch() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lesson.kvl"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("START\tNOP\r\n");
    // Closed here so that the bytes are on disk before the editor opens the file by name.
    file.close();

    QCOMPARE(edittest::ShownTitle(*Windows().editor), QStringLiteral("Korvel Editor"));
    QVERIFY(korvel::SwitchLanguage(korvel::kLocaleTurkish));
    QCOMPARE(edittest::ShownTitle(*Windows().editor), QStringLiteral("Korvel Editör"));
    // The label's text before anything is opened. After the START click and OpenFile below it must
    // read differently, and that later text is the state the following switches have to keep.
    QCOMPARE(uitest::Part<QLabel>(*Windows().start, "stateLabel")->text(),
             QStringLiteral("Mikroişlemci hakkında bilgi için:"));

    QTest::mouseClick(uitest::Part<QPushButton>(*Windows().start, "startButton"), Qt::LeftButton);
    QVERIFY(Windows().editor->OpenFile(path));
    QCOMPARE(uitest::Part<QLabel>(*Windows().start, "stateLabel")->text(), QStringLiteral("Mikroişlemci açıldı"));
    QCOMPARE(edittest::ShownTitle(*Windows().editor), QStringLiteral("Korvel Editör - lesson.kvl"));

    // There and back with a file open: a window that simply reloaded its initial texts would lose
    // the file name from the caption, and the label would return to its first wording.
    QVERIFY(korvel::SwitchLanguage(korvel::kLocaleEnglish));
    QCOMPARE(edittest::ShownTitle(*Windows().editor), QStringLiteral("Korvel Editor - lesson.kvl"));
    QCOMPARE(uitest::Part<QLabel>(*Windows().start, "stateLabel")->text(), QStringLiteral("Microprocessor opened"));
    QVERIFY(korvel::SwitchLanguage(korvel::kLocaleTurkish));
    QCOMPARE(edittest::ShownTitle(*Windows().editor), QStringLiteral("Korvel Editör - lesson.kvl"));
    QCOMPARE(uitest::Part<QLabel>(*Windows().start, "stateLabel")->text(), QStringLiteral("Mikroişlemci açıldı"));

    // The mark of unsaved changes stays across a switch.
    edittest::Source(*Windows().editor)->insertPlainText(QStringLiteral("x"));
    QCOMPARE(edittest::ShownTitle(*Windows().editor), QStringLiteral("Korvel Editör - lesson.kvl*"));
    QVERIFY(korvel::SwitchLanguage(korvel::kLocaleEnglish));
    QCOMPARE(edittest::ShownTitle(*Windows().editor), QStringLiteral("Korvel Editor - lesson.kvl*"));
    QVERIFY(korvel::SwitchLanguage(korvel::kLocaleTurkish));

    // New asks about the unsaved text. The canned No lets it go on without a dialog waiting for an
    // answer, and the caption then loses both the file name and the star.
    Windows().editor->SetDialogs({.askSaveQuestion = [] { return QMessageBox::No; }});
    uitest::Action(*Windows().editor, "newAction")->trigger();
    QCOMPARE(edittest::ShownTitle(*Windows().editor), QStringLiteral("Korvel Editör"));
    QVERIFY(korvel::SwitchLanguage(korvel::kLocaleEnglish));
    // The caption without a file has to survive a switch as well, and must not bring lesson.kvl
    // back.
    QCOMPARE(edittest::ShownTitle(*Windows().editor), QStringLiteral("Korvel Editor"));
  }

  // With the English translation loaded, New and Save as name the editor as
  // every other command does.
  void englishCaptionIsTheSameAfterEveryCommand() {
    QVERIFY(korvel::SwitchLanguage(korvel::kLocaleEnglish));
    korvel::EditorWindow* editor = Windows().editor;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("w5.kvl"));
    // Both dialogs are answered in advance. The path is captured by value, so the stored function
    // does not depend on this test's local variable.
    editor->SetDialogs({.askSaveQuestion = [] { return QMessageBox::No; },
                        .askSaveFileName = [path](const QString&) { return path; }});
    edittest::Source(*editor)->insertPlainText(QStringLiteral("\tNOP"));
    uitest::Action(*editor, "newAction")->trigger();
    QCOMPARE(edittest::ShownTitle(*editor), QStringLiteral("Korvel Editor"));
    // New has emptied the editor, so there is text to save again; the caption after saving shows
    // the chosen name without a star.
    edittest::Source(*editor)->insertPlainText(QStringLiteral("\tNOP"));
    uitest::Action(*editor, "saveAsAction")->trigger();
    QCOMPARE(edittest::ShownTitle(*editor), QStringLiteral("Korvel Editor - w5.kvl"));
  }

  // Qt's own dialogs speak Turkish too: their translation comes from Qt's
  // folder or, where that has none, from beside the program.
  void qtDialogsFollowTheLanguage() {
    QVERIFY(korvel::SwitchLanguage(korvel::kLocaleTurkish));
    QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Evet"));
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("İptal"));
    QVERIFY(korvel::SwitchLanguage(korvel::kLocaleEnglish));
    // The same box as above, built while Turkish was in use: buttons that already exist must
    // change too, not only those created after the switch.
    QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Yes"));
  }

  void qtTranslationIsFoundBesideTheProgram() {
    // The build puts a copy beside the programs for systems without Qt's own.
    QVERIFY(QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/qtbase_tr.qm")));
    // A folder without any translation: alone it must make the loader fail, and as the first of
    // two it must not stop the loader from trying the second.
    QTemporaryDir empty;
    QTranslator translator;
    QVERIFY(!korvel::LoadQtTranslation(translator, korvel::kLocaleTurkish, {empty.path()}));
    QVERIFY(korvel::LoadQtTranslation(translator, korvel::kLocaleTurkish,
                                      {empty.path(), QCoreApplication::applicationDirPath()}));
    // The translator is asked directly and is never installed, so the answer comes from the loaded
    // file and not from the interface's current language. QPlatformTheme is the context under
    // which Qt keeps the texts of its standard buttons.
    QCOMPARE(translator.translate("QPlatformTheme", "&Yes"), QStringLiteral("&Evet"));
  }

  // The reference pages and the machine page speak the interface's language.
  void referencePagesFollowTheLanguage() {
    QVERIFY(korvel::SwitchLanguage(korvel::kLocaleTurkish));
    for (const korvel::InstructionInfo& info : korvel::kInstructionTable) {
      const QString description = QString::fromLatin1(info.description);
      // translate returns its source text when it finds no translation, so an unchanged
      // description means a missing entry. A translation spelled exactly like the English would
      // fail here too.
      QVERIFY2(QCoreApplication::translate("InstructionReference", info.description) != description,
               info.description);
    }
    const QString all = korvel::PageHtml(korvel::ReferencePage::All);
    QVERIFY(all.contains(QStringLiteral("Hiçbir şey yapmaz.")));
    // The English sentence must be gone as well, which catches a page that shows both languages.
    QVERIFY(!all.contains(QStringLiteral("Does nothing.")));
    QVERIFY(all.contains(QStringLiteral("virgülle ayrılmış değerler")));
    QVERIFY(korvel::MachinePageHtml().contains(QStringLiteral("<h1>Korvel makinesi</h1>")));

    QVERIFY(korvel::SwitchLanguage(korvel::kLocaleEnglish));
    // The page is generated anew here, because the string in all keeps the Turkish text it was
    // built with.
    QVERIFY(korvel::PageHtml(korvel::ReferencePage::All).contains(QStringLiteral("Does nothing.")));
    QVERIFY(korvel::MachinePageHtml().contains(QStringLiteral("<h1>The Korvel machine</h1>")));
  }

  // The zoom survives a theme change (which replaces the style sheet) and a
  // switch of language, and the memory and stack columns are measured again
  // for the new headings in the fonts in use, so none is cut off.
  void zoomSurvivesThemeAndLanguage() {
    korvel::SimulatorWindow& simulator = *Windows().simulator;
    QVERIFY(simulator.Assemble({"START\tNOP"}).empty());
    korvel::ShowWindow(&simulator);
    QVERIFY(QTest::qWaitForWindowExposed(&simulator));
    auto* memory = uitest::Part<QTableWidget>(simulator, "memoryGrid");
    // Both sizes are read before the zoom is set, as the expected values are computed from them.
    // Qt returns -1 from pixelSize for a font set in points and from pointSizeF for one set in
    // pixels, so each getter has to fit the way its font is set.
    const int cellPixels = memory->font().pixelSize();
    const qreal headingPoints = memory->horizontalHeader()->font().pointSizeF();
    korvel::Zoom::Instance().SetPercent(125);
    korvel::Theme::Instance().SetChoice(korvel::ThemeChoice::Dark);
    // Turkish comes twice, so the columns are measured on a switch in each direction, and again
    // for headings they have shown before.
    for (const int locale : {korvel::kLocaleTurkish, korvel::kLocaleEnglish, korvel::kLocaleTurkish}) {
      QVERIFY(korvel::SwitchLanguage(locale));
      // Lets posted events reach the widgets before their fonts and column widths are read.
      QCoreApplication::processEvents();
      for (const char* name : {"memoryGrid", "stackGrid"}) {
        auto* grid = uitest::Part<QTableWidget>(simulator, name);
        // Pixel sizes are whole numbers, hence the rounding: 13 pixels would become 16.25 and so
        // 16. Point sizes may be fractions and are compared unrounded.
        QCOMPARE(grid->font().pixelSize(), qRound(cellPixels * 1.25));
        QCOMPARE(grid->horizontalHeader()->font().pointSizeF(), headingPoints * 1.25);
        // Shows that the headings really are in the new language; otherwise the widths below would
        // be checked against the old ones.
        QCOMPARE(grid->horizontalHeaderItem(1)->text(),
                 locale == korvel::kLocaleTurkish ? QStringLiteral("İçerik") : QStringLiteral("Content"));
        // The header's own measure of a heading, in the font it draws with now.
        for (int column = 0; column < grid->columnCount(); ++column)
          QVERIFY2(grid->columnWidth(column) >= grid->horizontalHeader()->sectionSizeHint(column),
                   qPrintable(QStringLiteral("%1 %2: %3 < %4")
                                  .arg(QLatin1String(name), grid->horizontalHeaderItem(column)->text())
                                  .arg(grid->columnWidth(column))
                                  .arg(grid->horizontalHeader()->sectionSizeHint(column))));
      }
    }
  }

  // The assembler's messages stay English while the interface is Turkish, so a translation must
  // not reach the error list. The number before the colon is the source line, counted from 1.
  void assemblerMessagesKeepTheirWording() {
    QVERIFY(korvel::SwitchLanguage(korvel::kLocaleTurkish));
    Windows().editor->show();
    // The tab puts XYZ in the place of the command, which is why the message speaks of an
    // undefined command.
    edittest::Source(*Windows().editor)->setPlainText(QStringLiteral("\tXYZ"));
    uitest::Action(*Windows().editor, "runAction")->trigger();
    QCOMPARE(edittest::Errors(*Windows().editor)->item(0)->text(),
             QStringLiteral("1: Undefined command: XYZ"));
  }
};

// Supplies main with the QApplication that widgets need, and runs initTestCase first, then the
// tests in the order of their declaration. The moc file is included below because the Q_OBJECT
// class is defined in a source file and not in a header.
QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
