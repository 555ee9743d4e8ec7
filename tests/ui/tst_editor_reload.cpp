// The editor's file changed on disk by another program: the offer to reload,
// the question when the text has unsaved changes, and that neither version
// is lost without the user choosing so.
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include "EditorParts.h"
#include "ui/EditorWindow.h"
#include "ui/ErrorBox.h"

using korvel::EditorFileWatch;
using Answer = EditorFileWatch::Answer;
using Situation = EditorFileWatch::Situation;
Q_DECLARE_METATYPE(Answer)

namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// As another editor would save: in place, or a new file renamed over the old.
bool WriteAsAnotherProgram(const QString& path, const QByteArray& bytes, bool renamedOver) {
  if (renamedOver) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
  }
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Waits long enough for a notification of the file watcher to have arrived.
void LetTheWatcherSettle() { QTest::qWait(700); }

}  // namespace

class EditorReloadTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<korvel::EditorWindow> editor;
  std::unique_ptr<QTemporaryDir> folder;
  QList<Situation> asked;
  Answer answer = Answer::Keep;
  QString saveAsAnswer;
  QString path;

  QString PathOf(const QString& name) const { return folder->filePath(name); }

 private slots:
  void init() {
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    korvel::SetErrorBoxHook([](const QString& message) { QFAIL(qPrintable(message)); });
    editor = std::make_unique<korvel::EditorWindow>();
    asked.clear();
    answer = Answer::Keep;
    edittest::FileWatch(*editor)->askWhatToDo = [this](Situation situation) {
      asked.append(situation);
      return answer;
    };
    editor->SetDialogs({.askSaveFileName = [this](const QString&) { return saveAsAnswer; }});
    path = PathOf(QStringLiteral("prog.kvl"));
    QVERIFY(WriteAsAnotherProgram(path, "START\tNOP\r\n", false));
    editor->show();
    QVERIFY(editor->OpenFile(path));
  }

  void cleanup() {
    editor.reset();
    folder.reset();
    korvel::SetErrorBoxHook({});
  }

  void unchangedTextFollowsTheFile_data() {
    QTest::addColumn<bool>("renamedOver");
    QTest::addColumn<Answer>("choice");
    QTest::newRow("written in place, reload") << false << Answer::Reload;
    QTest::newRow("renamed over, reload") << true << Answer::Reload;
    QTest::newRow("written in place, keep") << false << Answer::Keep;
  }

  void unchangedTextFollowsTheFile() {
    QFETCH(bool, renamedOver);
    QFETCH(Answer, choice);
    answer = choice;
    edittest::Errors(*editor)->ShowErrors({korvel::ParserError("old error", 0)});
    QVERIFY(WriteAsAnotherProgram(path, "START\tNOP\r\n\tINT\r\n", renamedOver));
    QTRY_COMPARE(asked, QList<Situation>{Situation::Changed});
    if (choice == Answer::Reload) {
      QCOMPARE(editor->Lines(), QStringList({QStringLiteral("START\tNOP"), QStringLiteral("\tINT")}));
      QVERIFY(!editor->IsModified());
      QVERIFY(!edittest::Errors(*editor)->IsShown());  // its lines belonged to the old text
    } else {
      QCOMPARE(editor->Lines(), QStringList{QStringLiteral("START\tNOP")});
      QVERIFY(editor->IsModified());  // differs from the file now: closing asks
    }
    QCOMPARE(editor->FileName(), path);

    // Still watched after the reload or the refusal (also when renamed over).
    QVERIFY(WriteAsAnotherProgram(path, "START\tNOP\r\n\tINT\r\n\tINT\r\n", renamedOver));
    QTRY_COMPARE(asked.size(), 2);
  }

  void unsavedChangesAreAskedAboutFirst_data() {
    QTest::addColumn<Answer>("choice");
    QTest::newRow("reload") << Answer::Reload;
    QTest::newRow("keep") << Answer::Keep;
    QTest::newRow("save as") << Answer::SaveAs;
  }

  void unsavedChangesAreAskedAboutFirst() {
    QFETCH(Answer, choice);
    answer = choice;
    saveAsAnswer = PathOf(QStringLiteral("mine.kvl"));
    edittest::Source(*editor)->moveCursor(QTextCursor::End);
    edittest::Source(*editor)->insertPlainText(QStringLiteral("\n\tMY LINE"));
    const QByteArray theirs = "START\tNOP\r\n\tTHEIR LINE\r\n";
    QVERIFY(WriteAsAnotherProgram(path, theirs, true));
    QTRY_COMPARE(asked, QList<Situation>{Situation::ChangedWithEdits});

    const QStringList mine{QStringLiteral("START\tNOP"), QStringLiteral("\tMY LINE")};
    QCOMPARE(ReadAll(path), theirs);  // the other program's version is never overwritten here
    switch (choice) {
      case Answer::Reload:
        QCOMPARE(editor->Lines(), QStringList({QStringLiteral("START\tNOP"), QStringLiteral("\tTHEIR LINE")}));
        QVERIFY(!editor->IsModified());
        break;
      case Answer::Keep:
        QCOMPARE(editor->Lines(), mine);
        QVERIFY(editor->IsModified());
        break;
      case Answer::SaveAs:
        QCOMPARE(ReadAll(saveAsAnswer), QByteArray("START\tNOP\r\n\tMY LINE\r\n"));
        QCOMPARE(editor->FileName(), saveAsAnswer);
        QVERIFY(!editor->IsModified());
        break;
    }
    // The same version of the file is not asked about twice.
    edittest::FileWatch(*editor)->CheckNow();
    QCOMPARE(asked.size(), 1);
  }

  void cancelledSaveAsKeepsTheText() {
    answer = Answer::SaveAs;
    saveAsAnswer.clear();  // the user cancels the dialog
    edittest::Source(*editor)->insertPlainText(QStringLiteral("; mine\n"));
    QVERIFY(WriteAsAnotherProgram(path, "; theirs\r\n", false));
    QTRY_COMPARE(asked.size(), 1);
    QCOMPARE(editor->Lines(), QStringList({QStringLiteral("; mine"), QStringLiteral("START\tNOP")}));
    QVERIFY(editor->IsModified());
    QCOMPARE(editor->FileName(), path);
  }

  void ownSavesAreNotChanges() {
    edittest::Source(*editor)->insertPlainText(QStringLiteral("; note\n"));
    QCOMPARE(editor->Save(), korvel::EditorWindow::SaveOutcome::Saved);
    LetTheWatcherSettle();
    // Touching the file without changing it is no change either.
    QVERIFY(WriteAsAnotherProgram(path, ReadAll(path), false));
    LetTheWatcherSettle();
    QVERIFY(asked.isEmpty());
  }

  void removedFileIsToldOnceAndTheTextKept() {
    QVERIFY(QFile::remove(path));
    QTRY_COMPARE(asked, QList<Situation>{Situation::Removed});
    QCOMPARE(editor->Lines(), QStringList{QStringLiteral("START\tNOP")});
    QVERIFY(editor->IsModified());  // only the editor holds the text now
    edittest::FileWatch(*editor)->CheckNow();
    QCOMPARE(asked.size(), 1);
  }

  void otherFilesAndEarlierFilesAreIgnored() {
    QVERIFY(WriteAsAnotherProgram(PathOf(QStringLiteral("other.kvl")), "; other\r\n", false));
    uitest::Action(*editor, "newAction")->trigger();  // no file any more
    QVERIFY(WriteAsAnotherProgram(path, "; changed\r\n", false));
    LetTheWatcherSettle();
    QVERIFY(asked.isEmpty());
  }

  void hiddenEditorAsksWhenShownAgain() {
    editor->hide();  // as while the simulator window is open
    QVERIFY(WriteAsAnotherProgram(path, "; changed\r\n", false));
    LetTheWatcherSettle();
    QVERIFY(asked.isEmpty());
    editor->show();
    QTRY_COMPARE(asked, QList<Situation>{Situation::Changed});
  }

  // The real message box, closed from a timer as a user would.
  void messageBoxOffersTheChoices_data() {
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("clicked");
    QTest::newRow("unchanged text") << false << QStringList{"btnKeep", "btnReload"} << "btnReload";
    QTest::newRow("unsaved changes") << true << QStringList{"btnKeep", "btnReload", "btnSaveAs"} << "btnKeep";
  }

  void messageBoxOffersTheChoices() {
    QFETCH(bool, modified);
    QFETCH(QStringList, buttons);
    QFETCH(QString, clicked);
    edittest::FileWatch(*editor)->askWhatToDo = nullptr;
    if (modified) edittest::Source(*editor)->insertPlainText(QStringLiteral("; mine\n"));
    QStringList seenButtons;
    QString seenText;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || box->objectName() != QLatin1String("dlgFileChanged")) return;
      poll.stop();
      seenText = box->text();
      for (QAbstractButton* button : box->buttons()) seenButtons.append(button->objectName());
      box->findChild<QPushButton*>(clicked)->click();
    });
    poll.start(20);
    QVERIFY(WriteAsAnotherProgram(path, "; theirs\r\n", false));
    QTRY_VERIFY(!seenText.isEmpty());
    seenButtons.sort();
    QCOMPARE(seenButtons, buttons);
    QVERIFY2(seenText.contains(QStringLiteral("prog.kvl")), qPrintable(seenText));
    QCOMPARE(seenText.contains(QStringLiteral("not saved")), modified);
    if (clicked == QLatin1String("btnReload"))
      QCOMPARE(editor->Lines(), QStringList{QStringLiteral("; theirs")});
    else
      QVERIFY(editor->IsModified() && editor->Lines().constFirst() == QStringLiteral("; mine"));
  }
};

QTEST_MAIN(EditorReloadTest)
#include "tst_editor_reload.moc"
