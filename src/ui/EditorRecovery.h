// The editor's recovery copy. A few seconds after the last change, text that
// is not saved is copied into the user's data folder (never beside the
// student's file), so a crash or a killed program loses at most those
// seconds. The copy goes when the text is saved or thrown away and at a clean
// exit; a copy left by an editor that ended otherwise is offered back at the
// next start. Each running editor holds a lock beside its copy, so a second
// Korvel never offers the copy of one that is still running.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

#include "assembler/SourceText.h"

class QLockFile;

namespace korvel {

class EditorWindow;

// The folder of the recovery copies; empty keeps none (tests and tools never
// write into the user's folders by accident).
void SetRecoveryFolder(const QString& folder);
QString RecoveryFolder();
// The folder the program uses: $KORVEL_RECOVERY when set, otherwise
// "recovery" in the user's data folder (~/.local/share/Korvel/recovery).
QString DefaultRecoveryFolder();

class EditorRecovery : public QObject {
  Q_OBJECT

 public:
  // A copy left behind by an editor that did not end cleanly.
  struct LeftCopy {
    QString path;      // of the copy
    QString fileName;  // the student's file; empty for a text never saved
    QDateTime kept;    // when the copy was written
    QString text;
    SourceEncoding encoding = SourceEncoding::Windows1254;
    std::shared_ptr<QLockFile> lock;  // held while the copy is offered
  };

  explicit EditorRecovery(EditorWindow* editor);
  ~EditorRecovery() override;

  // How long after the last change the copy is written (tests shorten it).
  void SetDelay(int milliseconds) { delay_.setInterval(milliseconds); }
  // This editor's copy; empty without a folder.
  QString CopyPath() const;

  // The editor's modified flag changed (the editor tells, as not every
  // change of it is signalled).
  void FollowModified(bool modified);
  // Writes the copy now when the text holds unsaved changes, removes it otherwise.
  void KeepNow();
  // The clean end of the program: no copy is left.
  void End();

  // The copies whose editors are gone, newest first, each locked.
  std::vector<LeftCopy> LeftBehind() const;
  // Takes a copy off the disk (after it was recovered or discarded).
  static void Remove(LeftCopy& copy);

 private:
  void RemoveOwn();
  bool Write(const QString& path);

  EditorWindow* editor_;
  QTimer delay_;
  QString id_;
  std::unique_ptr<QLockFile> lock_;
  bool failureReported_ = false;
};

}  // namespace korvel
