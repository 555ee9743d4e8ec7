/*
 * Holds the assembly source being edited and takes it between the disk, the screen and the
 * simulator. Text arrives through LoadFile or a recovery copy and leaves through WriteFile, and
 * commands that would replace it first pass AskToSave. The modified flag of the text document
 * drives the caption's marker and the recovery copy, both through FollowModified. After a load or
 * a save the file watcher is given the exact bytes on disk, so that it can tell a foreign change
 * from the editor's own. Run hands the lines to the simulator and either lists the errors or hides
 * this window in the simulator's favour.
 */
#include "ui/EditorWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTextDocument>
#include <QToolBar>

#include "ui/ActionTable.h"
#include "ui/BoundedFile.h"
#include "ui/EditorFileWatch.h"
#include "ui/EditorRecovery.h"
#include "ui/ErrorBox.h"
#include "ui/ErrorList.h"
#include "ui/Language.h"
#include "ui/Printing.h"
#include "ui/RecentFilesMenu.h"
#include "ui/Resources.h"
#include "ui/Settings.h"
#include "ui/SimulatorWindow.h"
#include "ui/SourceEdit.h"
#include "ui/SourceHighlighter.h"
#include "ui/SimulatorWindow.h"
#include "ui/ViewMenu.h"


using korvel::SourceEncoding;

namespace {

// Assembler messages come as Windows-1254 bytes, while fromStdString expects UTF-8. A Turkish
// letter such as byte 0xFE is not valid UTF-8 by itself, so it would be lost without this step.
QString FromCp1254(const std::string& text) { return QString::fromStdString(korvel::Cp1254ToUtf8(text)); }

}  // namespace

namespace korvel {

EditorWindow::EditorWindow(QWidget* parent) : QMainWindow(parent) {
  InitResources();
  setObjectName(QStringLiteral("editorWindow"));
  // The window opens maximized; this is the size it gets when the user restores it.
  resize(710, 378);
  setWindowState(Qt::WindowMaximized);

  // The order matters: the highlighter needs the edit's document, and the error list needs both.
  sourceEdit_ = new korvel::SourceEdit(this);
  highlighter_ = new korvel::SourceHighlighter(sourceEdit_->document());
  highlighter_->setObjectName(QStringLiteral("highlighter"));
  errorList_ = new korvel::ErrorList(sourceEdit_, highlighter_, this);

  splitter_ = new QSplitter(Qt::Vertical, this);
  splitter_->setObjectName(QStringLiteral("splitter"));
  splitter_->setChildrenCollapsible(false);
  splitter_->setHandleWidth(4);
  splitter_->addWidget(sourceEdit_);
  splitter_->addWidget(errorList_);
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 0);
  // The splitter shares its height in these proportions: of 378 pixels the list gets 123 and the
  // source 255. With the stretch factors above, extra height goes to the source.
  splitter_->setSizes({378 - 123, 123});
  setCentralWidget(splitter_);
  errorList_->hide();
  fileWatch_ = new korvel::EditorFileWatch(this);
  // The recovery connects to the source edit's document in its constructor, so the edit must exist
  // by now.
  recovery_ = new korvel::EditorRecovery(this);

  CreateActions();
  CreateMenus();
  CreateToolBar();
  auto* viewMenu = new korvel::ViewMenu(this, aboutAction_);
  // Menus and tool bar were made without titles; this first call fills them in, so it must follow
  // the three Create calls.
  Retranslate();
  // setChecked does not emit triggered, so a list that shows or hides itself updates the check
  // mark without running onToggleErrorList again.
  connect(errorList_, &ErrorList::shownChanged, errorListAction_, &QAction::setChecked);
  connect(sourceEdit_->document(), &QTextDocument::modificationChanged, this, &EditorWindow::FollowModified);

