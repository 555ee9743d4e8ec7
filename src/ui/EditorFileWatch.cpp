#include "ui/EditorFileWatch.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "ui/BoundedFile.h"
#include "ui/EditorWindow.h"
#include "ui/SourceEdit.h"

namespace korvel {

namespace {

constexpr int kSettleMilliseconds = 250;

QByteArray Fingerprint(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

}  // namespace

EditorFileWatch::EditorFileWatch(EditorWindow* editor) : QObject(editor), editor_(editor) {
  setObjectName(QStringLiteral("fileWatch"));
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMilliseconds);
  connect(&settle_, &QTimer::timeout, this, &EditorFileWatch::CheckNow);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { settle_.start(); });
  // A file replaced by renaming leaves only its folder to tell of it.
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
  editor_->installEventFilter(this);
}

void EditorFileWatch::Remember(const QString& path, const QByteArray& bytes) {
  path_ = path;
  fingerprint_ = Fingerprint(bytes);
  removedTold_ = false;
  Watch();
}

void EditorFileWatch::Watch() {
  if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
  if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
  if (path_.isEmpty()) return;
  // Watching stops when a program saves by writing a new file and renaming
  // it over the old one, so the file is added again after every check.
  if (QFileInfo::exists(path_)) watcher_.addPath(path_);
  const QString folder = QFileInfo(path_).absolutePath();
  if (QFileInfo(folder).isDir()) watcher_.addPath(folder);
}

bool EditorFileWatch::eventFilter(QObject* watched, QEvent* event) {
  // A change seen while the editor was hidden (the simulator open) is told
  // when it shows again.
  if (watched == editor_ && event->type() == QEvent::Show && pending_)
    QTimer::singleShot(0, this, &EditorFileWatch::CheckNow);
  return false;
}

void EditorFileWatch::CheckNow() {
  // Only the editor's current file; after New or opening another file an
  // old notification means nothing.
  if (path_.isEmpty() || editor_->FileName() != path_) return;
  if (asking_ || !editor_->isVisible() || QApplication::activeModalWidget()) {
    pending_ = true;
    // Another dialog is open: try again once it may have closed.
    if (!asking_ && editor_->isVisible()) settle_.start();
    return;
  }
  pending_ = false;
  Watch();

  // Something that is no longer a regular file of a source's size (a pipe
  // put in its place, say) counts as gone: reading it could wait for good.
  const BoundedFile file = ReadBoundedFile(path_);
  if (!file.ok) {
    if (removedTold_) return;
    removedTold_ = true;
    asking_ = true;
    Ask(Situation::Removed);
    asking_ = false;
    // The text now exists only in the editor: closing must ask to save it.
    editor_->MarkUnsaved();
    return;
  }
  const QByteArray& bytes = file.bytes;
  removedTold_ = false;
  if (Fingerprint(bytes) == fingerprint_) return;  // our own save, or a touch without change

  asking_ = true;
  const Answer answer = Ask(editor_->IsModified() ? Situation::ChangedWithEdits : Situation::Changed);
  asking_ = false;
  switch (answer) {
    case Answer::Reload:
      // Reloading remembers the new contents.
      if (!editor_->Reload(path_)) KeepEditorText(bytes);
      break;
    case Answer::SaveAs:
      // The editor's text goes to a new file; the changed file stays as it is.
      if (editor_->SaveAs() != EditorWindow::SaveOutcome::Saved) KeepEditorText(bytes);
      break;
    case Answer::Keep:
      KeepEditorText(bytes);
      break;
  }
  if (pending_) QTimer::singleShot(0, this, &EditorFileWatch::CheckNow);
}

void EditorFileWatch::KeepEditorText(const QByteArray& diskBytes) {
  // Not asked again for this version of the file; the editor's text differs
  // from the file, so closing asks to save it.
  fingerprint_ = Fingerprint(diskBytes);
  editor_->MarkUnsaved();
}

EditorFileWatch::Answer EditorFileWatch::Ask(Situation situation) {
  return askWhatToDo ? askWhatToDo(situation) : AskWithBox(situation);
}

EditorFileWatch::Answer EditorFileWatch::AskWithBox(Situation situation) {
  const QString name = QDir::toNativeSeparators(path_);
  QMessageBox box(editor_);
  box.setObjectName(QStringLiteral("dlgFileChanged"));
  box.setWindowTitle(QGuiApplication::applicationDisplayName());
  box.setIcon(QMessageBox::Warning);
  auto addButton = [&box](const QString& text, QMessageBox::ButtonRole role, const char* objectName) {
    QPushButton* button = box.addButton(text, role);
    button->setObjectName(QLatin1String(objectName));
    return button;
  };

  if (situation == Situation::Removed) {
    box.setText(tr("The file \"%1\" was deleted or moved by another program.").arg(name));
    box.setInformativeText(tr("The editor keeps its text. Save it to write the file again."));
    box.setDefaultButton(addButton(tr("OK"), QMessageBox::AcceptRole, "btnKeep"));
    box.exec();
    return Answer::Keep;
  }

  QPushButton* reload = nullptr;
  QPushButton* keep = nullptr;
  QPushButton* saveAs = nullptr;
  if (situation == Situation::Changed) {
    box.setText(tr("The file \"%1\" was changed by another program.").arg(name));
    box.setInformativeText(
        tr("Reload it? If you keep the editor's text instead, saving it replaces the file's new version."));
    reload = addButton(tr("Reload"), QMessageBox::AcceptRole, "btnReload");
    keep = addButton(tr("Keep the editor's text"), QMessageBox::RejectRole, "btnKeep");
    box.setDefaultButton(reload);
  } else {
    box.setText(tr("The file \"%1\" was changed by another program, and the editor holds changes that are not saved.")
                    .arg(name));
    box.setInformativeText(
        tr("Reload discards your changes. Keep leaves your text in the editor; saving it replaces the file's new "
           "version. Save as writes your text to another file and leaves the changed file as it is."));
    reload = addButton(tr("Reload and discard my changes"), QMessageBox::DestructiveRole, "btnReload");
    saveAs = addButton(tr("Save my text as..."), QMessageBox::ActionRole, "btnSaveAs");
    keep = addButton(tr("Keep my text"), QMessageBox::RejectRole, "btnKeep");
    box.setDefaultButton(keep);
  }
  box.setEscapeButton(keep);
  box.exec();
  if (box.clickedButton() == reload) return Answer::Reload;
  if (saveAs && box.clickedButton() == saveAs) return Answer::SaveAs;
  return Answer::Keep;
}

}  // namespace korvel
