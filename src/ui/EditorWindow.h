// The editor window: source text, files, printing, the Run command that
// assembles into the simulator window, and the error list below the text.
#pragma once

#include <QColor>
#include <QMainWindow>
#include <QMessageBox>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "assembler/ParserError.h"
#include "assembler/SourceText.h"
#include "ui/ActionTable.h"

class QAction;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;

namespace korvel {
class EditorFileWatch;
class SimulatorWindow;
class RecentFilesMenu;
class SourceEdit;
class SourceHighlighter;

class EditorWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The data attached to one entry of the error list.
  struct ErrorEntry {
    std::int32_t line = 0;  // 0-based editor line
    QColor color = QColor(255, 0, 0);
    bool bold = true;
  };

  // What a save attempt came to.
  enum class SaveOutcome {
    Saved,
    DialogCancelled,  // the user cancelled the file dialog: nothing written
    Abandoned,        // the user declined to lose characters, or the write failed
  };

  explicit EditorWindow(QWidget* parent = nullptr);
  ~EditorWindow() override;

  // The dialogs, replaceable so that tests can answer them. Empty functions
  // show the real dialogs.
  std::function<QMessageBox::StandardButton()> askSaveQuestion;
  std::function<QString()> askOpenFileName;                       // "" = cancelled
  std::function<QString(const QString& preset)> askSaveFileName;  // "" = cancelled
  // Asked before saving text the file's code page cannot hold; false = do not save.
  std::function<bool(const QString& path)> confirmLossySave;

  bool AskToSave();
  // The same question before the program ends.
  bool AskToSaveBeforeEnd();
  void SetFileCommandsEnabled(bool enabled);

  // Error list.
  void ShowErrors(const std::vector<korvel::ParserError>& errors);
  void ClearErrors();
  void ShowErrorList();
  void HideErrorList();
  void MarkErrorLine();
  void UnmarkErrorLine();
  bool IsErrorListVisible() const;
  // The entries' objects, in list order.
  std::vector<const ErrorEntry*> ErrorEntries() const;

  // File reading and writing without dialogs; false after a failure, which has
  // been reported and changed nothing.
  bool LoadFile(const QString& path);
  SaveOutcome WriteFile(const QString& path);
  // Open without the dialog: load, then file name, caption and error list as
  // the Open command sets them. False after a reported failure.
  bool OpenFile(const QString& path);

  bool IsModified() const;
  QStringList Lines() const;
  korvel::SourceEncoding Encoding() const { return encoding_; }

  void Retranslate();

  // The window Run assembles into and shows; without one Run does nothing.
  void SetSimulator(SimulatorWindow* simulator) { simulator_ = simulator; }

  // Members the commands work on.
  QString fileName;
  ErrorEntry* selectedError = nullptr;
  std::vector<int> pageStarts;

  // Components.
  korvel::SourceEdit* sourceEdit = nullptr;
  QListWidget* errorList = nullptr;
  QSplitter* splitter = nullptr;
  QToolBar* toolBar = nullptr;
  korvel::SourceHighlighter* highlighter = nullptr;
  korvel::EditorFileWatch* fileWatch = nullptr;     // the open file on disk
  korvel::RecentFilesMenu* recentFilesMenu = nullptr;  // File → Recent files

  QMenu* fileMenu = nullptr;
  QMenu* textMenu = nullptr;
  QMenu* simulationMenu = nullptr;

  QAction* newAction = nullptr;
  QAction* openAction = nullptr;
  QAction* saveAction = nullptr;
  QAction* saveAsAction = nullptr;
  QAction* printAction = nullptr;
  QAction* exitAction = nullptr;
  QAction* undoAction = nullptr;
  QAction* copyAction = nullptr;
  QAction* cutAction = nullptr;
  QAction* pasteAction = nullptr;
  QAction* selectAllAction = nullptr;
  QAction* runAction = nullptr;
  QAction* errorListAction = nullptr;
  QAction* aboutAction = nullptr;
  QAction* instructionSetAction = nullptr;

 public slots:
  void onNew();
  void onOpen();
  void onSave() { Save(); }
  void onSaveAs() { SaveAs(); }
  void onPrint();
  void onExit();
  void onRun();
  void onToggleErrorList();
  void onAbout();
  void onInstructionSet();
  void onErrorClicked();

 public:
  SaveOutcome Save();
  SaveOutcome SaveAs();

 signals:
  void aboutRequested();           // "About"
  void instructionSetRequested();  // "Instruction Set"

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The table of the window's commands.
  static std::span<const ActionSpec<EditorWindow>> Actions();

  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void onSourceKeyPress(QKeyEvent* event);
  void SetEntryLines(const std::vector<std::int32_t>& lines);
  void InvokeOnFocused(const char* slot);
  void UpdateEditActions();
  void UpdateCaption();
  void UpdateEntryText(int row);
  QMessageBox::StandardButton AskSaveQuestionBox();
  QString AskOpenFileNameDialog();
  QString AskSaveFileNameDialog(const QString& preset);
  bool ConfirmLossySaveBox(const QString& path);

  // One owned object per list entry, in list order.
  std::vector<std::unique_ptr<ErrorEntry>> errorObjects_;
  // The code page the current file was read in; saving writes it back the same way.
  korvel::SourceEncoding encoding_ = korvel::SourceEncoding::Windows1254;
  bool fileCommandsEnabled_ = true;
  SimulatorWindow* simulator_ = nullptr;
};

}  // namespace korvel
