// Watches the editor's file on disk. When another program changes it (a
// second editor, a teacher's update), the editor says so and offers to
// reload; with unsaved changes it asks first, and neither the editor's text
// nor the file's new version is ever dropped without the user choosing so.
#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

namespace korvel {

class EditorWindow;

class EditorFileWatch : public QObject {
  Q_OBJECT

 public:
  // What the user is told.
  enum class Situation {
    Changed,           // the file changed, the editor's text is as loaded or saved
    ChangedWithEdits,  // the file changed and the editor holds unsaved changes
    Removed,           // the file was deleted or moved away
  };
  // The user's answer; Removed is only told, and its answer is ignored.
  enum class Answer { Reload, Keep, SaveAs };

  explicit EditorFileWatch(EditorWindow* editor);

  // The editor and the file at path agree on these bytes now (after loading
  // or saving); from now on that file is watched.
  void Remember(const QString& path, const QByteArray& bytes);

  // Compares the file with what the editor last loaded or saved and asks
  // the user when they differ. Runs by itself shortly after the file
  // changes; public for tests.
  void CheckNow();

  // The question, replaceable so that tests can answer it. Empty shows the
  // message box (object name "dlgFileChanged", buttons "btnReload",
  // "btnKeep", "btnSaveAs").
  std::function<Answer(Situation)> askWhatToDo;

  QString WatchedPath() const { return path_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Answer Ask(Situation situation);
  Answer AskWithBox(Situation situation);
  void KeepEditorText(const QByteArray& diskBytes);
  void Watch();

  EditorWindow* editor_;
  QFileSystemWatcher watcher_;
  QTimer settle_;  // lets a writing program finish before the file is read
  QString path_;
  QByteArray fingerprint_;
  bool removedTold_ = false;
  bool asking_ = false;
  bool pending_ = false;
};

}  // namespace korvel
