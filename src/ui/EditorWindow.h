// The editor window: source text, files, printing, the Run command that
// assembles into the simulator window, and the error list below the text.
#pragma once

#include <QDateTime>
#include <QMainWindow>
#include <QMessageBox>
#include <functional>
#include <span>
#include <vector>

#include "assembler/SourceText.h"
#include "ui/ActionTable.h"

class QAction;
class QMenu;
class QSplitter;
class QToolBar;

namespace korvel {
class EditorFileWatch;
class EditorRecovery;
class ErrorList;
class SimulatorWindow;
class RecentFilesMenu;
class SourceEdit;
class SourceHighlighter;

class EditorWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The answer to the offer of a copy left by an editor that did not end cleanly.
  enum class RecoveryAnswer {
    Recover,  // into the editor, as unsaved text
    Discard,  // the copy is deleted
    Later,    // the box was closed: the copy is offered again at the next start
  };

  // What a save attempt came to.
  enum class SaveOutcome {
    Saved,
    DialogCancelled,  // the user cancelled the file dialog: nothing written
    Abandoned,        // the user declined to lose characters, or the write failed
  };

  // The questions the editor asks, replaceable so that tests can answer
  // them. An empty function shows the real dialog.
  struct Dialogs {
    // Empty functions show the real dialogs.
    std::function<QMessageBox::StandardButton()> askSaveQuestion = {};
    std::function<QString()> askOpenFileName = {};                       // "" = cancelled
    std::function<QString(const QString& preset)> askSaveFileName = {};  // "" = cancelled
    // Asked before saving text the file's code page cannot hold; false = do not save.
    std::function<bool(const QString& path)> confirmLossySave = {};
    // Asked for each copy of unsaved text left behind: its file (empty for a
    // text never saved) and when it was kept.
    std::function<RecoveryAnswer(const QString& fileName, const QDateTime& kept)> askRecover = {};
  };

  explicit EditorWindow(QWidget* parent = nullptr);
  ~EditorWindow() override;

  void SetDialogs(Dialogs dialogs);
  // The window Run assembles into and shows; without one Run does nothing.
  void SetSimulator(SimulatorWindow* simulator) { simulator_ = simulator; }

  // Open without the dialog: load, then file name, caption and error list as
  // the Open command sets them. False after a reported failure.
  bool OpenFile(const QString& path);
  SaveOutcome Save();
  SaveOutcome SaveAs();
  // Asks whether to save unsaved changes (and saves); false when the user
  // cancels or the text could not be saved, so the asking command must stop.
  bool AskToSave();
  // The Run command: assembles the text into the simulator window and shows
  // it, or lists the errors.
  void Run();

  QString FileName() const { return fileName_; }
  // The window's caption without the mark of unsaved changes.
  QString Caption() const;
  bool IsModified() const;
  QStringList Lines() const;

  // Offers back, one by one, the copies of unsaved text that editors which
  // did not end cleanly left behind. True when one was recovered into the
  // editor (which the caller should show).
  bool OfferRecovery();
  // The program ends cleanly: this editor's copy is no longer needed.
  void EndRecovery();

  // Off while the editor waits behind the simulator; showing the editor
  // turns them on again.
  void SetFileCommandsEnabled(bool enabled);

 signals:
  void aboutRequested();           // "About"
  void instructionSetRequested();  // "Instruction Set"

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The file watch reloads the file and marks kept text as unsaved.
  friend class EditorFileWatch;
  // The recovery copy reads the text and its encoding.
  friend class EditorRecovery;
  // Loads the file again; the error list belonged to the old text.
  bool Reload(const QString& path);
  void MarkUnsaved();

  // The table of the window's commands.
  static std::span<const ActionSpec<EditorWindow>> Actions();

  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void Retranslate();
  void onNew();
  void onOpen();
  void onPrint();
  void onToggleErrorList();
  void InvokeOnFocused(const char* slot);
  void UpdateEditActions();
  void UpdateCaption();
  void FollowModified();

  // File reading and writing without dialogs; false or Abandoned after a
  // failure, which has been reported and changed nothing.
  bool LoadFile(const QString& path);
  SaveOutcome WriteFile(const QString& path);
  QMessageBox::StandardButton AskSaveQuestionBox();
  RecoveryAnswer AskRecoverBox(const QString& fileName, const QDateTime& kept);
  QString AskFileNameDialog(bool save, const QString& current);
  bool ConfirmLossySaveBox(const QString& path);

  QString fileName_;
  // The code page the current file was read in; saving writes it back the same way.
  korvel::SourceEncoding encoding_ = korvel::SourceEncoding::Windows1254;
  bool fileCommandsEnabled_ = true;
  std::vector<int> pageStarts_;  // of the last print
  Dialogs dialogs_;
  SimulatorWindow* simulator_ = nullptr;

  korvel::SourceEdit* sourceEdit_ = nullptr;
  korvel::SourceHighlighter* highlighter_ = nullptr;
  korvel::ErrorList* errorList_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  korvel::EditorFileWatch* fileWatch_ = nullptr;       // the open file on disk
  korvel::EditorRecovery* recovery_ = nullptr;         // the copy of unsaved text
  korvel::RecentFilesMenu* recentFilesMenu_ = nullptr;  // File → Recent files

  QMenu* fileMenu_ = nullptr;
  QMenu* textMenu_ = nullptr;
  QMenu* simulationMenu_ = nullptr;

  QAction* newAction_ = nullptr;
  QAction* openAction_ = nullptr;
  QAction* saveAction_ = nullptr;
  QAction* saveAsAction_ = nullptr;
  QAction* printAction_ = nullptr;
  QAction* exitAction_ = nullptr;
  QAction* undoAction_ = nullptr;
  QAction* copyAction_ = nullptr;
  QAction* cutAction_ = nullptr;
  QAction* pasteAction_ = nullptr;
  QAction* selectAllAction_ = nullptr;
  QAction* runAction_ = nullptr;
  QAction* errorListAction_ = nullptr;
  QAction* aboutAction_ = nullptr;
  QAction* instructionSetAction_ = nullptr;
};

}  // namespace korvel
