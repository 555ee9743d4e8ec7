// What the program remembers between runs, in a temporary settings file:
// values written and read back on a new start, a broken file falling back to
// the defaults, the recent-files menu and the dialogs' last folders.
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "WindowParts.h"
#include "ui/ErrorBox.h"
#include "ui/AppWindows.h"
#include "ui/Language.h"
#include "ui/RecentFilesMenu.h"
#include "ui/Settings.h"
#include "EditorParts.h"
#include "ui/Startup.h"
#include "ui/EditorWindow.h"
#include "ui/StartWindow.h"
#include "ui/InstructionSetWindow.h"

using korvel::Windows;

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

QStringList EntryTexts(QMenu* menu) {
  QStringList texts;
  for (QAction* action : menu->actions()) texts.append(action->data().toString());
  return texts;
}

}  // namespace

class SettingsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> folder;
  QString settingsPath;
  QStringList errorBoxes;

  QString PathOf(const QString& name) const { return folder->filePath(name); }

  QString MakeSource(const QString& name) {
    const QString path = PathOf(name);
    WriteFile(path, "START\tNOP\r\n");
    return path;
  }

  // A new run of the program: windows destroyed and made again from the file.
  void Restart() {
    korvel::DestroyWindows();
    // A new process parses the file afresh, where this one would reuse Qt's
    // parsed copy of it (values of the types they were written with): the
    // file is made to look changed.
    QFile file(settingsPath);
    if (file.open(QIODevice::ReadWrite))
      file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    file.close();
    // The language in memory goes back to the default without touching the file.
    korvel::SetSettingsFile({});
    korvel::SwitchLanguage(korvel::kLocaleEnglish);
    korvel::SetSettingsFile(settingsPath);
    korvel::SetAsideBrokenSettings();
    korvel::StartApplication({});
  }

 private slots:
  void initTestCase() {
    korvel::SetApplicationEndHook([] {});
    korvel::SetErrorBoxHook([this](const QString& message) { errorBoxes.append(message); });
  }

  void init() {
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    settingsPath = PathOf(QStringLiteral("config/korvel.ini"));
    errorBoxes.clear();
    korvel::SetSettingsFile(settingsPath);
    korvel::StartApplication({});
  }

  void cleanup() {
    korvel::DestroyWindows();
    korvel::SetSettingsFile({});
    korvel::SwitchLanguage(korvel::kLocaleEnglish);
    folder.reset();
  }

  void valuesAreReadBackOnANewStart() {
    QVERIFY(korvel::SwitchLanguage(korvel::kLocaleTurkish));
    Windows().editor->setWindowState(Qt::WindowNoState);
    Windows().editor->show();
    Windows().editor->setGeometry(40, 50, 500, 300);
    Windows().editor->hide();
    Windows().instructionSet->show();
    Windows().instructionSet->move(120, 90);
    const QRect instructionSet = Windows().instructionSet->geometry();  // still open when the program ends
    korvel::StoreFolder(korvel::DialogFolder::Open, folder->path());
    const QString source = MakeSource(QStringLiteral("a.kvl"));
    QVERIFY(Windows().editor->OpenFile(source));

    Restart();
    QVERIFY(QFile::exists(settingsPath));
    QCOMPARE(korvel::CurrentLanguage(), korvel::kLocaleTurkish);
    QCOMPARE(uitest::Part<QPushButton>(*Windows().start, "startButton")->text(), QStringLiteral("BAŞLA"));
    QVERIFY(!Windows().editor->isMaximized());
    QCOMPARE(Windows().editor->geometry(), QRect(40, 50, 500, 300));
    QCOMPARE(Windows().instructionSet->geometry(), instructionSet);
    QCOMPARE(korvel::StoredFolder(korvel::DialogFolder::Open), folder->path());
    QCOMPARE(korvel::RecentFiles(), QStringList{source});
    QVERIFY(errorBoxes.isEmpty());
  }

  void withoutAFileNothingIsKept() {
    korvel::SetSettingsFile({});
    korvel::StoreLanguage(korvel::kLocaleTurkish);
    korvel::AddRecentFile(MakeSource(QStringLiteral("a.kvl")));
    QCOMPARE(korvel::StoredLanguage(), 0);
    QVERIFY(korvel::RecentFiles().isEmpty());
    QVERIFY(!QFile::exists(settingsPath));

    qputenv("KORVEL_SETTINGS", QFile::encodeName(PathOf(QStringLiteral("given.ini"))));
    QCOMPARE(korvel::DefaultSettingsFile(), PathOf(QStringLiteral("given.ini")));
    qunsetenv("KORVEL_SETTINGS");
    QVERIFY(korvel::DefaultSettingsFile().endsWith(QStringLiteral("/Korvel/korvel.ini")));
  }

  void brokenFileFallsBackToDefaults_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("setAside");
    QTest::newRow("not an INI file") << QByteArray("\x01\x02garbage\n[windows\nlanguage=\xff\xfe\n") << true;
    QTest::newRow("values of the wrong kind")
        << QByteArray("[General]\nlanguage=klingon\nfiles\\recent=42\n"
                      "[windows]\neditorWindow\\geometry=not a geometry\nstartWindow\\geometry=@ByteArray(xyz)\n"
                      "[dialogs]\nopenFolder=/no/such/folder\n")
        << false;
  }

  void brokenFileFallsBackToDefaults() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, setAside);
    QDir().mkpath(QFileInfo(settingsPath).absolutePath());
    WriteFile(settingsPath, contents);

    Restart();
    QCOMPARE(korvel::CurrentLanguage(), korvel::kLocaleEnglish);
    QCOMPARE(uitest::Part<QPushButton>(*Windows().start, "startButton")->text(), QStringLiteral("START"));
    QVERIFY(Windows().editor->windowState() & Qt::WindowMaximized);  // as built
    QCOMPARE(Windows().start->size(), QSize(505, 376));
    QVERIFY(korvel::RecentFiles().isEmpty());
    QVERIFY(korvel::StoredFolder(korvel::DialogFolder::Open).isEmpty());
    // The unreadable file is kept aside for whoever wants to look at it, and
    // the user is told where.
    QCOMPARE(QFile::exists(settingsPath + QStringLiteral(".broken")), setAside);
    QCOMPARE(errorBoxes.size(), setAside ? 1 : 0);
    if (setAside)
      QVERIFY2(errorBoxes.constFirst().contains(QStringLiteral(".broken")), qPrintable(errorBoxes.constFirst()));

    // And settings are kept again from then on.
    QVERIFY(korvel::SwitchLanguage(korvel::kLocaleTurkish));
    QCOMPARE(korvel::StoredLanguage(), korvel::kLocaleTurkish);
  }

  void unwritableFileIsReportedOnce() {
    // Its folder cannot be made: a file of that name is in the way (even for root).
    WriteFile(PathOf(QStringLiteral("blocker")), "x");
    korvel::SetSettingsFile(PathOf(QStringLiteral("blocker/korvel.ini")));
    korvel::StoreLanguage(korvel::kLocaleTurkish);
    korvel::AddRecentFile(MakeSource(QStringLiteral("a.kvl")));
    QCOMPARE(errorBoxes.size(), 1);
    QVERIFY2(errorBoxes.constFirst().contains(QStringLiteral("blocker")), qPrintable(errorBoxes.constFirst()));
    QCOMPARE(korvel::StoredLanguage(), 0);
  }

  void recentFilesAreTheEightNewest() {
    QStringList paths;
    for (int index = 0; index < 10; ++index) paths.append(MakeSource(QStringLiteral("f%1.kvl").arg(index)));
    for (const QString& path : paths) QVERIFY(Windows().editor->OpenFile(path));
    QStringList expected;
    for (int index = 9; index >= 2; --index) expected.append(paths.at(index));
    QCOMPARE(korvel::RecentFiles(), expected);

    // Opening one again moves it to the front; Save as adds its new name.
    QVERIFY(Windows().editor->OpenFile(paths.at(5)));
    const QString saved = PathOf(QStringLiteral("saved.kvl"));
    Windows().editor->SetDialogs({.askSaveFileName = [saved](const QString&) { return saved; }});
    QCOMPARE(Windows().editor->SaveAs(), korvel::EditorWindow::SaveOutcome::Saved);
    const QStringList recent = korvel::RecentFiles();
    QCOMPARE(recent.size(), korvel::kRecentFileCount);
    QCOMPARE(recent.mid(0, 3), QStringList({PathOf(QStringLiteral("saved.kvl")), paths.at(5), paths.at(9)}));
    QCOMPARE(recent.count(paths.at(5)), 1);
  }

  // The INI format keeps a list of one as a plain string: it must still read
  // back as a list of one file, in the menu too, and grow from there.
  void recentFilesSurviveARestart_data() {
    QTest::addColumn<int>("count");
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
    QTest::newRow("eight") << 8;
  }

  void recentFilesSurviveARestart() {
    QFETCH(int, count);
    QStringList newestFirst;
    for (int index = 0; index < count; ++index) {
      const QString path = MakeSource(QStringLiteral("p%1.kvl").arg(index));
      QVERIFY(Windows().editor->OpenFile(path));
      newestFirst.prepend(path);
    }

    Restart();
    QCOMPARE(korvel::RecentFiles(), newestFirst);
    auto* menu = uitest::Part<korvel::RecentFilesMenu>(*Windows().editor, "recentFilesMenu");
    QCOMPARE(EntryTexts(menu), newestFirst);
    QCOMPARE(menu->actions().constFirst()->text(),
             QStringLiteral("&1 ") + QDir::toNativeSeparators(newestFirst.constFirst()));

    const QString another = MakeSource(QStringLiteral("another.kvl"));
    QVERIFY(Windows().editor->OpenFile(another));
    Restart();
    const QStringList expected = (QStringList{another} + newestFirst).mid(0, korvel::kRecentFileCount);
    QCOMPARE(korvel::RecentFiles(), expected);
    QVERIFY(errorBoxes.isEmpty());
  }

  void recentFilesMenuOpensAndPrunes() {
    korvel::RecentFilesMenu* menu = uitest::Part<korvel::RecentFilesMenu>(*Windows().editor, "recentFilesMenu");
    QVERIFY(uitest::Part<QMenu>(*Windows().editor, "fileMenu")->actions().contains(menu->menuAction()));
    QCOMPARE(menu->title(), QStringLiteral("&Recent files"));
    QVERIFY(!menu->menuAction()->isEnabled());  // nothing yet

    const QString kept = MakeSource(QStringLiteral("kept.kvl"));
    const QString gone = MakeSource(QStringLiteral("gone.kvl"));
    korvel::AddRecentFile(kept);
    korvel::AddRecentFile(gone);
    emit uitest::Part<QMenu>(*Windows().editor, "fileMenu")->aboutToShow();
    QVERIFY(menu->menuAction()->isEnabled());
    QCOMPARE(EntryTexts(menu), QStringList({gone, kept}));
    QVERIFY(menu->actions().constFirst()->text().startsWith(QStringLiteral("&1 ")));

    // A missing file: said so, taken off the list, nothing opened.
    QVERIFY(QFile::remove(gone));
    menu->actions().constFirst()->trigger();
    QCOMPARE(errorBoxes.size(), 1);
    QVERIFY2(errorBoxes.constFirst().contains(QStringLiteral("gone.kvl")), qPrintable(errorBoxes.constFirst()));
    QCOMPARE(korvel::RecentFiles(), QStringList{kept});
    QVERIFY(Windows().editor->FileName().isEmpty());
    QTest::qWait(0);  // the old entries are deleted later
    QCOMPARE(EntryTexts(menu), QStringList{kept});

    // An existing one is opened, after the question about unsaved text.
    int questions = 0;
    Windows().editor->SetDialogs({.askSaveQuestion = [&questions] {
      ++questions;
      return QMessageBox::No;
    }});
    edittest::Source(*Windows().editor)->insertPlainText(QStringLiteral("unsaved"));
    menu->actions().constFirst()->trigger();
    QCOMPARE(questions, 1);
    QCOMPARE(Windows().editor->FileName(), kept);
    QCOMPARE(Windows().editor->Lines(), QStringList{QStringLiteral("START\tNOP")});

    QVERIFY(korvel::SwitchLanguage(korvel::kLocaleTurkish));
    QCOMPARE(menu->title(), QStringLiteral("&Son dosyalar"));
  }

  // The box about a missing file opens over the editor, not where the menu
  // (a window of its own, closed by then) happened to be.
  void missingFileBoxIsCentredOnTheEditor() {
    korvel::EditorWindow* editor = Windows().editor;
    editor->setWindowState(Qt::WindowNoState);
    editor->setGeometry(300, 200, 600, 400);
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    const QString gone = MakeSource(QStringLiteral("gone.kvl"));
    korvel::AddRecentFile(gone);
    QVERIFY(QFile::remove(gone));
    auto* menu = uitest::Part<korvel::RecentFilesMenu>(*editor, "recentFilesMenu");
    menu->Refresh();

    QWidget* parent = nullptr;
    QPoint centre;
    QTimer::singleShot(0, this, [&] {
      QWidget* box = QApplication::activeModalWidget();
      QVERIFY(box);
      parent = box->parentWidget();
      centre = box->frameGeometry().center();
      box->close();
    });
    korvel::SetErrorBoxHook({});
    menu->actions().constFirst()->trigger();
    korvel::SetErrorBoxHook([this](const QString& message) { errorBoxes.append(message); });
    QCOMPARE(parent, editor);
    const QPoint offset = centre - editor->frameGeometry().center();
    QVERIFY2(offset.manhattanLength() < 40, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
  }

  void dialogsStartInTheLastFolder() {
    const QString first = PathOf(QStringLiteral("first"));
    const QString second = PathOf(QStringLiteral("second"));
    QVERIFY(QDir().mkpath(first) && QDir().mkpath(second));
    const QString source = second + QStringLiteral("/p.kvl");
    WriteFile(source, "START\tNOP\r\n");
    korvel::StoreFolder(korvel::DialogFolder::Open, first);

    QString startedIn;
    QTimer::singleShot(0, this, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      startedIn = dialog->directory().absolutePath();
      dialog->setDirectory(second);
      dialog->selectFile(source);
      static_cast<QDialog*>(dialog)->accept();  // as the Open button does
    });
    uitest::Action(*Windows().editor, "openAction")->trigger();
    QCOMPARE(startedIn, first);
    QCOMPARE(Windows().editor->FileName(), source);
    QCOMPARE(korvel::StoredFolder(korvel::DialogFolder::Open), second);
  }
};

QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
