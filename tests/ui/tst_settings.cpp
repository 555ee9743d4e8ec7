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

#include "ui/ErrorBox.h"
#include "ui/Globals.h"
#include "ui/Language.h"
#include "ui/RecentFilesMenu.h"
#include "ui/Settings.h"
#include "ui/SourceEdit.h"
#include "ui/Startup.h"
#include "ui/formEditor.h"
#include "ui/formOpen.h"
#include "ui/formRules.h"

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
    Korvel::DestroyWindows();
    // The language in memory goes back to the default without touching the file.
    Korvel::SetSettingsFile({});
    Korvel::SwitchLanguage(Korvel::kLocaleEnglish);
    Korvel::SetSettingsFile(settingsPath);
    Korvel::SetAsideBrokenSettings();
    Korvel::StartApplication({});
  }

 private slots:
  void initTestCase() {
    Korvel::SetApplicationEndHook([] {});
    Korvel::SetErrorBoxHook([this](const QString& message) { errorBoxes.append(message); });
  }

  void init() {
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    settingsPath = PathOf(QStringLiteral("config/korvel.ini"));
    errorBoxes.clear();
    Korvel::SetSettingsFile(settingsPath);
    Korvel::StartApplication({});
  }

  void cleanup() {
    Korvel::DestroyWindows();
    Korvel::SetSettingsFile({});
    Korvel::SwitchLanguage(Korvel::kLocaleEnglish);
    folder.reset();
  }

  void valuesAreReadBackOnANewStart() {
    QVERIFY(Korvel::SwitchLanguage(Korvel::kLocaleTurkish));
    frmEditor->setWindowState(Qt::WindowNoState);
    frmEditor->show();
    frmEditor->setGeometry(40, 50, 500, 300);
    frmEditor->hide();
    Form1->show();
    Form1->move(120, 90);
    const QRect instructionSet = Form1->geometry();  // still open when the program ends
    Korvel::StoreFolder(Korvel::DialogFolder::Open, folder->path());
    const QString source = MakeSource(QStringLiteral("a.kvl"));
    QVERIFY(frmEditor->OpenFile(source));

    Restart();
    QVERIFY(QFile::exists(settingsPath));
    QCOMPARE(Korvel::CurrentLanguage(), Korvel::kLocaleTurkish);
    QCOMPARE(Form2->Button1->text(), QStringLiteral("BAŞLA"));
    QVERIFY(!frmEditor->isMaximized());
    QCOMPARE(frmEditor->geometry(), QRect(40, 50, 500, 300));
    QCOMPARE(Form1->geometry(), instructionSet);
    QCOMPARE(Korvel::StoredFolder(Korvel::DialogFolder::Open), folder->path());
    QCOMPARE(Korvel::RecentFiles(), QStringList{source});
    QVERIFY(errorBoxes.isEmpty());
  }

  void withoutAFileNothingIsKept() {
    Korvel::SetSettingsFile({});
    Korvel::StoreLanguage(Korvel::kLocaleTurkish);
    Korvel::AddRecentFile(MakeSource(QStringLiteral("a.kvl")));
    QCOMPARE(Korvel::StoredLanguage(), 0);
    QVERIFY(Korvel::RecentFiles().isEmpty());
    QVERIFY(!QFile::exists(settingsPath));

    qputenv("KORVEL_SETTINGS", QFile::encodeName(PathOf(QStringLiteral("given.ini"))));
    QCOMPARE(Korvel::DefaultSettingsFile(), PathOf(QStringLiteral("given.ini")));
    qunsetenv("KORVEL_SETTINGS");
    QVERIFY(Korvel::DefaultSettingsFile().endsWith(QStringLiteral("/Korvel/korvel.ini")));
  }

  void brokenFileFallsBackToDefaults_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("setAside");
    QTest::newRow("not an INI file") << QByteArray("\x01\x02garbage\n[windows\nlanguage=\xff\xfe\n") << true;
    QTest::newRow("values of the wrong kind")
        << QByteArray("[General]\nlanguage=klingon\nfiles\\recent=42\n"
                      "[windows]\nfrmEditor\\geometry=not a geometry\nForm2\\geometry=@ByteArray(xyz)\n"
                      "[dialogs]\nopenFolder=/no/such/folder\n")
        << false;
  }

  void brokenFileFallsBackToDefaults() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, setAside);
    QDir().mkpath(QFileInfo(settingsPath).absolutePath());
    WriteFile(settingsPath, contents);

    Restart();
    QCOMPARE(Korvel::CurrentLanguage(), Korvel::kLocaleEnglish);
    QCOMPARE(Form2->Button1->text(), QStringLiteral("START"));
    QVERIFY(frmEditor->windowState() & Qt::WindowMaximized);  // as built
    QCOMPARE(Form2->size(), QSize(505, 376));
    QVERIFY(Korvel::RecentFiles().isEmpty());
    QVERIFY(Korvel::StoredFolder(Korvel::DialogFolder::Open).isEmpty());
    // The unreadable file is kept aside for whoever wants to look at it, and
    // the user is told where.
    QCOMPARE(QFile::exists(settingsPath + QStringLiteral(".broken")), setAside);
    QCOMPARE(errorBoxes.size(), setAside ? 1 : 0);
    if (setAside) QVERIFY2(errorBoxes.constFirst().contains(QStringLiteral(".broken")), qPrintable(errorBoxes.constFirst()));

    // And settings are kept again from then on.
    QVERIFY(Korvel::SwitchLanguage(Korvel::kLocaleTurkish));
    QCOMPARE(Korvel::StoredLanguage(), Korvel::kLocaleTurkish);
  }

  void unwritableFileIsReportedOnce() {
    // Its folder cannot be made: a file of that name is in the way (even for root).
    WriteFile(PathOf(QStringLiteral("blocker")), "x");
    Korvel::SetSettingsFile(PathOf(QStringLiteral("blocker/korvel.ini")));
    Korvel::StoreLanguage(Korvel::kLocaleTurkish);
    Korvel::AddRecentFile(MakeSource(QStringLiteral("a.kvl")));
    QCOMPARE(errorBoxes.size(), 1);
    QVERIFY2(errorBoxes.constFirst().contains(QStringLiteral("blocker")), qPrintable(errorBoxes.constFirst()));
    QCOMPARE(Korvel::StoredLanguage(), 0);
  }

  void recentFilesAreTheEightNewest() {
    QStringList paths;
    for (int index = 0; index < 10; ++index) paths.append(MakeSource(QStringLiteral("f%1.kvl").arg(index)));
    for (const QString& path : paths) QVERIFY(frmEditor->OpenFile(path));
    QStringList expected;
    for (int index = 9; index >= 2; --index) expected.append(paths.at(index));
    QCOMPARE(Korvel::RecentFiles(), expected);

    // Opening one again moves it to the front; Save as adds its new name.
    QVERIFY(frmEditor->OpenFile(paths.at(5)));
    frmEditor->askSaveFileName = [this](const QString&) { return PathOf(QStringLiteral("saved.kvl")); };
    QCOMPARE(frmEditor->SaveAs(), TfrmEditor::SaveOutcome::Saved);
    const QStringList recent = Korvel::RecentFiles();
    QCOMPARE(recent.size(), Korvel::kRecentFileCount);
    QCOMPARE(recent.mid(0, 3), QStringList({PathOf(QStringLiteral("saved.kvl")), paths.at(5), paths.at(9)}));
    QCOMPARE(recent.count(paths.at(5)), 1);
  }

  void recentFilesMenuOpensAndPrunes() {
    Korvel::RecentFilesMenu* menu = frmEditor->mnuRecentFiles;
    QVERIFY(frmEditor->mnuDosya->actions().contains(menu->menuAction()));
    QCOMPARE(menu->title(), QStringLiteral("Recent files"));
    QVERIFY(!menu->menuAction()->isEnabled());  // nothing yet

    const QString kept = MakeSource(QStringLiteral("kept.kvl"));
    const QString gone = MakeSource(QStringLiteral("gone.kvl"));
    Korvel::AddRecentFile(kept);
    Korvel::AddRecentFile(gone);
    emit frmEditor->mnuDosya->aboutToShow();
    QVERIFY(menu->menuAction()->isEnabled());
    QCOMPARE(EntryTexts(menu), QStringList({gone, kept}));
    QVERIFY(menu->actions().constFirst()->text().startsWith(QStringLiteral("&1 ")));

    // A missing file: said so, taken off the list, nothing opened.
    QVERIFY(QFile::remove(gone));
    menu->actions().constFirst()->trigger();
    QCOMPARE(errorBoxes.size(), 1);
    QVERIFY2(errorBoxes.constFirst().contains(QStringLiteral("gone.kvl")), qPrintable(errorBoxes.constFirst()));
    QCOMPARE(Korvel::RecentFiles(), QStringList{kept});
    QVERIFY(frmEditor->fileName.isEmpty());
    QTest::qWait(0);  // the old entries are deleted later
    QCOMPARE(EntryTexts(menu), QStringList{kept});

    // An existing one is opened, after the question about unsaved text.
    int questions = 0;
    frmEditor->askSaveQuestion = [&questions] {
      ++questions;
      return QMessageBox::No;
    };
    frmEditor->edtEditor->insertPlainText(QStringLiteral("unsaved"));
    menu->actions().constFirst()->trigger();
    QCOMPARE(questions, 1);
    QCOMPARE(frmEditor->fileName, kept);
    QCOMPARE(frmEditor->Lines(), QStringList{QStringLiteral("START\tNOP")});

    QVERIFY(Korvel::SwitchLanguage(Korvel::kLocaleTurkish));
    QCOMPARE(menu->title(), QStringLiteral("Son dosyalar"));
  }

  void dialogsStartInTheLastFolder() {
    const QString first = PathOf(QStringLiteral("first"));
    const QString second = PathOf(QStringLiteral("second"));
    QVERIFY(QDir().mkpath(first) && QDir().mkpath(second));
    const QString source = second + QStringLiteral("/p.kvl");
    WriteFile(source, "START\tNOP\r\n");
    Korvel::StoreFolder(Korvel::DialogFolder::Open, first);

    QString startedIn;
    QTimer::singleShot(0, this, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      startedIn = dialog->directory().absolutePath();
      dialog->setDirectory(second);
      dialog->selectFile(source);
      static_cast<QDialog*>(dialog)->accept();  // as the Open button does
    });
    frmEditor->actAcExecute();
    QCOMPARE(startedIn, first);
    QCOMPARE(frmEditor->fileName, source);
    QCOMPARE(Korvel::StoredFolder(Korvel::DialogFolder::Open), second);
  }
};

QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
