#include "ui/Resources.h"
#include "ui/EditorWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QSaveFile>
#include <QSplitter>
#include <QTextBlock>
#include <QToolBar>
#include <algorithm>

#include "ui/ActionTable.h"
#include "ui/EditorFileWatch.h"
#include "ui/ErrorBox.h"
#include "ui/ErrorLineTracking.h"
#include "ui/Printing.h"
#include "ui/RecentFilesMenu.h"
#include "ui/Settings.h"
#include "ui/SourceEdit.h"
#include "ui/SourceHighlighter.h"
#include "ui/SimulatorWindow.h"
#include "ui/ViewMenu.h"


using korvel::SourceEncoding;

namespace {

// The assembler's message of an error-list entry, without its line number.
constexpr int kMessageRole = Qt::UserRole;

QString FromCp1254(const std::string& text) { return QString::fromStdString(korvel::Cp1254ToUtf8(text)); }

}  // namespace

namespace korvel {

EditorWindow::EditorWindow(QWidget* parent) : QMainWindow(parent) {
  InitResources();
  setObjectName(QStringLiteral("editorWindow"));
  resize(710, 378);
  setWindowState(Qt::WindowMaximized);

  sourceEdit = new korvel::SourceEdit(this);
  highlighter = new korvel::SourceHighlighter(sourceEdit->document());
  sourceEdit->onKeyDown = [this](QKeyEvent* event) { onSourceKeyPress(event); };

  errorList = new QListWidget(this);
  errorList->setObjectName(QStringLiteral("errorList"));
  QFont listFont(QStringLiteral("Arial"));
  listFont.setStyleHint(QFont::SansSerif);
  listFont.setPixelSize(13);
  errorList->setFont(listFont);
  errorList->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(errorList, &QListWidget::itemClicked, this, [this] { onErrorClicked(); });

  splitter = new QSplitter(Qt::Vertical, this);
  splitter->setObjectName(QStringLiteral("splitter"));
  splitter->setChildrenCollapsible(false);
  splitter->setHandleWidth(4);
  splitter->addWidget(sourceEdit);
  splitter->addWidget(errorList);
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 0);
  splitter->setSizes({378 - 123, 123});
  setCentralWidget(splitter);
  errorList->hide();
  fileWatch = new korvel::EditorFileWatch(this);

  CreateActions();
  CreateMenus();
  CreateToolBar();
  auto* viewMenu = new korvel::ViewMenu(this, aboutAction);
  Retranslate();

  // Cut, Copy, Paste and Undo are enabled exactly when they can act.
  connect(sourceEdit, &QPlainTextEdit::copyAvailable, this, &EditorWindow::UpdateEditActions);
  connect(sourceEdit, &QPlainTextEdit::undoAvailable, this, &EditorWindow::UpdateEditActions);
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &EditorWindow::UpdateEditActions);
  UpdateEditActions();
  sourceEdit->setFocus();
  viewMenu->FollowZoom();
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::CreateActions() {
  korvel::CreateActions<EditorWindow>(this, Actions());
  errorListAction->setCheckable(true);

  // The text actions work on whichever edit control has the keyboard focus.
  for (QAction* action : {undoAction, copyAction, cutAction, pasteAction, selectAllAction})
    action->setShortcutContext(Qt::WindowShortcut);

  connect(newAction, &QAction::triggered, this, &EditorWindow::onNew);
  connect(openAction, &QAction::triggered, this, &EditorWindow::onOpen);
  connect(saveAction, &QAction::triggered, this, &EditorWindow::onSave);
  connect(saveAsAction, &QAction::triggered, this, &EditorWindow::onSaveAs);
  connect(printAction, &QAction::triggered, this, &EditorWindow::onPrint);
  connect(exitAction, &QAction::triggered, this, &EditorWindow::onExit);
  connect(undoAction, &QAction::triggered, this, [this] { InvokeOnFocused("undo"); });
  connect(copyAction, &QAction::triggered, this, [this] { InvokeOnFocused("copy"); });
  connect(cutAction, &QAction::triggered, this, [this] { InvokeOnFocused("cut"); });
  connect(pasteAction, &QAction::triggered, this, [this] { InvokeOnFocused("paste"); });
  connect(selectAllAction, &QAction::triggered, this, [this] { InvokeOnFocused("selectAll"); });
  connect(runAction, &QAction::triggered, this, &EditorWindow::onRun);
  connect(errorListAction, &QAction::triggered, this, &EditorWindow::onToggleErrorList);
  connect(aboutAction, &QAction::triggered, this, &EditorWindow::onAbout);
  connect(instructionSetAction, &QAction::triggered, this, &EditorWindow::onInstructionSet);
}

