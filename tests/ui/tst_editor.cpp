// The editor's file commands: New, Open, Save, Save as, closing, the save
// question, captions, encodings and failed writes.
#include <sys/stat.h>
#include <unistd.h>

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include "EditorParts.h"
#include "ui/EditorWindow.h"
#include "ui/ErrorBox.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

// Makes a folder read-only for the duration; as root (which ignores the mode
// bits) the process also takes an unprivileged identity for the time.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const QString& folder) : folder_(folder) {
    ::chmod(QFile::encodeName(folder).constData(), 0555);
    if (::geteuid() == 0) switched_ = ::seteuid(65534) == 0;
  }
  ~ReadOnlyFolder() {
    if (switched_) (void)::seteuid(0);
    ::chmod(QFile::encodeName(folder_).constData(), 0755);
  }
  bool Effective() const { return ::geteuid() != 0; }

 private:
  QString folder_;
  bool switched_ = false;
};

}  // namespace

class EditorFileTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<korvel::EditorWindow> editor;
  std::unique_ptr<QTemporaryDir> folder;
  QStringList errorMessages;
  int questions = 0;
  QMessageBox::StandardButton answer = QMessageBox::Cancel;
  int openDialogs = 0;
  QString openAnswer;
  int saveDialogs = 0;
  QString saveAnswer;
  QString savePreset;
  korvel::EditorWindow::Dialogs dialogs;  // the answers init gives

  QString PathOf(const QString& name) const { return folder->filePath(name); }

  // Inserted at the caret as typing would (keyClicks cannot send non-ASCII).
  void Type(const QString& text) { edittest::Source(*editor)->insertPlainText(text); }

 private slots:
  void init() {
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    ::chmod(QFile::encodeName(folder->path()).constData(), 0755);
    editor = std::make_unique<korvel::EditorWindow>();
    errorMessages.clear();
    korvel::SetErrorBoxHook([this](const QString& message) { errorMessages.append(message); });
    questions = openDialogs = saveDialogs = 0;
    dialogs = {.askSaveQuestion =
                   [this] {
                     ++questions;
                     return answer;
                   },
               .askOpenFileName =
                   [this] {
                     ++openDialogs;
                     return openAnswer;
                   },
               .askSaveFileName =
                   [this](const QString& preset) {
                     ++saveDialogs;
                     savePreset = preset;
                     return saveAnswer;
                   }};
    editor->SetDialogs(dialogs);
    editor->show();
  }

  void cleanup() {
    korvel::SetErrorBoxHook({});
    editor.reset();
    folder.reset();
  }

  void captionsFollowTheCommands() {
    QCOMPARE(edittest::ShownTitle(*editor), QStringLiteral("Korvel Editor"));

    saveAnswer = PathOf(QStringLiteral("first.kvl"));
    Type(QStringLiteral("\tNOP"));
    uitest::Action(*editor, "saveAsAction")->trigger();
    // One caption in English throughout.
    QCOMPARE(edittest::ShownTitle(*editor), QStringLiteral("Korvel Editor - first.kvl"));
    QCOMPARE(editor->FileName(), saveAnswer);

    Type(QStringLiteral("\n\tNOP"));
    QCOMPARE(edittest::ShownTitle(*editor), QStringLiteral("Korvel Editor - first.kvl*"));
    uitest::Action(*editor, "saveAction")->trigger();  // to the known file: silent, caption kept
    QCOMPARE(saveDialogs, 1);
    QCOMPARE(edittest::ShownTitle(*editor), QStringLiteral("Korvel Editor - first.kvl"));

    uitest::Action(*editor, "newAction")->trigger();
    QCOMPARE(edittest::ShownTitle(*editor), QStringLiteral("Korvel Editor"));
    QVERIFY(editor->FileName().isEmpty());

    openAnswer = PathOf(QStringLiteral("first.kvl"));
    uitest::Action(*editor, "openAction")->trigger();
    QCOMPARE(edittest::ShownTitle(*editor), QStringLiteral("Korvel Editor - first.kvl"));
    QCOMPARE(editor->Lines(), QStringList({QStringLiteral("\tNOP"), QStringLiteral("\tNOP")}));
    QVERIFY(!editor->IsModified());
  }

  // The "*" of unsaved changes comes with every change and goes with every
  // way the text and the file agree again.
  void captionMarksUnsavedChanges() {
    const QString path = PathOf(QStringLiteral("w5.kvl"));
    WriteAll(path, "\tNOP\r\n");
    QVERIFY(editor->OpenFile(path));
    QCOMPARE(edittest::ShownTitle(*editor), QStringLiteral("Korvel Editor - w5.kvl"));
    Type(QStringLiteral("x"));
    QCOMPARE(edittest::ShownTitle(*editor), QStringLiteral("Korvel Editor - w5.kvl*"));
    uitest::Action(*editor, "undoAction")->trigger();  // back to the text as loaded
    QCOMPARE(edittest::ShownTitle(*editor), QStringLiteral("Korvel Editor - w5.kvl"));

    Type(QStringLiteral("y"));
    answer = QMessageBox::No;
    uitest::Action(*editor, "newAction")->trigger();
    QCOMPARE(edittest::ShownTitle(*editor), QStringLiteral("Korvel Editor"));
    Type(QStringLiteral("z"));
    QCOMPARE(edittest::ShownTitle(*editor), QStringLiteral("Korvel Editor*"));
    saveAnswer = PathOf(QStringLiteral("[*]odd.kvl"));  // a name holding the marker shows as it is
    uitest::Action(*editor, "saveAction")->trigger();
    QCOMPARE(edittest::ShownTitle(*editor), QStringLiteral("Korvel Editor - [*]odd.kvl"));
    QVERIFY(editor->windowTitle().endsWith(QStringLiteral("[*]")));
  }

  void saveWithoutFileNameAsksLikeSaveAs() {
    Type(QStringLiteral("\tNOP"));
    saveAnswer.clear();  // the user cancels the dialog
    uitest::Action(*editor, "saveAction")->trigger();
    QCOMPARE(saveDialogs, 1);
    QVERIFY(savePreset.isEmpty());
    QVERIFY(editor->IsModified());
    QVERIFY(editor->FileName().isEmpty());
    QCOMPARE(edittest::ShownTitle(*editor), QStringLiteral("Korvel Editor*"));

    saveAnswer = PathOf(QStringLiteral("named.kvl"));
    uitest::Action(*editor, "saveAction")->trigger();
    QCOMPARE(saveDialogs, 2);
    QCOMPARE(ReadAll(saveAnswer), QByteArray("\tNOP\r\n"));
    QVERIFY(!editor->IsModified());

    // Save as offers the current file as its starting point.
    saveAnswer.clear();
    uitest::Action(*editor, "saveAsAction")->trigger();
    QCOMPARE(savePreset, PathOf(QStringLiteral("named.kvl")));
  }

  // Each row: a command on a modified text (or not), the answer to the
  // question, and what must follow.
  void saveQuestion_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("hasFile");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveDialogCancelled");
    QTest::addColumn<int>("expectedQuestions");
    QTest::addColumn<bool>("textKept");
    QTest::addColumn<bool>("fileWritten");
    QTest::addColumn<bool>("stillVisible");

    const int yes = QMessageBox::Yes, no = QMessageBox::No, cancel = QMessageBox::Cancel;
    QTest::newRow("new, unmodified: no question")
        << "new" << false << true << cancel << false << 0 << false << false << true;
    QTest::newRow("new, No") << "new" << true << true << no << false << 1 << false << false << true;
    QTest::newRow("new, Cancel") << "new" << true << true << cancel << false << 1 << true << false << true;
    QTest::newRow("new, Yes with a file")
        << "new" << true << true << yes << false << 1 << false << true << true;
    // A cancelled save dialog cancels the command that asked: no text is lost.
    QTest::newRow("new, Yes, save dialog cancelled: stops")
        << "new" << true << false << yes << true << 1 << true << false << true;
    QTest::newRow("open, Yes, save dialog cancelled: stops")
        << "open" << true << false << yes << true << 1 << true << false << true;
    QTest::newRow("exit, Yes, save dialog cancelled: stays")
        << "exit" << true << false << yes << true << 1 << true << false << true;
    QTest::newRow("open, Cancel: no open dialog")
        << "open" << true << true << cancel << false << 1 << true << false << true;
    QTest::newRow("exit, No: hides") << "exit" << true << true << no << false << 1 << true << false << false;
    QTest::newRow("exit, Yes: saves and hides")
        << "exit" << true << true << yes << false << 1 << true << true << false;
    QTest::newRow("exit, Cancel: stays")
        << "exit" << true << true << cancel << false << 1 << true << false << true;
    QTest::newRow("exit, unmodified")
        << "exit" << false << true << cancel << false << 0 << true << false << false;
  }

  void saveQuestion() {
    QFETCH(QString, command);
    QFETCH(bool, modified);
    QFETCH(bool, hasFile);
    QFETCH(int, answer);
    QFETCH(bool, saveDialogCancelled);
    QFETCH(int, expectedQuestions);
    QFETCH(bool, textKept);
    QFETCH(bool, fileWritten);
    QFETCH(bool, stillVisible);

    const QString path = PathOf(QStringLiteral("source.kvl"));
    WriteAll(path, "old\r\n");
    if (hasFile) QVERIFY(editor->OpenFile(path));
    Type(QStringLiteral("x"));
    if (!modified) edittest::Source(*editor)->document()->setModified(false);
    const QStringList before = editor->Lines();

    this->answer = static_cast<QMessageBox::StandardButton>(answer);
    saveAnswer = saveDialogCancelled ? QString() : path;
    openAnswer.clear();
    if (command == QLatin1String("new")) uitest::Action(*editor, "newAction")->trigger();
    if (command == QLatin1String("open")) uitest::Action(*editor, "openAction")->trigger();
    if (command == QLatin1String("exit")) uitest::Action(*editor, "exitAction")->trigger();

    QCOMPARE(questions, expectedQuestions);
    QCOMPARE(editor->Lines() == before, textKept);
    QCOMPARE(ReadAll(path) == QByteArray("xold\r\n"), fileWritten);
    QCOMPARE(editor->isVisible(), stillVisible);
    if (command == QLatin1String("open")) QCOMPARE(openDialogs, 0);
  }

  void newTwiceAsksOnce() {
    Type(QStringLiteral("x"));
    answer = QMessageBox::No;
    uitest::Action(*editor, "newAction")->trigger();
    uitest::Action(*editor, "newAction")->trigger();
    QCOMPARE(questions, 1);
    QVERIFY(!editor->IsModified());
    QCOMPARE(editor->Lines(), QStringList({QString()}));
  }

  // Turkish letters survive a round trip in both encodings, byte for byte.
  void roundTrip_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    const QStringList turkish = {QStringLiteral("BAŞLA\tYÜK\tA,$12\tçığöşü İ"), QString(),
                                 QStringLiteral("\tDÖN")};
    QTest::newRow("Windows-1254")
        << QByteArray("BA\xDELA\tY\xDCK\tA,$12\t\xE7\xFD\xF0\xF6\xFE\xFC \xDD\r\n\r\n\tD\xD6N\r\n")
        << turkish;
    QTest::newRow("UTF-8") << turkish.join(QStringLiteral("\r\n")).append(QStringLiteral("\r\n")).toUtf8()
                           << turkish;
    QTest::newRow("UTF-8 with mark")
        << QByteArray("\xEF\xBB\xBF") +
               turkish.join(QStringLiteral("\r\n")).append(QStringLiteral("\r\n")).toUtf8()
        << turkish;
    QTest::newRow("trailing empty line kept")
        << QByteArray("\tNOP\r\n\r\n") << QStringList({QStringLiteral("\tNOP"), QString()});
  }

  void roundTrip() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    const QString path = PathOf(QStringLiteral("round.kvl"));
    WriteAll(path, bytes);
    QVERIFY(editor->OpenFile(path));
    QCOMPARE(editor->Lines(), lines);

    Type(QStringLiteral("x"));  // modified, then back to the same text
    QTest::keyClick(edittest::Source(*editor), Qt::Key_Backspace);
    uitest::Action(*editor, "saveAction")->trigger();
    QVERIFY(errorMessages.isEmpty());
    QCOMPARE(ReadAll(path), bytes);
    QVERIFY(editor->OpenFile(path));
    QCOMPARE(editor->Lines(), lines);
  }

  void lineBreaksOfAnyKindAreRead() {
    const QString path = PathOf(QStringLiteral("breaks.kvl"));
    WriteAll(path, "A\nB\rC\r\nD");
    QVERIFY(editor->OpenFile(path));
    QCOMPARE(editor->Lines(), QStringList({"A", "B", "C", "D"}));
    edittest::Source(*editor)->document()->setModified(true);
    uitest::Action(*editor, "saveAction")->trigger();
    QCOMPARE(ReadAll(path), QByteArray("A\r\nB\r\nC\r\nD\r\n"));
  }

  void charactersTheCodePageLacksNeedConsent() {
    const QString path = PathOf(QStringLiteral("lossy.kvl"));
    WriteAll(path, "old\r\n");
    QVERIFY(editor->OpenFile(path));  // Windows-1254
    edittest::Source(*editor)->selectAll();
    Type(QStringLiteral("\tNOP\t→ arrow"));

    int asked = 0;
    dialogs.confirmLossySave = [&](const QString& file) {
      ++asked;
      return file != path;  // refuse for this file
    };
    editor->SetDialogs(dialogs);
    uitest::Action(*editor, "saveAction")->trigger();
    QCOMPARE(asked, 1);
    QCOMPARE(ReadAll(path), QByteArray("old\r\n"));
    QVERIFY(editor->IsModified());

    // A refused save stops the command that asked for it: nothing is lost.
    answer = QMessageBox::Yes;
    uitest::Action(*editor, "newAction")->trigger();
    QCOMPARE(editor->Lines(), QStringList({QStringLiteral("\tNOP\t→ arrow")}));

    dialogs.confirmLossySave = [&](const QString&) { return true; };
    editor->SetDialogs(dialogs);
    uitest::Action(*editor, "saveAction")->trigger();
    QCOMPARE(ReadAll(path), QByteArray("\tNOP\t? arrow\r\n"));
    QVERIFY(!editor->IsModified());
  }

  void failedWriteChangesNothing() {
    QDir(folder->path()).mkdir(QStringLiteral("locked"));
    const QString lockedFolder = PathOf(QStringLiteral("locked"));
    const QString path = lockedFolder + QStringLiteral("/kept.kvl");
    WriteAll(path, "\tNOP\r\n");
    QVERIFY(editor->OpenFile(path));
    Type(QStringLiteral("x"));
    const QString caption = edittest::ShownTitle(*editor);
    {
      ReadOnlyFolder readOnly(lockedFolder);
      if (!readOnly.Effective()) QSKIP("cannot give up the privilege to write anywhere");
      uitest::Action(*editor, "saveAction")->trigger();
      answer = QMessageBox::Yes;  // the question's Save fails too: New must not clear the text
      uitest::Action(*editor, "newAction")->trigger();
    }
    QCOMPARE(errorMessages.size(), 2);
    QVERIFY2(errorMessages[0].contains(QStringLiteral("kept.kvl")), qPrintable(errorMessages[0]));
    QVERIFY(errorMessages[0].startsWith(QStringLiteral("Cannot save file")));
    QCOMPARE(ReadAll(path), QByteArray("\tNOP\r\n"));
    QVERIFY(editor->IsModified());
    QCOMPARE(editor->FileName(), path);
    QCOMPARE(edittest::ShownTitle(*editor), caption);
    QCOMPARE(editor->Lines(), QStringList({QStringLiteral("x\tNOP")}));
    QCOMPARE(QDir(lockedFolder).entryList(QDir::Files), QStringList({QStringLiteral("kept.kvl")}));
  }

  void unreadableFileChangesNothing() {
    Type(QStringLiteral("typed"));
    openAnswer = PathOf(QStringLiteral("missing.kvl"));
    answer = QMessageBox::No;
    uitest::Action(*editor, "openAction")->trigger();
    QCOMPARE(errorMessages.size(), 1);
    QVERIFY(errorMessages[0].contains(QStringLiteral("missing.kvl")));
    QCOMPARE(editor->Lines(), QStringList({QStringLiteral("typed")}));
    QVERIFY(editor->IsModified());
    QCOMPARE(edittest::ShownTitle(*editor), QStringLiteral("Korvel Editor*"));

    openAnswer = folder->path();  // a folder is no source file
    uitest::Action(*editor, "openAction")->trigger();
    QCOMPARE(errorMessages.size(), 2);
    QCOMPARE(editor->Lines(), QStringList({QStringLiteral("typed")}));
  }

  void fileCommandsFollowTheWindow() {
    const QList<QAction*> switched = uitest::Actions(
        *editor, {"newAction", "openAction", "saveAction", "saveAsAction", "printAction", "errorListAction"});
    const QList<QAction*> always = uitest::Actions(
        *editor, {"exitAction", "selectAllAction", "runAction", "aboutAction", "instructionSetAction"});
    editor->SetFileCommandsEnabled(false);
    for (QAction* action : switched) QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
    for (QAction* action : always) QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
    editor->hide();
    editor->show();  // showing the window enables them again
    for (QAction* action : switched) QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
  }

  // Cut, Copy, Paste and Undo are enabled exactly when they can act, in the
  // menu and on the tool bar alike; Cut and Undo stay off while the editor
  // is hidden behind the simulator.
  void editCommandsFollowWhatTheyCanDo() {
    struct State {
      bool cut, copy, paste, undo;
    };
    auto check = [this](State expected, const char* when) {
      const QList<QPair<QAction*, bool>> actions = {{uitest::Action(*editor, "cutAction"), expected.cut},
                                                    {uitest::Action(*editor, "copyAction"), expected.copy},
                                                    {uitest::Action(*editor, "pasteAction"), expected.paste},
                                                    {uitest::Action(*editor, "undoAction"), expected.undo}};
      for (const auto& [action, enabled] : actions) {
        QVERIFY2(action->isEnabled() == enabled, qPrintable(action->objectName() + QLatin1Char(' ') + when));
        QWidget* button = uitest::Part<QToolBar>(*editor, "toolBar")->widgetForAction(action);
        QVERIFY2(button && button->isEnabled() == enabled,
                 qPrintable(action->objectName() + QLatin1Char(' ') + when));
      }
    };
    QGuiApplication::clipboard()->clear();
    edittest::Source(*editor)->clear();
    edittest::Source(*editor)->document()->clearUndoRedoStacks();
    check({false, false, false, false}, "at first");
    Type(QStringLiteral("\tNOP"));
    check({false, false, false, true}, "after typing");
    edittest::Source(*editor)->selectAll();
    check({true, true, false, true}, "with a selection");
    uitest::Action(*editor, "copyAction")->trigger();
    check({true, true, true, true}, "with text on the clipboard");
    editor->SetFileCommandsEnabled(false);
    check({false, true, true, false}, "behind the simulator");
    editor->SetFileCommandsEnabled(true);
    uitest::Action(*editor, "cutAction")->trigger();
    check({false, false, true, true}, "after cutting");
    uitest::Action(*editor, "undoAction")->trigger();
    QCOMPARE(editor->Lines(), QStringList({QStringLiteral("\tNOP")}));
    QGuiApplication::clipboard()->clear();
    QVERIFY(!uitest::Action(*editor, "pasteAction")->isEnabled());
  }

  // The real file dialogs: English titles in English, and "All files" shows
  // files without a dot too.
  void fileDialogsTitlesAndFilters() {
    dialogs.askOpenFileName = nullptr;
    dialogs.askSaveFileName = nullptr;
    editor->SetDialogs(dialogs);
    struct Seen {
      QString title;
      QStringList filters;
    };
    auto closeNextDialog = [](Seen* seen) {
      QTimer::singleShot(0, [seen] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen->title = dialog->windowTitle();
        seen->filters = dialog->nameFilters();
        dialog->reject();
      });
    };
    Seen open;
    closeNextDialog(&open);
    uitest::Action(*editor, "openAction")->trigger();
    QCOMPARE(open.title, QStringLiteral("Open"));
    QCOMPARE(open.filters,
             QStringList({QStringLiteral("Example Kvl Files (*.kvl)"), QStringLiteral("All files (*)")}));
    Seen save;
    closeNextDialog(&save);
    uitest::Action(*editor, "saveAsAction")->trigger();
    QCOMPARE(save.title, QStringLiteral("Save As"));
    QCOMPARE(save.filters,
             QStringList({QStringLiteral("Example Kvl Files (*.kvl)"), QStringLiteral("All Files (*)")}));
    QVERIFY(editor->FileName().isEmpty());
  }

  void menusAndShortcuts() {
    struct Expected {
      const char* action;
      const char* text;
      QKeySequence shortcut;
    };
    const Expected expected[] = {
        {"newAction", "&New", QKeySequence(QStringLiteral("Ctrl+N"))},
        {"openAction", "&Open...", QKeySequence(QStringLiteral("Ctrl+O"))},
        {"saveAction", "&Save", QKeySequence(QStringLiteral("Ctrl+S"))},
        {"saveAsAction", "Save &as...", QKeySequence(QStringLiteral("Ctrl+Shift+S"))},
        {"printAction", "&Print...", QKeySequence(QStringLiteral("Ctrl+P"))},
        {"exitAction", "&Exit", QKeySequence(QStringLiteral("Ctrl+Q"))},
        {"undoAction", "&Undo", QKeySequence(QStringLiteral("Ctrl+Z"))},
        {"copyAction", "&Copy", QKeySequence(QStringLiteral("Ctrl+C"))},
        {"cutAction", "Cu&t", QKeySequence(QStringLiteral("Ctrl+X"))},
        {"pasteAction", "&Paste", QKeySequence(QStringLiteral("Ctrl+V"))},
        {"selectAllAction", "&Select all", QKeySequence(QStringLiteral("Ctrl+A"))},
        {"runAction", "&Run", QKeySequence(QStringLiteral("F9"))},
        {"errorListAction", "&Compilation errors", QKeySequence(QStringLiteral("Shift+F9"))},
        {"aboutAction", "&About...", QKeySequence()},
        {"instructionSetAction", "&Instruction Set", QKeySequence()},
    };
    for (const Expected& e : expected) {
      QCOMPARE(uitest::Action(*editor, e.action)->text(), QString::fromUtf8(e.text));
      QCOMPARE(uitest::Action(*editor, e.action)->shortcut(), e.shortcut);
    }
    QStringList buttons;
    for (QAction* action : uitest::Part<QToolBar>(*editor, "toolBar")->actions())
      buttons.append(action->isSeparator() ? QStringLiteral("|") : action->toolTip());
    QCOMPARE(buttons, QStringList({"New", "Open", "Save", "|", "Cut", "Copy", "Paste", "Undo", "|", "Run"}));
  }

  void tabInsertsATab() {
    edittest::Source(*editor)->setFocus();
    QTest::keyClick(edittest::Source(*editor), Qt::Key_Tab);
    QTest::keyClicks(edittest::Source(*editor), QStringLiteral("NOP"));
    QCOMPARE(editor->Lines(), QStringList({QStringLiteral("\tNOP")}));
  }
};

QTEST_MAIN(EditorFileTest)
#include "tst_editor.moc"