  // Cut, Copy, Paste and Undo are enabled exactly when they can act.
  connect(sourceEdit_, &QPlainTextEdit::copyAvailable, this, &EditorWindow::UpdateEditActions);
  connect(sourceEdit_, &QPlainTextEdit::undoAvailable, this, &EditorWindow::UpdateEditActions);
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &EditorWindow::UpdateEditActions);
  // The signals above report changes only; the state at the start has to be worked out once.
  UpdateEditActions();
  sourceEdit_->setFocus();
  viewMenu->FollowZoom();
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::CreateActions() {
  // This must come first: the lines below use the action members it creates.
  korvel::CreateActions<EditorWindow>(this, Actions());
  errorListAction_->setCheckable(true);

  // The text actions work on whichever edit control has the keyboard focus.
  for (QAction* action : {undoAction_, copyAction_, cutAction_, pasteAction_, selectAllAction_})
    action->setShortcutContext(Qt::WindowShortcut);

  connect(newAction_, &QAction::triggered, this, &EditorWindow::onNew);
  connect(openAction_, &QAction::triggered, this, &EditorWindow::onOpen);
  // The outcome can be dropped here, as WriteFile has already told the user about a failed write.
  connect(saveAction_, &QAction::triggered, this, [this] { Save(); });
  connect(saveAsAction_, &QAction::triggered, this, [this] { SaveAs(); });
  connect(printAction_, &QAction::triggered, this, &EditorWindow::onPrint);
  // Exit goes through close() and so through closeEvent, which asks about unsaved changes.
  connect(exitAction_, &QAction::triggered, this, &EditorWindow::close);
  connect(undoAction_, &QAction::triggered, this, [this] { InvokeOnFocused("undo"); });
  connect(copyAction_, &QAction::triggered, this, [this] { InvokeOnFocused("copy"); });
  connect(cutAction_, &QAction::triggered, this, [this] { InvokeOnFocused("cut"); });
  connect(pasteAction_, &QAction::triggered, this, [this] { InvokeOnFocused("paste"); });
  connect(selectAllAction_, &QAction::triggered, this, [this] { InvokeOnFocused("selectAll"); });
  connect(runAction_, &QAction::triggered, this, &EditorWindow::Run);
  connect(errorListAction_, &QAction::triggered, this, &EditorWindow::onToggleErrorList);
  connect(aboutAction_, &QAction::triggered, this, &EditorWindow::aboutRequested);
  connect(instructionSetAction_, &QAction::triggered, this, &EditorWindow::instructionSetRequested);
}

void EditorWindow::CreateMenus() {
  fileMenu_ = menuBar()->addMenu(QString());
  fileMenu_->setObjectName(QStringLiteral("fileMenu"));
  AddActions(fileMenu_, {newAction_, nullptr, openAction_, saveAction_, saveAsAction_, printAction_, nullptr});
  recentFilesMenu_ = new korvel::RecentFilesMenu(fileMenu_);
  fileMenu_->addMenu(recentFilesMenu_);
  // OpenFile replaces the text without asking, so the question is put here.
  connect(recentFilesMenu_, &korvel::RecentFilesMenu::openRequested, this, [this](const QString& path) {
    if (AskToSave()) OpenFile(path);
  });
  fileMenu_->addSeparator();
  fileMenu_->addAction(exitAction_);

  textMenu_ = menuBar()->addMenu(QString());
  textMenu_->setObjectName(QStringLiteral("textMenu"));
  AddActions(textMenu_,
             {undoAction_, nullptr, copyAction_, cutAction_, pasteAction_, nullptr, selectAllAction_});

  simulationMenu_ = menuBar()->addMenu(QString());
  simulationMenu_->setObjectName(QStringLiteral("simulationMenu"));
  simulationMenu_->addAction(runAction_);
  simulationMenu_->addAction(errorListAction_);

  menuBar()->addAction(aboutAction_);
  menuBar()->addAction(instructionSetAction_);
}

void EditorWindow::CreateToolBar() {
  toolBar_ = addToolBar(QString());
  toolBar_->setObjectName(QStringLiteral("toolBar"));
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setIconSize(QSize(20, 20));
  toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  // The tool bar makes the button itself when the action is added, so the button can be looked up
  // and named only afterwards.
  auto add = [this](QAction* action, const char* name) {
    toolBar_->addAction(action);
    if (QWidget* button = toolBar_->widgetForAction(action)) button->setObjectName(QLatin1String(name));
  };
  add(newAction_, "newButton");
  add(openAction_, "openButton");
  add(saveAction_, "saveButton");
  toolBar_->addSeparator();
  add(cutAction_, "cutButton");
  add(copyAction_, "copyButton");
  add(pasteAction_, "pasteButton");
  add(undoAction_, "undoButton");
  toolBar_->addSeparator();
  add(runAction_, "runButton");
}

