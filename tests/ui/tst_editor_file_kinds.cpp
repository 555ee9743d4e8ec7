// Files that are not source files: a named pipe, a device, a folder and a
// file larger than 16 MB are refused at once with the reason, whichever way
// they are opened (the command line, File → Open, the recent files, a suite
// for "Check with tests", the editor's file replaced on disk). Before, a pipe
// with no writer hung the program for good; a test that hangs here fails by
// its time limit.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "EditorParts.h"
#include "tst_simulator_support.h"
#include "ui/AppWindows.h"
#include "ui/BoundedFile.h"
#include "ui/EditorWindow.h"
#include "ui/ErrorBox.h"
#include "ui/RecentFilesMenu.h"
#include "ui/Settings.h"
#include "ui/Startup.h"
#include "ui/TestResultsDialog.h"

using korvel::Windows;

class EditorFileKindsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> folder;
  QStringList errorBoxes;

  QString PathOf(const QString& name) const { return folder->filePath(name); }

  // The thing of that kind, made in the temporary folder (or the system's).
  QString Make(const QString& kind) {
    if (kind == QLatin1String("pipe")) {
      const QString path = PathOf(QStringLiteral("pipe.kvl"));
      if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0) return {};
      return path;
    }
    if (kind == QLatin1String("big")) {
      // Sparse: 17 MB on paper, nothing on the disk.
      QFile file(PathOf(QStringLiteral("big.kvl")));
      if (!file.open(QIODevice::WriteOnly) || !file.resize(17 * 1024 * 1024)) return {};
      return file.fileName();
    }
    if (kind == QLatin1String("folder")) {
      QDir(folder->path()).mkdir(QStringLiteral("folder.kvl"));
      return PathOf(QStringLiteral("folder.kvl"));
    }
    return kind;  // a device given by its path
  }

 private slots:
  void initTestCase() { korvel::SetApplicationEndHook([] {}); }

  void init() {
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    errorBoxes.clear();
    korvel::SetErrorBoxHook([this](const QString& message) { errorBoxes.append(message); });
    korvel::SetSettingsFile(PathOf(QStringLiteral("korvel.ini")));
  }

  void cleanup() {
    korvel::DestroyWindows();
    korvel::SetErrorBoxHook({});
    korvel::SetSettingsFile({});
    folder.reset();
  }

  void refusedEveryWay_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("named pipe") << "pipe" << "It is not a regular file.";
    QTest::newRow("device") << "/dev/zero" << "It is not a regular file.";
    QTest::newRow("larger than 16 MB") << "big" << "It is larger than 16 MB.";
    QTest::newRow("folder") << "folder" << "It is a folder.";
  }

  void refusedEveryWay() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString path = Make(kind);
    QVERIFY(!path.isEmpty());
    const QString message = QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), reason);

    korvel::StartApplication({path});  // the command line
    korvel::EditorWindow* editor = Windows().editor;
    QCOMPARE(errorBoxes, QStringList{message});
    QVERIFY(editor->FileName().isEmpty());

    edittest::Source(*editor)->insertPlainText(QStringLiteral("kept"));
    editor->SetDialogs({.askSaveQuestion = [] { return QMessageBox::No; },
                        .askOpenFileName = [path] { return path; }});
    uitest::Action(*editor, "openAction")->trigger();  // File → Open
    korvel::AddRecentFile(path);
    uitest::Part<korvel::RecentFilesMenu>(*editor, "recentFilesMenu")->Choose(path);
    QCOMPARE(errorBoxes, QStringList({message, message, message}));
    QCOMPARE(editor->Lines(), QStringList{QStringLiteral("kept")});
    QVERIFY(editor->IsModified());
    QVERIFY(editor->FileName().isEmpty());

    // A suite for "Check with tests" likewise.
    korvel::SimulatorWindow* simulator = Windows().simulator;
    QVERIFY(simtest::AssembleAndShow(*simulator, {"START\tNOP", "\tINT"}));
    errorBoxes.clear();
    QVERIFY(!korvel::TestResultsDialog::OpenSuite(simulator, path));
    QCOMPARE(errorBoxes.size(), 1);
    QVERIFY2(errorBoxes[0].contains(path) && errorBoxes[0].endsWith(reason), qPrintable(errorBoxes[0]));
  }

  // The editor's own file replaced by a pipe counts as gone; nothing waits.
  void watchedFileReplacedByAPipe() {
    korvel::EditorWindow editor;
    const QString path = PathOf(QStringLiteral("lab.kvl"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\tNOP\r\n");
    file.close();
    QVERIFY(editor.OpenFile(path));
    editor.show();
    QList<korvel::EditorFileWatch::Situation> told;
    edittest::FileWatch(editor)->askWhatToDo = [&told](korvel::EditorFileWatch::Situation situation) {
      told.append(situation);
      return korvel::EditorFileWatch::Answer::Keep;
    };
    QVERIFY(QFile::remove(path));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    edittest::FileWatch(editor)->CheckNow();
    QCOMPARE(told, QList<korvel::EditorFileWatch::Situation>{korvel::EditorFileWatch::Situation::Removed});
    QCOMPARE(editor.Lines(), QStringList{QStringLiteral("\tNOP")});
    QVERIFY(editor.IsModified());
  }

  void limitIsInclusive() {
    const QString path = PathOf(QStringLiteral("ten.kvl"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("0123456789");
    file.close();
    const korvel::BoundedFile whole = korvel::ReadBoundedFile(path, 10);
    QVERIFY(whole.ok);
    QCOMPARE(whole.bytes, QByteArray("0123456789"));
    const korvel::BoundedFile refused = korvel::ReadBoundedFile(path, 9);
    QVERIFY(!refused.ok);
    QVERIFY(refused.bytes.isEmpty());
    const korvel::BoundedFile missing = korvel::ReadBoundedFile(PathOf(QStringLiteral("absent.kvl")));
    QVERIFY(!missing.ok && !missing.readFailed);
    QCOMPARE(missing.reason, QStringLiteral("No such file or directory"));
  }
};

QTEST_MAIN(EditorFileKindsTest)
#include "tst_editor_file_kinds.moc"
