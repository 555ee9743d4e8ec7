// The recovery copy of unsaved text: kept a moment after the last change in
// its own folder, offered back by the next editor after a crash (also of
// another process, killed outright), and gone after a save or a clean end.
#include <cstdio>

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "EditorParts.h"
#include "ui/EditorRecovery.h"
#include "ui/EditorWindow.h"
#include "ui/ErrorBox.h"
#include "ui/Language.h"
#include "ui/Startup.h"

using korvel::EditorWindow;
using Answer = EditorWindow::RecoveryAnswer;

namespace {

// The environment variable that makes this program the editor which is
// killed (see keepTextUntilKilled).
const char* const kChildFolder = "KORVEL_TEST_RECOVERY_CHILD";

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

korvel::EditorRecovery* Recovery(const EditorWindow& editor) {
  return uitest::Part<korvel::EditorRecovery>(editor, "recovery");
}

}  // namespace

class EditorRecoveryTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> folder;
  QString recoveryFolder;
  struct Offer {
    QString fileName;
    QDateTime kept;
  };
  QList<Offer> offers;
  QList<Answer> answers;  // given in turn; Later once they run out
  QStringList errorBoxes;

  QString PathOf(const QString& name) const { return folder->filePath(name); }

  QStringList Copies() const {
    return QDir(recoveryFolder).entryList({QStringLiteral("*.recovery.json")}, QDir::Files);
  }

  // An editor as the program makes it, answering the recovery offer from
  // `answers`, with a short wait before its copy is written.
  std::unique_ptr<EditorWindow> NewEditor() {
    auto editor = std::make_unique<EditorWindow>();
    editor->SetDialogs({.askSaveQuestion = [] { return QMessageBox::No; },
                        .askRecover = [this](const QString& fileName, const QDateTime& kept) {
                          offers.append({fileName, kept});
                          return answers.isEmpty() ? Answer::Later : answers.takeFirst();
                        }});
    Recovery(*editor)->SetDelay(50);
    return editor;
  }

  // An editor holding unsaved text whose copy has been written.
  std::unique_ptr<EditorWindow> EditorWithKeptText(const QString& file, const QString& typed) {
    auto editor = NewEditor();
    if (!file.isEmpty() && !editor->OpenFile(file)) return nullptr;
    edittest::Source(*editor)->insertPlainText(typed);
    const QString copy = Recovery(*editor)->CopyPath();
    if (!QTest::qWaitFor([&] { return QFile::exists(copy); })) return nullptr;
    return editor;
  }

 private slots:
  void initTestCase() { korvel::SetApplicationEndHook([] {}); }

  void init() {
    // The killed program's own folder lies in its parent's, which removes it.
    const QString childFolder = qEnvironmentVariable(kChildFolder);
    folder = childFolder.isEmpty() ? std::make_unique<QTemporaryDir>()
                                   : std::make_unique<QTemporaryDir>(childFolder + QStringLiteral("/../child-XXXXXX"));
    QVERIFY(folder->isValid());
    recoveryFolder = PathOf(QStringLiteral("data/recovery"));
    korvel::SetRecoveryFolder(recoveryFolder);
    offers.clear();
    answers.clear();
    errorBoxes.clear();
    korvel::SetErrorBoxHook([this](const QString& message) { errorBoxes.append(message); });
  }

  void cleanup() {
    korvel::SetErrorBoxHook({});
    korvel::SetRecoveryFolder({});
    folder.reset();
  }

  void crashedEditorsTextIsRecovered() {
    const QString source = PathOf(QStringLiteral("w5.kvl"));
    WriteAll(source, "\tNOP\r\n");
    auto crashed = EditorWithKeptText(source, QStringLiteral("START"));
    QVERIFY(crashed);
    const QStringList typed = crashed->Lines();
    // The copy is the editor's own, in the data folder, and nothing lands
    // beside the student's file.
    QCOMPARE(Copies().size(), 1);
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{QStringLiteral("w5.kvl")});
    crashed.reset();  // ended without a clean exit

    const QDateTime before = QDateTime::currentDateTime();
    auto next = NewEditor();
    answers = {Answer::Recover};
    QVERIFY(next->OfferRecovery());
    QCOMPARE(offers.size(), 1);
    QCOMPARE(offers[0].fileName, source);
    QVERIFY(qAbs(offers[0].kept.secsTo(before)) < 60);
    QCOMPARE(next->Lines(), typed);
    QCOMPARE(next->FileName(), source);
    QVERIFY(next->IsModified());
    QCOMPARE(edittest::ShownTitle(*next), QStringLiteral("Korvel Editor - w5.kvl*"));
    // The recovered text is kept again at once, now as this editor's copy.
    QCOMPARE(Copies(), QStringList{QFileInfo(Recovery(*next)->CopyPath()).fileName()});

    // Saving it writes the file and takes the copy away.
    QCOMPARE(next->Save(), EditorWindow::SaveOutcome::Saved);
    QVERIFY(Copies().isEmpty());
    QFile saved(source);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("START\tNOP\r\n"));

    // Nothing is offered twice.
    next.reset();
    QVERIFY(!NewEditor()->OfferRecovery());
    QCOMPARE(offers.size(), 1);
    QVERIFY(errorBoxes.isEmpty());
  }

  // Several copies: newest first; Discard deletes one, closing the box keeps
  // it for the next start; a recovered text ends the offers.
  void eachCopyIsOfferedUntilOneIsRecovered() {
    const QString source = PathOf(QStringLiteral("named.kvl"));
    WriteAll(source, "");
    for (const QString& file : {QString(), source, QString()}) {
      QVERIFY(EditorWithKeptText(file, file.isEmpty() ? QStringLiteral("untitled") : QStringLiteral("named")));
      QTest::qWait(20);  // distinct times
    }
    QCOMPARE(Copies().size(), 3);

    answers = {Answer::Later, Answer::Discard, Answer::Later};
    QVERIFY(!NewEditor()->OfferRecovery());
    QCOMPARE(offers.size(), 3);
    QVERIFY(offers[0].kept > offers[1].kept && offers[1].kept > offers[2].kept);
    QCOMPARE(offers[1].fileName, source);
    QCOMPARE(Copies().size(), 2);

    offers.clear();
    answers = {Answer::Recover};
    auto editor = NewEditor();
    QVERIFY(editor->OfferRecovery());
    QCOMPARE(offers.size(), 1);
    QVERIFY(editor->FileName().isEmpty());
    QCOMPARE(editor->Lines(), QStringList{QStringLiteral("untitled")});
    QCOMPARE(edittest::ShownTitle(*editor), QStringLiteral("Korvel Editor*"));
    QCOMPARE(Copies().size(), 2);  // the one left and the editor's own
  }

  // Saving before the copy is due, or throwing the text away, leaves none;
  // so does a clean end, whatever the user answered about saving.
  void noCopyOutlivesTheText() {
    auto editor = NewEditor();
    Recovery(*editor)->SetDelay(60'000);
    const QString source = PathOf(QStringLiteral("quick.kvl"));
    edittest::Source(*editor)->insertPlainText(QStringLiteral("\tNOP"));
    editor->SetDialogs({.askSaveFileName = [source](const QString&) { return source; }});
    QCOMPARE(editor->Save(), EditorWindow::SaveOutcome::Saved);
    Recovery(*editor)->KeepNow();  // as if the wait had run out
    QVERIFY(Copies().isEmpty());

    edittest::Source(*editor)->insertPlainText(QStringLiteral("x"));
    Recovery(*editor)->KeepNow();
    QCOMPARE(Copies().size(), 1);
    editor->SetDialogs({.askSaveQuestion = [] { return QMessageBox::No; }});
    uitest::Action(*editor, "newAction")->trigger();
    QVERIFY(Copies().isEmpty());

    edittest::Source(*editor)->insertPlainText(QStringLiteral("y"));
    Recovery(*editor)->KeepNow();
    QCOMPARE(Copies().size(), 1);
    QVERIFY(korvel::RequestApplicationEnd(*editor));  // answered No: the text is given up
    QVERIFY(Copies().isEmpty());
    editor.reset();
    QVERIFY(!NewEditor()->OfferRecovery());
  }

  void withoutAFolderNothingIsKept() {
    korvel::SetRecoveryFolder({});
    auto editor = NewEditor();
    edittest::Source(*editor)->insertPlainText(QStringLiteral("x"));
    Recovery(*editor)->KeepNow();
    QVERIFY(Recovery(*editor)->CopyPath().isEmpty());
    QVERIFY(!QFileInfo::exists(PathOf(QStringLiteral("data"))));
    QVERIFY(!editor->OfferRecovery());
  }

  void unwritableFolderIsReportedOnce() {
    WriteAll(PathOf(QStringLiteral("blocker")), "x");  // a file where the folder should be
    korvel::SetRecoveryFolder(PathOf(QStringLiteral("blocker/recovery")));
    auto editor = NewEditor();
    for (const char* typed : {"a", "b"}) {
      edittest::Source(*editor)->insertPlainText(QLatin1String(typed));
      Recovery(*editor)->KeepNow();
    }
    QCOMPARE(errorBoxes.size(), 1);
    QVERIFY2(errorBoxes[0].contains(QStringLiteral("blocker")), qPrintable(errorBoxes[0]));
    QCOMPARE(editor->Lines(), QStringList{QStringLiteral("ab")});
  }

  // The real box names the file and the time, in either language.
  void offerBoxSpeaksBothLanguages_data() {
    QTest::addColumn<int>("locale");
    QTest::addColumn<QString>("recover");
    QTest::addColumn<QString>("discard");
    QTest::newRow("English") << korvel::kLocaleEnglish << "Recover" << "Discard";
    QTest::newRow("Turkish") << korvel::kLocaleTurkish << "Kurtar" << "Sil";
  }

  void offerBoxSpeaksBothLanguages() {
    QFETCH(int, locale);
    QFETCH(QString, recover);
    QFETCH(QString, discard);
    const QString source = PathOf(QStringLiteral("lab4.kvl"));
    WriteAll(source, "");
    QVERIFY(EditorWithKeptText(source, QStringLiteral("x")));
    QVERIFY(korvel::SwitchLanguage(locale));

    EditorWindow editor;  // the real box
    QString text;
    QStringList buttons;
    QTimer::singleShot(0, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      text = box->text();
      for (QAbstractButton* button : box->buttons()) buttons.append(button->text());
      box->findChild<QPushButton*>(QStringLiteral("btnDiscard"))->click();
    });
    QVERIFY(!editor.OfferRecovery());
    korvel::SwitchLanguage(korvel::kLocaleEnglish);
    QVERIFY2(text.contains(QStringLiteral("lab4.kvl")), qPrintable(text));
    QVERIFY2(text.contains(QTime::currentTime().toString(QStringLiteral("HH:"))), qPrintable(text));
    QCOMPARE(QSet<QString>(buttons.begin(), buttons.end()), QSet<QString>({discard, recover}));
    QVERIFY(Copies().isEmpty());
  }

  // Run as its own process by lostToAKilledProgram: keeps unsaved text, says
  // so, and waits to be killed.
  void keepTextUntilKilled() {
    const QString childFolder = qEnvironmentVariable(kChildFolder);
    if (childFolder.isEmpty()) QSKIP("only as the killed program of lostToAKilledProgram");
    korvel::SetRecoveryFolder(childFolder);
    auto editor = EditorWithKeptText({}, QStringLiteral("\tINC A"));
    QVERIFY(editor);
    std::printf("kept\n");
    std::fflush(stdout);
    QTest::qWait(60'000);
  }

  // A program killed outright leaves its lock behind: the next start still
  // sees that its editor is gone, while a running one's copy is never offered.
  void lostToAKilledProgram() {
    QVERIFY(QDir().mkpath(recoveryFolder));  // the child's own folder goes beside it
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildFolder), recoveryFolder);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("keepTextUntilKilled")});
    QVERIFY(child.waitForStarted());
    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT((output += child.readAllStandardOutput()).contains("kept"), 20'000);

    QVERIFY(!NewEditor()->OfferRecovery());  // still running
    QVERIFY(offers.isEmpty());

    child.kill();
    QVERIFY(child.waitForFinished());
    answers = {Answer::Recover};
    auto editor = NewEditor();
    QVERIFY(editor->OfferRecovery());
    QCOMPARE(editor->Lines(), QStringList{QStringLiteral("\tINC A")});
    QCOMPARE(Copies().size(), 1);
  }
};

QTEST_MAIN(EditorRecoveryTest)
#include "tst_editor_recovery.moc"
