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

class QAction;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;

namespace Korvel {
class EditorFileWatch;
class RecentFilesMenu;
class SourceEdit;
class SourceHighlighter;
}  // namespace Korvel

class TfrmEditor : public QMainWindow {
  Q_OBJECT

 public:
  // The data attached to one entry of the error list.
  struct SelectionObject {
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

  explicit TfrmEditor(QWidget* parent = nullptr);
  ~TfrmEditor() override;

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
  std::vector<const SelectionObject*> ErrorEntries() const;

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

  // Members the commands work on.
  QString fileName;
  SelectionObject* selectedError = nullptr;
  std::vector<int> pageStarts;

  // Components.
  Korvel::SourceEdit* edtEditor = nullptr;
  QListWidget* lstboxErrors = nullptr;
  QSplitter* splSplitter = nullptr;
  QToolBar* ToolBar1 = nullptr;
  Korvel::SourceHighlighter* highlighter = nullptr;
  Korvel::EditorFileWatch* fileWatch = nullptr;     // the open file on disk
  Korvel::RecentFilesMenu* mnuRecentFiles = nullptr;  // File → Recent files

  QMenu* mnuDosya = nullptr;
  QMenu* mnuMetin = nullptr;
  QMenu* mnuSimulasyon = nullptr;
  QAction* mnuDerlemeHatalari = nullptr;  // the same object as actDerlemeHatalari
  QAction* mnuHakkinda = nullptr;         // the same object as actHakkinda
  QAction* Rules1 = nullptr;              // the same object as Action2

  QAction* actYeni = nullptr;
  QAction* actAc = nullptr;
  QAction* actKaydet = nullptr;
  QAction* actFarkliKaydet = nullptr;
  QAction* actYazdir = nullptr;
  QAction* actCikis = nullptr;
  QAction* actGeriAl = nullptr;
  QAction* actKopyala = nullptr;
  QAction* actKes = nullptr;
  QAction* actYapistir = nullptr;
  QAction* actTumunuSec = nullptr;
  QAction* actCalistir = nullptr;
  QAction* actDerlemeHatalari = nullptr;
  QAction* actHakkinda = nullptr;
  QAction* Action2 = nullptr;

 public slots:
  void actYeniExecute();
  void actAcExecute();
  void actKaydetExecute() { Save(); }
  void actFarkliKaydetExecute() { SaveAs(); }
  void actYazdirExecute();
  void actCikisExecute();
  void actCalistirExecute();
  void actDerlemeHatalariExecute();
  void actHakkindaExecute();
  void actInstructionListExecute();
  void lstboxErrorsClick();

 public:
  SaveOutcome Save();
  SaveOutcome SaveAs();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void CreateActions();
  void CreateMenus();
  void CreateToolBar();
  void edtEditorKeyDown(QKeyEvent* event);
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
  std::vector<std::unique_ptr<SelectionObject>> errorObjects_;
  // The code page the current file was read in; saving writes it back the same way.
  korvel::SourceEncoding encoding_ = korvel::SourceEncoding::Windows1254;
  bool fileCommandsEnabled_ = true;
};