// Runs once from the constructor and again at each language change, so it may only set texts and
// must not create anything.
void EditorWindow::Retranslate() {
  // The caption is rebuilt in the new language with the file it names.
  UpdateCaption();
  toolBar_->setWindowTitle(tr("Tool bar"));
  fileMenu_->setTitle(tr("&File"));
  textMenu_->setTitle(tr("&Text"));
  simulationMenu_->setTitle(tr("&Simulation"));

  RetranslateActions<EditorWindow>(this, Actions());
}

// Holds no modified marker, because printing uses this text too; UpdateCaption adds the marker for
// the title bar. A file "/home/loop.kvl" gives "Korvel Editor - loop.kvl".
QString EditorWindow::Caption() const {
  return fileName_.isEmpty() ? tr("Korvel Editor") : tr("Korvel Editor - %1").arg(QFileInfo(fileName_).fileName());
}

void EditorWindow::UpdateCaption() {
  // Qt shows the marker as "*" while the window is modified, and hides it
  // otherwise; a "[*]" in a file name is doubled so it shows as it is.
  QString caption = Caption();
  // For a file "a[*].kvl" the title becomes "Korvel Editor - a[*][*].kvl[*]": the doubled part
  // shows as a plain "[*]", and only the last one acts as the marker.
  caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  setWindowTitle(caption + QStringLiteral("[*]"));
}

void EditorWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QMainWindow::changeEvent(event);
}

// ---------------------------------------------------------------------------
// File commands
// ---------------------------------------------------------------------------

bool EditorWindow::IsModified() const { return sourceEdit_->document()->isModified(); }

// Replacing the whole text clears the modified flag without a word, so the
// commands that do so call this themselves.
void EditorWindow::FollowModified() {
  const bool modified = IsModified();
  // The caption's "*" says that the text holds unsaved changes.
  setWindowModified(modified);
  // False removes this editor's recovery copy at once, true starts the wait for a new one. So this
  // may run only when the flag is right, after the text has been replaced and not before.
  recovery_->FollowModified(modified);
}

QStringList EditorWindow::Lines() const { return sourceEdit_->Lines(); }

// A function left empty in the set makes the command fall back to its real dialog.
void EditorWindow::SetDialogs(Dialogs dialogs) { dialogs_ = std::move(dialogs); }