void EditorWindow::CreateMenus() {
  fileMenu = menuBar()->addMenu(QString());
  fileMenu->setObjectName(QStringLiteral("fileMenu"));
  AddActions(fileMenu, {newAction, nullptr, openAction, saveAction, saveAsAction, printAction, nullptr});
  recentFilesMenu = new korvel::RecentFilesMenu(fileMenu);
  fileMenu->addMenu(recentFilesMenu);
  connect(recentFilesMenu, &korvel::RecentFilesMenu::openRequested, this, [this](const QString& path) {
    if (AskToSave()) OpenFile(path);
  });
  fileMenu->addSeparator();
  fileMenu->addAction(exitAction);

  textMenu = menuBar()->addMenu(QString());
  textMenu->setObjectName(QStringLiteral("textMenu"));
  AddActions(textMenu, {undoAction, nullptr, copyAction, cutAction, pasteAction, nullptr, selectAllAction});

  simulationMenu = menuBar()->addMenu(QString());
  simulationMenu->setObjectName(QStringLiteral("simulationMenu"));
  simulationMenu->addAction(runAction);
  simulationMenu->addAction(errorListAction);

  menuBar()->addAction(aboutAction);
  menuBar()->addAction(instructionSetAction);
}

void EditorWindow::CreateToolBar() {
  toolBar = addToolBar(QString());
  toolBar->setObjectName(QStringLiteral("toolBar"));
  toolBar->setMovable(false);
  toolBar->setFloatable(false);
  toolBar->setIconSize(QSize(20, 20));
  toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  auto add = [this](QAction* action, const char* name) {
    toolBar->addAction(action);
    if (QWidget* button = toolBar->widgetForAction(action)) button->setObjectName(QLatin1String(name));
  };
  add(newAction, "newButton");
  add(openAction, "openButton");
  add(saveAction, "saveButton");
  toolBar->addSeparator();
  add(cutAction, "cutButton");
  add(copyAction, "copyButton");
  add(pasteAction, "pasteButton");
  add(undoAction, "undoButton");
  toolBar->addSeparator();
  add(runAction, "runButton");
}

void EditorWindow::Retranslate() {
  // The caption is rebuilt in the new language with the file it names.
  UpdateCaption();
  toolBar->setWindowTitle(tr("Tool bar"));
  fileMenu->setTitle(tr("File"));
  textMenu->setTitle(tr("Text"));
  simulationMenu->setTitle(tr("Simulation"));

  RetranslateActions<EditorWindow>(this, Actions());
}

void EditorWindow::UpdateCaption() {
  if (fileName.isEmpty())
    setWindowTitle(tr("Korvel Editor"));
  else
    setWindowTitle(tr("Korvel Editor - %1").arg(QFileInfo(fileName).fileName()));
}

void EditorWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QMainWindow::changeEvent(event);
}

// ---------------------------------------------------------------------------
// File commands
// ---------------------------------------------------------------------------

bool EditorWindow::IsModified() const { return sourceEdit->document()->isModified(); }

QStringList EditorWindow::Lines() const { return sourceEdit->Lines(); }

bool EditorWindow::AskToSaveBeforeEnd() { return AskToSave(); }

bool EditorWindow::AskToSave() {
  if (!IsModified()) return true;
  const QMessageBox::StandardButton answer = askSaveQuestion ? askSaveQuestion() : AskSaveQuestionBox();
  switch (answer) {
    case QMessageBox::Yes:
      // Only a written file lets the command go on: a cancelled dialog, a
      // refused or a failed write stop it, so the text is never thrown away.
      return Save() == SaveOutcome::Saved;
    case QMessageBox::No:
      return true;
    default:
      return false;
  }
}

QMessageBox::StandardButton EditorWindow::AskSaveQuestionBox() {
  QMessageBox box(QMessageBox::Question, QGuiApplication::applicationDisplayName(),
                  tr("Should changes be saved?"), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                  this);
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::Cancel);
  const int result = box.exec();
  return result == QMessageBox::Yes || result == QMessageBox::No
             ? static_cast<QMessageBox::StandardButton>(result)
             : QMessageBox::Cancel;
}

QString EditorWindow::AskOpenFileNameDialog() {
  QFileDialog dialog(this, tr("Open"));
  dialog.setObjectName(QStringLiteral("openDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QStringLiteral("kvl"));
  dialog.setNameFilters({tr("Example Kvl Files (*.kvl)"), tr("All files (*)")});
  if (!fileName.isEmpty())
    dialog.setDirectory(QFileInfo(fileName).absolutePath());
  else if (const QString folder = korvel::StoredFolder(korvel::DialogFolder::Open); !folder.isEmpty())
    dialog.setDirectory(folder);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  korvel::StoreFolder(korvel::DialogFolder::Open, dialog.directory().absolutePath());
  return dialog.selectedFiles().constFirst();
}

QString EditorWindow::AskSaveFileNameDialog(const QString& preset) {
  QFileDialog dialog(this, tr("Save As"));
  dialog.setObjectName(QStringLiteral("saveDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("kvl"));
  dialog.setNameFilters({tr("Example Kvl Files (*.kvl)"), tr("All Files (*)")});
  if (!preset.isEmpty()) {
    const QFileInfo info(preset);
    dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
  } else if (const QString folder = korvel::StoredFolder(korvel::DialogFolder::Save); !folder.isEmpty()) {
    dialog.setDirectory(folder);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  korvel::StoreFolder(korvel::DialogFolder::Save, dialog.directory().absolutePath());
  return dialog.selectedFiles().constFirst();
}

bool EditorWindow::ConfirmLossySaveBox(const QString& path) {
  const auto answer = QMessageBox::warning(
      this, QGuiApplication::applicationDisplayName(),
      tr("The text holds characters that the Turkish code page (Windows-1254) of \"%1\" cannot hold. "
         "They would be saved as \"?\".\n\nSave anyway?")
          .arg(QDir::toNativeSeparators(path)),
      QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Cancel);
  return answer == QMessageBox::Save;
}

bool EditorWindow::LoadFile(const QString& path) {
  QFile file(path);
  if (QFileInfo(path).isDir()) {
    korvel::ShowErrorBox(
        this, tr("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), tr("It is a folder")));
    return false;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    korvel::ShowErrorBox(
        this, tr("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return false;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    korvel::ShowErrorBox(
        this, tr("Cannot read file \"%1\". %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return false;
  }
  const std::string_view raw(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  const SourceEncoding encoding = korvel::DetectEncoding(raw);
  const std::vector<std::string> lines = korvel::SplitLines(korvel::DecodeSource(raw, encoding));
  QStringList text;
  text.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) text.append(QString::fromStdString(line));

  sourceEdit->setPlainText(text.join(QLatin1Char('\n')));
  sourceEdit->document()->setModified(false);
  encoding_ = encoding;
  fileWatch->Remember(path, bytes);
  return true;
}

EditorWindow::SaveOutcome EditorWindow::WriteFile(const QString& path) {
  const QStringList lines = Lines();
  std::string utf8;
  // Every line ends with CR LF; an empty text is an empty file.
  if (!(lines.size() == 1 && lines.constFirst().isEmpty())) {
    std::vector<std::string> asStd;
    asStd.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines) asStd.push_back(line.toStdString());
    utf8 = korvel::JoinLines(asStd) + "\r\n";
  }
  bool lossless = true;
  const std::string bytes = korvel::EncodeSource(utf8, encoding_, &lossless);
  if (!lossless && !(confirmLossySave ? confirmLossySave(path) : ConfirmLossySaveBox(path)))
    return SaveOutcome::Abandoned;

  // Written beside the old file and renamed over it, so a failure leaves the
  // previous version intact.
  QSaveFile file(path);
  bool ok = file.open(QIODevice::WriteOnly);
  if (ok)
    ok = file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
  if (ok) ok = file.commit();
  if (!ok) {
    const QString reason = file.errorString();
    file.cancelWriting();
    korvel::ShowErrorBox(this, tr("Cannot save file \"%1\". %2").arg(QDir::toNativeSeparators(path), reason));
    return SaveOutcome::Abandoned;
  }
  sourceEdit->document()->setModified(false);
  fileWatch->Remember(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return SaveOutcome::Saved;
}

void EditorWindow::onNew() {
  if (!AskToSave()) return;
  sourceEdit->clear();
  sourceEdit->document()->setModified(false);
  fileName.clear();
  encoding_ = SourceEncoding::Windows1254;
  UpdateCaption();
  HideErrorList();
  ClearErrors();
}

void EditorWindow::onOpen() {
  if (!AskToSave()) return;
  const QString path = askOpenFileName ? askOpenFileName() : AskOpenFileNameDialog();
  if (path.isEmpty()) return;
  OpenFile(path);
}

bool EditorWindow::OpenFile(const QString& path) {
  if (!LoadFile(path)) return false;
  fileName = path;
  UpdateCaption();
  HideErrorList();
  ClearErrors();
  korvel::AddRecentFile(path);
  return true;
}

EditorWindow::SaveOutcome EditorWindow::Save() {
  if (fileName.isEmpty()) return SaveAs();
  return WriteFile(fileName);
}

EditorWindow::SaveOutcome EditorWindow::SaveAs() {
  const QString path = askSaveFileName ? askSaveFileName(fileName) : AskSaveFileNameDialog(fileName);
  if (path.isEmpty()) return SaveOutcome::DialogCancelled;
  const SaveOutcome outcome = WriteFile(path);
  if (outcome != SaveOutcome::Saved) return outcome;
  fileName = path;
  UpdateCaption();
  korvel::AddRecentFile(path);
  return outcome;
}

void EditorWindow::onPrint() {
  korvel::PrintLinesWithDialog(this, Lines(), windowTitle(), pageStarts);
}

void EditorWindow::onExit() { close(); }

void EditorWindow::closeEvent(QCloseEvent* event) {
  if (AskToSave())
    event->accept();  // hides the window; the application goes on
  else
    event->ignore();
}

void EditorWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!event->spontaneous()) SetFileCommandsEnabled(true);
}

void EditorWindow::SetFileCommandsEnabled(bool enabled) {
  fileCommandsEnabled_ = enabled;
  for (QAction* action : {newAction, openAction, saveAction, saveAsAction, printAction, errorListAction})
    action->setEnabled(enabled);
  UpdateEditActions();
}

void EditorWindow::UpdateEditActions() {
  const bool selection = sourceEdit->textCursor().hasSelection();
  const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
  const bool clipboardText = clipboard && clipboard->hasText() && !clipboard->text().isEmpty();
  copyAction->setEnabled(selection);
  pasteAction->setEnabled(clipboardText && !sourceEdit->isReadOnly());
  // Undo and Cut are file commands too: off while the simulator has the program.
  cutAction->setEnabled(fileCommandsEnabled_ && selection);
  undoAction->setEnabled(fileCommandsEnabled_ && sourceEdit->document()->isUndoAvailable());
}

void EditorWindow::onAbout() {
  emit aboutRequested();
}

void EditorWindow::onInstructionSet() {
  emit instructionSetRequested();
}

void EditorWindow::InvokeOnFocused(const char* slot) {
  QWidget* target = QApplication::focusWidget();
  if (!target || target->window() != this) target = sourceEdit;
  // Only edit controls answer these; anything else ignores the command.
  const QMetaObject* meta = target->metaObject();
  if (meta->indexOfMethod(QMetaObject::normalizedSignature((QByteArray(slot) + "()").constData())) < 0)
    return;
  QMetaObject::invokeMethod(target, slot);
}

// ---------------------------------------------------------------------------
// Run and the error list
// ---------------------------------------------------------------------------

void EditorWindow::onRun() {
  if (!simulator_) return;
  // START can bring the editor back while the simulator is open, even while
  // a program runs there; the machine must not be assembled into under a
  // running program, so the simulator is closed first (which ends the run).
  if (simulator_->isVisible()) simulator_->close();
  std::vector<std::string> lines;
  for (const QString& line : Lines()) lines.push_back(korvel::Utf8ToCp1254(line.toStdString()));

  std::vector<korvel::ParserError> errors;
  try {
    errors = simulator_->Assemble(lines);
  } catch (const korvel::ParserError& error) {
    korvel::ShowErrorBox(this, FromCp1254(error.message));
    return;
  } catch (const std::exception& error) {
    korvel::ShowErrorBox(this, FromCp1254(error.what()));
    return;
  }
  if (!errors.empty()) {
    ShowErrors(errors);
    return;
  }
  HideErrorList();
  ClearErrors();
  hide();
  SetFileCommandsEnabled(false);
  simulator_->show();
  simulator_->raise();
  simulator_->activateWindow();
}

void EditorWindow::ShowErrors(const std::vector<korvel::ParserError>& errors) {
  UnmarkErrorLine();
  ClearErrors();
  for (const korvel::ParserError& error : errors) {
    auto object = std::make_unique<ErrorEntry>();
    object->line = error.line;
    auto* item = new QListWidgetItem(errorList);
    item->setData(kMessageRole, FromCp1254(error.message));
    errorObjects_.push_back(std::move(object));
    UpdateEntryText(errorList->count() - 1);
  }
  ShowErrorList();
}

// An entry shows its line, counted from 1 as the editor's lines are, before
// the assembler's message.
void EditorWindow::UpdateEntryText(int row) {
  QListWidgetItem* item = errorList->item(row);
  if (!item || row >= static_cast<int>(errorObjects_.size())) return;
  const int line = errorObjects_[static_cast<std::size_t>(row)]->line + 1;
  item->setText(QStringLiteral("%1: %2").arg(line).arg(item->data(kMessageRole).toString()));
}

void EditorWindow::ClearErrors() {
  errorList->clear();
  errorObjects_.clear();
  selectedError = nullptr;
}

void EditorWindow::ShowErrorList() {
  errorList->show();
  errorListAction->setChecked(true);
}

void EditorWindow::HideErrorList() {
  UnmarkErrorLine();
  errorList->hide();
  errorListAction->setChecked(false);
}

bool EditorWindow::IsErrorListVisible() const { return !errorList->isHidden(); }

std::vector<const EditorWindow::ErrorEntry*> EditorWindow::ErrorEntries() const {
  std::vector<const ErrorEntry*> entries;
  for (const auto& object : errorObjects_) entries.push_back(object.get());
  return entries;
}

void EditorWindow::onToggleErrorList() {
  // The check mark has already flipped when a menu or short-cut triggers the
  // action; the list's own visibility decides.
  if (IsErrorListVisible())
    HideErrorList();
  else
    ShowErrorList();
  sourceEdit->setFocus();
}

void EditorWindow::onErrorClicked() {
  if (selectedError) {
    UnmarkErrorLine();
    selectedError = nullptr;
  }
  const int row = errorList->currentRow();
  if (row >= 0 && row < static_cast<int>(errorObjects_.size()) && errorList->item(row)->isSelected()) {
    selectedError = errorObjects_[static_cast<std::size_t>(row)].get();
    MarkErrorLine();
  }
  sourceEdit->setFocus();
}

void EditorWindow::MarkErrorLine() {
  if (!selectedError) return;
  const int line = selectedError->line;
  highlighter->SetMark(line, selectedError->color, selectedError->bold);
  QTextCursor cursor = sourceEdit->textCursor();
  cursor.setPosition(sourceEdit->LineStartPosition(line));
  sourceEdit->setTextCursor(cursor);
  sourceEdit->ensureCursorVisible();
}

void EditorWindow::UnmarkErrorLine() {
  if (!selectedError) return;
  highlighter->ClearMark();
}

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

void EditorWindow::onSourceKeyPress(QKeyEvent* event) {
  UnmarkErrorLine();
  selectedError = nullptr;
  if (errorObjects_.empty()) return;

  std::vector<std::int32_t> lines;
  for (const auto& object : errorObjects_) lines.push_back(object->line);
  const QTextCursor cursor = sourceEdit->textCursor();

  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      const QTextBlock block = sourceEdit->document()->findBlock(cursor.selectionStart());
      SetEntryLines(korvel::ErrorLinesAfterEnter(lines, block.blockNumber(),
                                                 cursor.selectionStart() - block.position()));
      break;
    }
    case Qt::Key_Delete:
    case Qt::Key_Backspace: {
      const std::int64_t start = sourceEdit->ToCrLfPosition(cursor.selectionStart());
      const std::int64_t length = sourceEdit->ToCrLfPosition(cursor.selectionEnd()) - start;
      const auto key =
          event->key() == Qt::Key_Delete ? korvel::RemovalKey::Delete : korvel::RemovalKey::Backspace;
      const auto result = korvel::ErrorLinesAfterRemoval(lines, sourceEdit->LineLengths(), start, length, key);
      // Remove from the back so the rows still match.
      for (std::size_t index = result.size(); index-- > 0;) {
        if (result[index]) {
          errorObjects_[index]->line = *result[index];
          UpdateEntryText(static_cast<int>(index));
        } else {
          delete errorList->takeItem(static_cast<int>(index));
          errorObjects_.erase(errorObjects_.begin() + static_cast<std::ptrdiff_t>(index));
        }
      }
      break;
    }
    default:
      break;
  }
}

void EditorWindow::SetEntryLines(const std::vector<std::int32_t>& lines) {
  for (std::size_t index = 0; index < lines.size() && index < errorObjects_.size(); ++index) {
    errorObjects_[index]->line = lines[index];
    UpdateEntryText(static_cast<int>(index));
  }
}

}  // namespace korvel