// True means that the caller may now replace or leave the text. Nothing is dropped here, and an
// unmodified text passes without a question.
bool EditorWindow::AskToSave() {
  if (!IsModified()) return true;
  const QMessageBox::StandardButton answer =
      dialogs_.askSaveQuestion ? dialogs_.askSaveQuestion() : AskSaveQuestionBox();
  switch (answer) {
    case QMessageBox::Yes:
      // Only a written file lets the command go on: a cancelled dialog, a
      // refused or a failed write stop it, so the text is never thrown away.
      return Save() == SaveOutcome::Saved;
    // The text and its modified flag stay as they are. If the user answers No and then cancels the
    // Open dialog, the edits are still in the editor and still count as unsaved.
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
  // Escape and the window's close button thus count as Cancel, which stops the command.
  box.setEscapeButton(QMessageBox::Cancel);
  const int result = box.exec();
  return result == QMessageBox::Yes || result == QMessageBox::No
             ? static_cast<QMessageBox::StandardButton>(result)
             : QMessageBox::Cancel;
}

// Open offers the current file's folder, Save as the current file itself;
// without one, each starts in the folder it was last used in.
QString EditorWindow::AskFileNameDialog(bool save, const QString& current) {
  const DialogFolder folder = save ? DialogFolder::Save : DialogFolder::Open;
  QFileDialog dialog(this, save ? tr("Save As") : tr("Open"));
  dialog.setObjectName(save ? QStringLiteral("saveDialog") : QStringLiteral("openDialog"));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving must accept a name that does not exist yet; opening must not.
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // A name typed without a suffix gets this one: "loop" becomes "loop.kvl".
  dialog.setDefaultSuffix(QStringLiteral("kvl"));
  dialog.setNameFilters({tr("Example Kvl Files (*.kvl)"), save ? tr("All Files (*)") : tr("All files (*)")});
  if (!current.isEmpty()) {
    const QFileInfo info(current);
    dialog.setDirectory(info.absolutePath());
    if (save) dialog.selectFile(info.fileName());
  } else if (const QString stored = StoredFolder(folder); !stored.isEmpty()) {
    dialog.setDirectory(stored);
  }
  // An empty name tells the callers that the user cancelled.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  // Stored only after an accepted dialog, so a cancelled one does not move the starting folder.
  // Open and Save as each keep their own.
  StoreFolder(folder, dialog.directory().absolutePath());
  return dialog.selectedFiles().constFirst();
}

bool EditorWindow::ConfirmLossySaveBox(const QString& path) {
  const auto answer = QMessageBox::warning(
      this, QGuiApplication::applicationDisplayName(),
      tr("The text holds characters that the Turkish code page (Windows-1254) of \"%1\" cannot hold. "
         "They would be saved as \"?\".\n\nSave anyway?")
          .arg(QDir::toNativeSeparators(path)),
      QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Cancel);
  // Cancel is the default button, so pressing Enter does not lose characters; any answer but Save
  // stops the write.
  return answer == QMessageBox::Save;
}

bool EditorWindow::LoadFile(const QString& path) {
  // A named pipe, a device or a huge file is refused before anything waits
  // on it or fills the memory.
  const BoundedFile file = ReadBoundedFile(path);
  // Nothing has been changed yet: a file that cannot be read leaves the old text, encoding and
  // watched file in place.
  if (!file.ok) {
    const QString name = QDir::toNativeSeparators(path);
    korvel::ShowErrorBox(this, file.readFailed ? tr("Cannot read file \"%1\". %2").arg(name, file.reason)
                                               : tr("Cannot open file \"%1\". %2").arg(name, file.reason));
    return false;
  }
  const QByteArray& bytes = file.bytes;
  // The view only points into the bytes held by "file", which must therefore outlive the decoding.
  const std::string_view raw(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  const SourceEncoding encoding = korvel::DetectEncoding(raw);
  const std::vector<std::string> lines = korvel::SplitLines(korvel::DecodeSource(raw, encoding));
  QStringList text;
  text.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) text.append(QString::fromStdString(line));

  // The editor's lines are separated by a bare "\n" whatever the file used; WriteFile puts CR LF
  // back.
  sourceEdit_->setPlainText(text.join(QLatin1Char('\n')));
  sourceEdit_->document()->setModified(false);
  FollowModified();
  // Kept for WriteFile, so that a file is saved in the encoding it was loaded with.
  encoding_ = encoding;
  // These are the raw bytes, not the decoded text: the watcher compares with the file on disk, and
  // line ends or a byte order mark would otherwise look like a change.
  fileWatch_->Remember(path, bytes);
  return true;
}

// Writes the text to path and leaves fileName_ alone; SaveAs adopts the new name only after Saved.
// Abandoned covers both a refused lossy save and a failed write, and in both cases the text stays
// modified.
EditorWindow::SaveOutcome EditorWindow::WriteFile(const QString& path) {
  const QStringList lines = Lines();
  // Stays empty when the text is one empty line, which gives a file of zero bytes. Two empty lines
  // are not that case and do get their line ends.
  std::string utf8;
  // Every line ends with CR LF; an empty text is an empty file.
  if (!(lines.size() == 1 && lines.constFirst().isEmpty())) {
    std::vector<std::string> asStd;
    asStd.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines) asStd.push_back(line.toStdString());
    utf8 = korvel::JoinLines(asStd) + "\r\n";
  }
  bool lossless = true;
  // Runs before the file is opened, so the user can refuse a lossy save while nothing has been
  // touched on disk.
  const std::string bytes = korvel::EncodeSource(utf8, encoding_, &lossless);
  if (!lossless && !(dialogs_.confirmLossySave ? dialogs_.confirmLossySave(path) : ConfirmLossySaveBox(path)))
    return SaveOutcome::Abandoned;

  // Written beside the old file and renamed over it, so a failure leaves the
  // previous version intact.
  QSaveFile file(path);
  bool ok = file.open(QIODevice::WriteOnly);
  // A short write counts as a failure: if 10 bytes are due and 9 are taken, commit is skipped and
  // the old file stays.
  if (ok)
    ok = file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
  // Only commit puts the new file in the old one's place. It can fail although the write
  // succeeded, so its result counts as well.
  if (ok) ok = file.commit();
  if (!ok) {
    // Read before cancelWriting, so that the message names the error that stopped the save.
    const QString reason = file.errorString();
    file.cancelWriting();
    korvel::ShowErrorBox(this, tr("Cannot save file \"%1\". %2").arg(QDir::toNativeSeparators(path), reason));
    return SaveOutcome::Abandoned;
  }
  // Changing the flag from true to false emits modificationChanged, which calls FollowModified;
  // that clears the marker and removes the recovery copy. This must wait until the commit has
  // succeeded.
  sourceEdit_->document()->setModified(false);
  // The watcher notices the editor's own write too. With these bytes remembered, its comparison
  // finds no difference and the user is not asked.
  fileWatch_->Remember(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return SaveOutcome::Saved;
}

void EditorWindow::onNew() {
  if (!AskToSave()) return;
  sourceEdit_->clear();
  sourceEdit_->document()->setModified(false);
  FollowModified();
  // Without a name the next Save turns into Save as.
  fileName_.clear();
  encoding_ = SourceEncoding::Windows1254;
  UpdateCaption();
  // The listed errors belong to the text that was just dropped.
  errorList_->Discard();
}

void EditorWindow::onOpen() {
  if (!AskToSave()) return;
  const QString path =
      dialogs_.askOpenFileName ? dialogs_.askOpenFileName() : AskFileNameDialog(false, fileName_);
  if (path.isEmpty()) return;
  OpenFile(path);
}

// Replaces the text without asking, so callers go through AskToSave first. The name, the caption
// and the recent files change only after a successful load; a failed one leaves the editor with
// its current file.
bool EditorWindow::OpenFile(const QString& path) {
  if (!Reload(path)) return false;
  fileName_ = path;
  UpdateCaption();
  korvel::AddRecentFile(path);
  return true;
}

// Loads the text but keeps fileName_ and the caption, which suits reading the current file again.
// Like OpenFile it does not ask about unsaved changes.
bool EditorWindow::Reload(const QString& path) {
  if (!LoadFile(path)) return false;
  errorList_->Discard();
  return true;
}

// Marks the text as differing from the file without editing it. If the flag was clear, its signal
// brings the marker back and starts the wait for a recovery copy.
void EditorWindow::MarkUnsaved() { sourceEdit_->document()->setModified(true); }

// Can return DialogCancelled as well, since a text without a name takes the way through SaveAs.
EditorWindow::SaveOutcome EditorWindow::Save() {
  if (fileName_.isEmpty()) return SaveAs();
  return WriteFile(fileName_);
}

EditorWindow::SaveOutcome EditorWindow::SaveAs() {
  const QString path =
      dialogs_.askSaveFileName ? dialogs_.askSaveFileName(fileName_) : AskFileNameDialog(true, fileName_);
  if (path.isEmpty()) return SaveOutcome::DialogCancelled;
  const SaveOutcome outcome = WriteFile(path);
  // After a refused or failed write the editor keeps its old name, so a later Save still goes to
  // the previous file.
  if (outcome != SaveOutcome::Saved) return outcome;
  fileName_ = path;
  UpdateCaption();
  korvel::AddRecentFile(path);
  return outcome;
}

// ---------------------------------------------------------------------------
// Recovery of unsaved text
// ---------------------------------------------------------------------------

bool EditorWindow::OfferRecovery() {
  // The list lives until the loop ends and holds the lock of each copy, so another running editor
  // cannot offer the same copy while the questions are open.
  for (EditorRecovery::LeftCopy& copy : recovery_->LeftBehind()) {
    const RecoveryAnswer answer = dialogs_.askRecover ? dialogs_.askRecover(copy.fileName, copy.kept)
                                                      : AskRecoverBox(copy.fileName, copy.kept);
    // The file stays on disk and its lock goes with the list, so the copy can be offered again.
    if (answer == RecoveryAnswer::Later) continue;
    if (answer == RecoveryAnswer::Discard) {
      EditorRecovery::Remove(copy);
      continue;
    }
    // The editor holds one text: the rest wait for the next start.
    if (!AskToSave()) return false;
    // Setting the text clears the modified flag, although this text is in no saved file; the flag
    // is set again below.
    sourceEdit_->setPlainText(copy.text);
    encoding_ = copy.encoding;
    // Empty for a text that was never saved, so the next Save asks for a name.
    fileName_ = copy.fileName;
    errorList_->Discard();
    // The file on disk is watched again as it is now; the text differs from it.
    if (!fileName_.isEmpty())
      if (const BoundedFile disk = ReadBoundedFile(fileName_); disk.ok) fileWatch_->Remember(fileName_, disk.bytes);
    // Must come before KeepNow, which removes this editor's copy instead of writing one when the
    // text is not modified.
    sourceEdit_->document()->setModified(true);
    UpdateCaption();
    // This editor's own copy exists before the old one goes.
    recovery_->KeepNow();
    EditorRecovery::Remove(copy);
    return true;
  }
  // Also reached when there were no copies, or when all were put off or discarded; the editor's
  // text is then untouched.
  return false;
}

// For the clean end of the program only. Closing the window does not call it, and destroying the
// recovery object without it leaves the copy for the next start.
void EditorWindow::EndRecovery() { recovery_->End(); }

EditorWindow::RecoveryAnswer EditorWindow::AskRecoverBox(const QString& fileName, const QDateTime& kept) {
  // When no language is set, CurrentLanguage() gives zero and the date is written the English way.
  const QLocale locale = LocaleOf(CurrentLanguage() ? CurrentLanguage() : kLocaleEnglish);
  // The time is stored in UTC: a copy kept at 09:00 UTC reads 12:00 for a user three hours ahead.
  const QString when = locale.toString(kept.toLocalTime(), QLocale::ShortFormat);
  QMessageBox box(this);
  box.setObjectName(QStringLiteral("dlgRecover"));
  box.setWindowTitle(QGuiApplication::applicationDisplayName());
  box.setIcon(QMessageBox::Warning);
  box.setText(fileName.isEmpty()
                  ? tr("Korvel ended before a new text was saved. A copy of the text from %1 was kept.").arg(when)
                  : tr("Korvel ended before the changes to \"%1\" were saved. A copy of the text from %2 was kept.")
                        .arg(QDir::toNativeSeparators(fileName), when));
  box.setInformativeText(tr("Recover it into the editor, or discard the copy?"));
  QPushButton* recover = box.addButton(tr("Recover"), QMessageBox::AcceptRole);
  recover->setObjectName(QStringLiteral("btnRecover"));
  QPushButton* discard = box.addButton(tr("Discard"), QMessageBox::DestructiveRole);
  discard->setObjectName(QStringLiteral("btnDiscard"));
  box.setDefaultButton(recover);
  box.exec();
  if (box.clickedButton() == recover) return RecoveryAnswer::Recover;
  if (box.clickedButton() == discard) return RecoveryAnswer::Discard;
  // An end without either button decides nothing, so the copy is kept.
  return RecoveryAnswer::Later;
}

void EditorWindow::onPrint() {
  // Uses Caption() and not the window title, which would bring the "[*]" marker onto the paper.
  korvel::PrintLinesWithDialog(this, Lines(), Caption(), pageStarts_);
}

void EditorWindow::closeEvent(QCloseEvent* event) {
  if (AskToSave())
    event->accept();  // hides the window; the application goes on
  else
    event->ignore();
}

void EditorWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Run switches the file commands off; showing the editor again switches them on. Spontaneous
  // events come from the window system, for example when a minimized window is restored, and must
  // not change that.
  if (!event->spontaneous()) SetFileCommandsEnabled(true);
}

void EditorWindow::SetFileCommandsEnabled(bool enabled) {
  // Set before UpdateEditActions, which reads it. Cut and Undo are not in the list below because
  // they also depend on the selection and the undo history.
  fileCommandsEnabled_ = enabled;
  for (QAction* action : {newAction_, openAction_, saveAction_, saveAsAction_, printAction_, errorListAction_})
    action->setEnabled(enabled);
  UpdateEditActions();
}

void EditorWindow::UpdateEditActions() {
  const bool selection = sourceEdit_->textCursor().hasSelection();
  const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
  // The clipboard may offer no data at all, or a text of length zero; in both cases Paste would do
  // nothing.
  const bool clipboardText = clipboard && clipboard->hasText() && !clipboard->text().isEmpty();
  copyAction_->setEnabled(selection);
  pasteAction_->setEnabled(clipboardText && !sourceEdit_->isReadOnly());
  // Undo and Cut are file commands too: off while the simulator has the program.
  cutAction_->setEnabled(fileCommandsEnabled_ && selection);
  undoAction_->setEnabled(fileCommandsEnabled_ && sourceEdit_->document()->isUndoAvailable());
}

void EditorWindow::InvokeOnFocused(const char* slot) {
  QWidget* target = QApplication::focusWidget();
  // Without a focused widget, or with the focus in another window, the command goes to the source
  // text.
  if (!target || target->window() != this) target = sourceEdit_;
  // Only edit controls answer these; anything else ignores the command.
  const QMetaObject* meta = target->metaObject();
  // "copy" is looked up as "copy()"; a negative index means that the focused widget has no such
  // method.
  if (meta->indexOfMethod(QMetaObject::normalizedSignature((QByteArray(slot) + "()").constData())) < 0)
    return;
  QMetaObject::invokeMethod(target, slot);
}

// ---------------------------------------------------------------------------
// Run and the error list
// ---------------------------------------------------------------------------

void EditorWindow::Run() {
  // Until a simulator has been set there is nothing to assemble into.
  if (!simulator_) return;
  // START can bring the editor back while the simulator is open, even while
  // a program runs there; the machine must not be assembled into under a
  // running program, so the simulator is closed first (which ends the run).
  if (simulator_->isVisible()) simulator_->close();
  std::vector<std::string> lines;
  // The assembler works on Windows-1254 bytes, whatever encoding the file is saved in.
  for (const QString& line : Lines()) lines.push_back(korvel::Utf8ToCp1254(line.toStdString()));

  std::vector<korvel::ParserError> errors;
  try {
    // Errors in the program come back as a list and go to the error list; a thrown error is shown
    // in a box. Either way the function returns before hide(), so the editor stays in front.
    errors = simulator_->Assemble(lines);
  } catch (const korvel::ParserError& error) {
    korvel::ShowErrorBox(this, FromCp1254(error.message));
    return;
  } catch (const std::exception& error) {
    korvel::ShowErrorBox(this, FromCp1254(error.what()));
    return;
  }
  if (!errors.empty()) {
    errorList_->ShowErrors(errors);
    return;
  }
  // Errors from an earlier run no longer apply once the program assembles.
  errorList_->Discard();
  hide();
  // Stays off while the simulator has the program, until showEvent switches it on again.
  SetFileCommandsEnabled(false);
  simulator_->show();
  simulator_->raise();
  simulator_->activateWindow();
}

void EditorWindow::onToggleErrorList() {
  // The check mark has already flipped when a menu or short-cut triggers the
  // action; the list's own visibility decides.
  if (errorList_->IsShown())
    errorList_->HideList();
  else
    errorList_->ShowList();
  // Hiding the list could leave the keyboard focus nowhere useful, so typing goes back to the
  // source.
  sourceEdit_->setFocus();
}

}  // namespace korvel
