/*
 * Runs the main window in which a source text is edited, loaded, saved, printed and handed to the
 * simulator. Commands that would replace or hide the text first pass AskToSave; LoadFile and
 * WriteFile then do the disk work and share encoding_, so a file is saved in the encoding it was
 * read in. Running assembles the editor's lines: errors fill a list below the text, success hides
 * this window and shows the simulator. The list rows and errorObjects_ run in parallel, index by
 * index, and key presses in the editor shift the stored line numbers along with the text.
 */
#include "ui/formEditor.h"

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

#include "ui/EditorFileWatch.h"
#include "ui/ErrorBox.h"
#include "ui/ErrorLineTracking.h"
#include "ui/Globals.h"
#include "ui/Printing.h"
#include "ui/RecentFilesMenu.h"
#include "ui/Settings.h"
#include "ui/SourceEdit.h"
#include "ui/SourceHighlighter.h"
#include "ui/formAbout.h"
#include "ui/formRules.h"
#include "ui/formSimulator.h"

// Global because Q_INIT_RESOURCE cannot be expanded inside a namespace. The constructor calls it
// before any icon is loaded, which matters when the resources sit in a static library.
static void InitAppResources() { Q_INIT_RESOURCE(app); }

using korvel::SourceEncoding;

namespace {

// The assembler's message of an error-list entry, without its line number.
constexpr int kMessageRole = Qt::UserRole;

// Parser messages are taken as Windows-1254, the code page the source lines are converted to
// before Assemble; this makes them displayable.
QString FromCp1254(const std::string& text) { return QString::fromStdString(korvel::Cp1254ToUtf8(text)); }

QIcon EditorIcon(const char* name) {
  return QIcon(QStringLiteral(":/app/editor/%1.svg").arg(QLatin1String(name)));
}

}  // namespace

// The order of the Create calls matters: CreateMenus and CreateToolBar place the actions made by
// CreateActions, and Retranslate sets texts on the results of all three. UpdateEditActions is
// connected after them because it uses the actions without a null check.
TfrmEditor::TfrmEditor(QWidget* parent) : QMainWindow(parent) {
  InitAppResources();
  setObjectName(QStringLiteral("frmEditor"));
  // The size the window falls back to when it leaves the maximized state set next.
  resize(710, 378);
  setWindowState(Qt::WindowMaximized);

  edtEditor = new Korvel::SourceEdit(this);
  highlighter = new Korvel::SourceHighlighter(edtEditor->document());
  edtEditor->onKeyDown = [this](QKeyEvent* event) { edtEditorKeyDown(event); };

  lstboxErrors = new QListWidget(this);
  lstboxErrors->setObjectName(QStringLiteral("lstboxErrors"));
  QFont listFont(QStringLiteral("Arial"));
  listFont.setStyleHint(QFont::SansSerif);
  listFont.setPixelSize(13);
  lstboxErrors->setFont(listFont);
  lstboxErrors->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(lstboxErrors, &QListWidget::itemClicked, this, [this] { lstboxErrorsClick(); });

  splSplitter = new QSplitter(Qt::Vertical, this);
  splSplitter->setObjectName(QStringLiteral("splSplitter"));
  splSplitter->setChildrenCollapsible(false);
  splSplitter->setHandleWidth(4);
  splSplitter->addWidget(edtEditor);
  splSplitter->addWidget(lstboxErrors);
  splSplitter->setStretchFactor(0, 1);
  splSplitter->setStretchFactor(1, 0);
  // Of the 378 pixels the list starts with 123 and the editor with the other 255. The stretch
  // factors above give extra height to the editor.
  splSplitter->setSizes({378 - 123, 123});
  setCentralWidget(splSplitter);
  lstboxErrors->hide();
  fileWatch = new Korvel::EditorFileWatch(this);

  CreateActions();
  CreateMenus();
  CreateToolBar();
  Retranslate();

  // Cut, Copy, Paste and Undo are enabled exactly when they can act.
  connect(edtEditor, &QPlainTextEdit::copyAvailable, this, &TfrmEditor::UpdateEditActions);
  connect(edtEditor, &QPlainTextEdit::undoAvailable, this, &TfrmEditor::UpdateEditActions);
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TfrmEditor::UpdateEditActions);
  UpdateEditActions();
  edtEditor->setFocus();
}

TfrmEditor::~TfrmEditor() = default;

// Makes the actions without texts, which Retranslate supplies, and connects them. Menus and tool
// bar share these objects, so enabling or checking an action shows in both places.
void TfrmEditor::CreateActions() {
  auto make = [this](const char* objectName, QKeySequence shortcut, const char* icon) {
    auto* action = new QAction(this);
    action->setObjectName(QLatin1String(objectName));
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    if (icon) action->setIcon(EditorIcon(icon));
    return action;
  };
  actYeni = make("actYeni", QKeySequence(Qt::CTRL | Qt::Key_N), "new");
  actAc = make("actAc", QKeySequence(Qt::CTRL | Qt::Key_O), "open");
  actKaydet = make("actKaydet", QKeySequence(Qt::CTRL | Qt::Key_S), "save");
  actFarkliKaydet = make("actFarkliKaydet", {}, nullptr);
  actYazdir = make("actYazdir", QKeySequence(Qt::CTRL | Qt::Key_P), nullptr);
  actCikis = make("actCikis", QKeySequence(Qt::CTRL | Qt::Key_Q), nullptr);
  actGeriAl = make("actGeriAl", QKeySequence(Qt::CTRL | Qt::Key_Z), "undo");
  actKopyala = make("actKopyala", QKeySequence(Qt::CTRL | Qt::Key_C), "copy");
  actKes = make("actKes", QKeySequence(Qt::CTRL | Qt::Key_X), "cut");
  actYapistir = make("actYapistir", QKeySequence(Qt::CTRL | Qt::Key_V), "paste");
  actTumunuSec = make("actTumunuSec", QKeySequence(Qt::CTRL | Qt::Key_A), nullptr);
  actCalistir = make("actCalistir", QKeySequence(Qt::Key_F9), "run");
  actDerlemeHatalari = make("actDerlemeHatalari", QKeySequence(Qt::SHIFT | Qt::Key_F9), nullptr);
  actDerlemeHatalari->setCheckable(true);
  actHakkinda = make("actHakkinda", {}, nullptr);
  Action2 = make("Action2", {}, nullptr);
  // Second names for the same action objects, not copies: a change through one name is seen
  // through the other.
  mnuDerlemeHatalari = actDerlemeHatalari;
  mnuHakkinda = actHakkinda;
  Rules1 = Action2;

  // The text actions work on whichever edit control has the keyboard focus.
  for (QAction* action : {actGeriAl, actKopyala, actKes, actYapistir, actTumunuSec})
    action->setShortcutContext(Qt::WindowShortcut);

  connect(actYeni, &QAction::triggered, this, &TfrmEditor::actYeniExecute);
  connect(actAc, &QAction::triggered, this, &TfrmEditor::actAcExecute);
  connect(actKaydet, &QAction::triggered, this, &TfrmEditor::actKaydetExecute);
  connect(actFarkliKaydet, &QAction::triggered, this, &TfrmEditor::actFarkliKaydetExecute);
  connect(actYazdir, &QAction::triggered, this, &TfrmEditor::actYazdirExecute);
  connect(actCikis, &QAction::triggered, this, &TfrmEditor::actCikisExecute);
  // The slot is found by name at run time, so a misspelt name would not fail to compile; the
  // command would just do nothing.
  connect(actGeriAl, &QAction::triggered, this, [this] { InvokeOnFocused("undo"); });
  connect(actKopyala, &QAction::triggered, this, [this] { InvokeOnFocused("copy"); });
  connect(actKes, &QAction::triggered, this, [this] { InvokeOnFocused("cut"); });
  connect(actYapistir, &QAction::triggered, this, [this] { InvokeOnFocused("paste"); });
  connect(actTumunuSec, &QAction::triggered, this, [this] { InvokeOnFocused("selectAll"); });
  connect(actCalistir, &QAction::triggered, this, &TfrmEditor::actCalistirExecute);
  connect(actDerlemeHatalari, &QAction::triggered, this, &TfrmEditor::actDerlemeHatalariExecute);
  connect(actHakkinda, &QAction::triggered, this, &TfrmEditor::actHakkindaExecute);
  connect(Action2, &QAction::triggered, this, &TfrmEditor::actInstructionListExecute);
}

// Titles stay empty here and are set by Retranslate, which is why each menu is kept in a member.
void TfrmEditor::CreateMenus() {
  mnuDosya = menuBar()->addMenu(QString());
  mnuDosya->setObjectName(QStringLiteral("mnuDosya"));
  mnuDosya->addAction(actYeni);
  mnuDosya->addSeparator();
  mnuDosya->addAction(actAc);
  mnuDosya->addAction(actKaydet);
  mnuDosya->addAction(actFarkliKaydet);
  mnuDosya->addAction(actYazdir);
  mnuDosya->addSeparator();
  mnuRecentFiles = new Korvel::RecentFilesMenu(mnuDosya);
  mnuDosya->addMenu(mnuRecentFiles);
  // OpenFile replaces the text without asking, so the question has to come first; Cancel there
  // leaves the current file open.
  connect(mnuRecentFiles, &Korvel::RecentFilesMenu::openRequested, this, [this](const QString& path) {
    if (AskToSave()) OpenFile(path);
  });
  mnuDosya->addSeparator();
  mnuDosya->addAction(actCikis);

  mnuMetin = menuBar()->addMenu(QString());
  mnuMetin->setObjectName(QStringLiteral("mnuMetin"));
  mnuMetin->addAction(actGeriAl);
  mnuMetin->addSeparator();
  mnuMetin->addAction(actKopyala);
  mnuMetin->addAction(actKes);
  mnuMetin->addAction(actYapistir);
  mnuMetin->addSeparator();
  mnuMetin->addAction(actTumunuSec);

  mnuSimulasyon = menuBar()->addMenu(QString());
  mnuSimulasyon->setObjectName(QStringLiteral("mnuSimulasyon"));
  mnuSimulasyon->addAction(actCalistir);
  mnuSimulasyon->addAction(actDerlemeHatalari);

  menuBar()->addAction(actHakkinda);
  menuBar()->addAction(Action2);
}

void TfrmEditor::CreateToolBar() {
  ToolBar1 = addToolBar(QString());
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setIconSize(QSize(20, 20));
  ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
  auto add = [this](QAction* action, const char* name) {
    ToolBar1->addAction(action);
    // The tool bar creates the button for the action itself, so the button can be named only after
    // addAction.
    if (QWidget* button = ToolBar1->widgetForAction(action)) button->setObjectName(QLatin1String(name));
  };
  add(actYeni, "tlbYeni");
  add(actAc, "tlbAc");
  add(actKaydet, "tlbKaydet");
  ToolBar1->addSeparator();
  add(actKes, "tlbKes");
  add(actKopyala, "tlbKopyala");
  add(actYapistir, "tlbYapistir");
  add(actGeriAl, "tlbGeriAl");
  ToolBar1->addSeparator();
  add(actCalistir, "tlbCalistir");
}

// Runs at the end of construction and again on a language change, so it must set complete texts
// and not build on the old ones.
void TfrmEditor::Retranslate() {
  // The caption is rebuilt in the new language with the file it names.
  UpdateCaption();
  ToolBar1->setWindowTitle(tr("Tool bar"));
  mnuDosya->setTitle(tr("File"));
  mnuMetin->setTitle(tr("Text"));
  mnuSimulasyon->setTitle(tr("Simulation"));

  // Menu texts first, then the hints shown by the tool bar.
  actYeni->setText(tr("&New"));
  actAc->setText(tr("&Open"));
  actKaydet->setText(tr("&Save"));
  actFarkliKaydet->setText(tr("&Save as"));
  actYazdir->setText(tr("&Print"));
  actCikis->setText(tr("&Exit"));
  actGeriAl->setText(tr("&Undo"));
  actKopyala->setText(tr("&Copy"));
  actKes->setText(tr("&Cut"));
  actYapistir->setText(tr("&Paste"));
  actTumunuSec->setText(tr("&Select all"));
  actCalistir->setText(tr("&Run"));
  actDerlemeHatalari->setText(tr("&Compilation errors"));
  actHakkinda->setText(tr("About"));
  Action2->setText(tr("Instruction Set"));

  actYeni->setToolTip(tr("New"));
  actAc->setToolTip(tr("Open"));
  actKaydet->setToolTip(tr("Save"));
  actKes->setToolTip(tr("Cut"));
  actKopyala->setToolTip(tr("Copy"));
  actYapistir->setToolTip(tr("Paste"));
  actGeriAl->setToolTip(tr("Undo"));
  actCalistir->setToolTip(tr("Run"));
}

// Shows the file name without its folder: /work/lab1.kvl gives "Korvel Editor - lab1.kvl". Must be
// called after fileName changes, as nothing else refreshes the title then.
void TfrmEditor::UpdateCaption() {
  if (fileName.isEmpty())
    setWindowTitle(tr("Korvel Editor"));
  else
    setWindowTitle(tr("Korvel Editor - %1").arg(QFileInfo(fileName).fileName()));
}

// setWindowState in the constructor already sends a change event, before the menus exist; the type
// test keeps Retranslate from running on null pointers.
void TfrmEditor::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QMainWindow::changeEvent(event);
}

// ---------------------------------------------------------------------------
// File commands
// ---------------------------------------------------------------------------

bool TfrmEditor::IsModified() const { return edtEditor->document()->isModified(); }

QStringList TfrmEditor::Lines() const { return edtEditor->Lines(); }

bool TfrmEditor::AskToSaveBeforeEnd() { return AskToSave(); }

// Returns true when the caller may go on to replace or hide the text. Answering No leaves the
// modified flag set, so if the text stays, the next such command asks again. A set askSaveQuestion
// takes the place of the message box.
bool TfrmEditor::AskToSave() {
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

// Narrows the outcome to three values: whatever is neither Yes nor No, such as closing the box,
// becomes Cancel, and AskToSave then stops the command.
QMessageBox::StandardButton TfrmEditor::AskSaveQuestionBox() {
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

// Returns an empty string when cancelled. The dialog starts in the folder of the current file, or
// else in the folder stored by an earlier accepted Open dialog; the Save dialog keeps its own.
QString TfrmEditor::AskOpenFileNameDialog() {
  QFileDialog dialog(this, tr("Open"));
  dialog.setObjectName(QStringLiteral("dlgOpen"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QStringLiteral("kvl"));
  dialog.setNameFilters({tr("Example Kvl Files (*.kvl)"), tr("All files (*)")});
  if (!fileName.isEmpty())
    dialog.setDirectory(QFileInfo(fileName).absolutePath());
  else if (const QString folder = Korvel::StoredFolder(Korvel::DialogFolder::Open); !folder.isEmpty())
    dialog.setDirectory(folder);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  // Reached only after acceptance, so browsing around and then cancelling leaves the remembered
  // folder unchanged.
  Korvel::StoreFolder(Korvel::DialogFolder::Open, dialog.directory().absolutePath());
  return dialog.selectedFiles().constFirst();
}

// A preset is split into folder and name: /work/lab1.kvl opens /work with lab1.kvl filled in. With
// no preset the stored Save folder is used, if there is one.
QString TfrmEditor::AskSaveFileNameDialog(const QString& preset) {
  QFileDialog dialog(this, tr("Save As"));
  dialog.setObjectName(QStringLiteral("dlgSave"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // A name typed without a suffix gets this one, so lab1 is returned as lab1.kvl.
  dialog.setDefaultSuffix(QStringLiteral("kvl"));
  dialog.setNameFilters({tr("Example Kvl Files (*.kvl)"), tr("All Files (*)")});
  if (!preset.isEmpty()) {
    const QFileInfo info(preset);
    dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
  } else if (const QString folder = Korvel::StoredFolder(Korvel::DialogFolder::Save); !folder.isEmpty()) {
    dialog.setDirectory(folder);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  Korvel::StoreFolder(Korvel::DialogFolder::Save, dialog.directory().absolutePath());
  return dialog.selectedFiles().constFirst();
}

// Cancel is the default button, so pressing Enter by reflex does not lose characters. An answer
// other than Save makes WriteFile return before it opens the file.
bool TfrmEditor::ConfirmLossySaveBox(const QString& path) {
  const auto answer = QMessageBox::warning(
      this, QGuiApplication::applicationDisplayName(),
      tr("The text holds characters that the Turkish code page (Windows-1254) of \"%1\" cannot hold. "
         "They would be saved as \"?\".\n\nSave anyway?")
          .arg(QDir::toNativeSeparators(path)),
      QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Cancel);
  return answer == QMessageBox::Save;
}

// Reads and checks the whole file before it touches the editor, so after a false return the old
// text, encoding and modified flag are still in place. Setting fileName is left to OpenFile.
bool TfrmEditor::LoadFile(const QString& path) {
  QFile file(path);
  // Tested apart from open() so that the user gets a plain reason instead of a system error text.
  if (QFileInfo(path).isDir()) {
    Korvel::ShowErrorBox(
        this, tr("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), tr("It is a folder")));
    return false;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    Korvel::ShowErrorBox(
        this, tr("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return false;
  }
  const QByteArray bytes = file.readAll();
  // readAll returns what it could get and does not signal failure itself; without this test a
  // partly read file would be shown as if complete.
  if (file.error() != QFileDevice::NoError) {
    Korvel::ShowErrorBox(
        this, tr("Cannot read file \"%1\". %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return false;
  }
  // A view into bytes, not a copy, so bytes must stay alive and unchanged until the decoding is
  // done.
  const std::string_view raw(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  const SourceEncoding encoding = korvel::DetectEncoding(raw);
  const std::vector<std::string> lines = korvel::SplitLines(korvel::DecodeSource(raw, encoding));
  QStringList text;
  text.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& line : lines) text.append(QString::fromStdString(line));

  // Also drops the undo history, so Undo cannot bring back the text of the previous file.
  edtEditor->setPlainText(text.join(QLatin1Char('\n')));
  edtEditor->document()->setModified(false);
  // WriteFile encodes with this value, so it has to change together with the text.
  encoding_ = encoding;
  // Gets the bytes as they were on disk, not the decoded text, just as WriteFile passes the bytes
  // it wrote.
  fileWatch->Remember(path, bytes);
  return true;
}

// Encodes the text with encoding_ and replaces the file at path. Returns Saved after a successful
// commit; a refused lossy save or a write error returns Abandoned and leaves the modified flag as
// it was. It does not set fileName, which is up to SaveAs.
TfrmEditor::SaveOutcome TfrmEditor::WriteFile(const QString& path) {
  const QStringList lines = Lines();
  std::string utf8;
  // Every line ends with CR LF; an empty text is an empty file.
  if (!(lines.size() == 1 && lines.constFirst().isEmpty())) {
    std::vector<std::string> asStd;
    asStd.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines) asStd.push_back(line.toStdString());
    utf8 = korvel::JoinLines(asStd) + "\r\n";
  }
  // Set by EncodeSource. The question it leads to comes before the file is opened, so refusing
  // changes nothing on disk.
  bool lossless = true;
  const std::string bytes = korvel::EncodeSource(utf8, encoding_, &lossless);
  if (!lossless && !(confirmLossySave ? confirmLossySave(path) : ConfirmLossySaveBox(path)))
    return SaveOutcome::Abandoned;

  // Written beside the old file and renamed over it, so a failure leaves the
  // previous version intact.
  QSaveFile file(path);
  // Each step runs only if the one before it succeeded. A short write counts as a failure, and the
  // old file is replaced no earlier than commit().
  bool ok = file.open(QIODevice::WriteOnly);
  if (ok)
    ok = file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
  if (ok) ok = file.commit();
  if (!ok) {
    // Fetched before cancelWriting, which can put its own message in place of the real cause.
    const QString reason = file.errorString();
    file.cancelWriting();
    Korvel::ShowErrorBox(this, tr("Cannot save file \"%1\". %2").arg(QDir::toNativeSeparators(path), reason));
    return SaveOutcome::Abandoned;
  }
  // From here on AskToSave lets commands pass without a question, so this must not happen before
  // the commit has succeeded.
  edtEditor->document()->setModified(false);
  fileWatch->Remember(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return SaveOutcome::Saved;
}

// Puts the editor back to an unnamed, unmodified, empty text. With fileName empty, the next Save
// goes to SaveAs.
void TfrmEditor::actYeniExecute() {
  if (!AskToSave()) return;
  edtEditor->clear();
  edtEditor->document()->setModified(false);
  fileName.clear();
  // There is no file whose encoding could be kept, and the encoding of the previous one must not
  // carry over.
  encoding_ = SourceEncoding::Windows1254;
  UpdateCaption();
  // Hiding comes before clearing: HideErrorList removes the line mark only while selectedError is
  // set, and ClearErrors resets it.
  HideErrorList();
  ClearErrors();
}

void TfrmEditor::actAcExecute() {
  if (!AskToSave()) return;
  const QString path = askOpenFileName ? askOpenFileName() : AskOpenFileNameDialog();
  if (path.isEmpty()) return;
  OpenFile(path);
}

// Does not ask about unsaved changes; both callers here run AskToSave first. If loading fails, the
// name, caption and error list still belong to the old text.
bool TfrmEditor::OpenFile(const QString& path) {
  if (!LoadFile(path)) return false;
  fileName = path;
  UpdateCaption();
  HideErrorList();
  ClearErrors();
  Korvel::AddRecentFile(path);
  return true;
}

TfrmEditor::SaveOutcome TfrmEditor::Save() {
  if (fileName.isEmpty()) return SaveAs();
  return WriteFile(fileName);
}

// fileName changes only after the write succeeded, so after a failure the editor stays tied to its
// former file and a later Save does not go to the path that failed.
TfrmEditor::SaveOutcome TfrmEditor::SaveAs() {
  const QString path = askSaveFileName ? askSaveFileName(fileName) : AskSaveFileNameDialog(fileName);
  if (path.isEmpty()) return SaveOutcome::DialogCancelled;
  const SaveOutcome outcome = WriteFile(path);
  if (outcome != SaveOutcome::Saved) return outcome;
  fileName = path;
  UpdateCaption();
  Korvel::AddRecentFile(path);
  return outcome;
}

// Prints the lines now in the editor, saved or not, with the window title passed along.
void TfrmEditor::actYazdirExecute() {
  Korvel::PrintLinesWithDialog(this, Lines(), windowTitle(), pageStarts);
}

void TfrmEditor::actCikisExecute() { close(); }

// AskToSave may itself save the file here. After the answer No the text and its modified flag stay
// in the hidden window.
void TfrmEditor::closeEvent(QCloseEvent* event) {
  if (AskToSave())
    event->accept();  // hides the window; the application goes on
  else
    event->ignore();
}

// A spontaneous show comes from the window system, for instance when a minimized window is
// restored, and leaves the commands alone. A show by the program gives back the commands that
// actCalistirExecute switched off.
void TfrmEditor::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!event->spontaneous()) SetFileCommandsEnabled(true);
}

// Cut and Undo are not in the list below because they also need a selection or an undo step;
// UpdateEditActions combines those with the flag stored here.
void TfrmEditor::SetFileCommandsEnabled(bool enabled) {
  fileCommandsEnabled_ = enabled;
  for (QAction* action : {actYeni, actAc, actKaydet, actFarkliKaydet, actYazdir, actDerlemeHatalari})
    action->setEnabled(enabled);
  UpdateEditActions();
}

// Works out the state afresh on each call and ignores the signals' arguments, so several signals
// can share it.
void TfrmEditor::UpdateEditActions() {
  const bool selection = edtEditor->textCursor().hasSelection();
  const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
  // The clipboard may offer no data at all, or a text that is empty; Paste is off in both cases.
  const bool clipboardText = clipboard && clipboard->hasText() && !clipboard->text().isEmpty();
  actKopyala->setEnabled(selection);
  actYapistir->setEnabled(clipboardText && !edtEditor->isReadOnly());
  // Undo and Cut are file commands too: off while the simulator has the program.
  actKes->setEnabled(fileCommandsEnabled_ && selection);
  actGeriAl->setEnabled(fileCommandsEnabled_ && edtEditor->document()->isUndoAvailable());
}

void TfrmEditor::actHakkindaExecute() {
  if (AboutBox) AboutBox->exec();
}

void TfrmEditor::actInstructionListExecute() {
  if (Form1) Form1->ShowFor(this);
}

// Without a focused widget in this window the command goes to the editor. A focused widget lacking
// the slot, such as the error list for "copy", gets nothing, and the command is not passed on.
void TfrmEditor::InvokeOnFocused(const char* slot) {
  QWidget* target = QApplication::focusWidget();
  if (!target || target->window() != this) target = edtEditor;
  // Only edit controls answer these; anything else ignores the command.
  const QMetaObject* meta = target->metaObject();
  // The meta-object lists methods by full signature, so "undo" is looked up as "undo()"; a
  // negative index means there is no such method.
  if (meta->indexOfMethod(QMetaObject::normalizedSignature((QByteArray(slot) + "()").constData())) < 0)
    return;
  QMetaObject::invokeMethod(target, slot);
}

// ---------------------------------------------------------------------------
// Run and the error list
// ---------------------------------------------------------------------------

void TfrmEditor::actCalistirExecute() {
  // Without a simulator there is nothing to assemble into, and the command does nothing.
  if (!frmSimulator) return;
  // START can bring the editor back while the simulator is open, even while
  // a program runs there; the machine must not be assembled into under a
  // running program, so the simulator is closed first (which ends the run).
  if (frmSimulator->isVisible()) frmSimulator->close();
  // Taken from the editor, not from the file, so unsaved changes are run too. Each line is
  // converted from UTF-8 to Windows-1254 for the assembler.
  std::vector<std::string> lines;
  for (const QString& line : Lines()) lines.push_back(korvel::Utf8ToCp1254(line.toStdString()));

  std::vector<korvel::ParserError> errors;
  // Errors come back in two ways: a returned list goes to the error list below the text, while a
  // thrown error stops the attempt with a message box and leaves the existing list as it is.
  try {
    errors = frmSimulator->Assemble(lines);
  } catch (const korvel::ParserError& error) {
    Korvel::ShowErrorBox(this, FromCp1254(error.message));
    return;
  } catch (const std::exception& error) {
    Korvel::ShowErrorBox(this, FromCp1254(error.what()));
    return;
  }
  // The editor stays open with the errors showing, and the simulator is not shown.
  if (!errors.empty()) {
    ShowErrors(errors);
    return;
  }
  HideErrorList();
  ClearErrors();
  // The editor must be hidden before the commands are switched off: its next show by the program
  // runs showEvent, which switches them on again.
  hide();
  SetFileCommandsEnabled(false);
  frmSimulator->show();
  frmSimulator->raise();
  frmSimulator->activateWindow();
}

// Replaces the old entries. The mark is removed first because ClearErrors resets selectedError,
// and UnmarkErrorLine does nothing without it.
void TfrmEditor::ShowErrors(const std::vector<korvel::ParserError>& errors) {
  UnmarkErrorLine();
  ClearErrors();
  for (const korvel::ParserError& error : errors) {
    auto object = std::make_unique<SelectionObject>();
    object->line = error.line;
    // Constructing the item with the list as parent appends it, so its row is count() - 1.
    auto* item = new QListWidgetItem(lstboxErrors);
    item->setData(kMessageRole, FromCp1254(error.message));
    // Has to come before UpdateEntryText, which reads the line from errorObjects_ and returns
    // early if the row has no object yet.
    errorObjects_.push_back(std::move(object));
    UpdateEntryText(lstboxErrors->count() - 1);
  }
  ShowErrorList();
}

// An entry shows its line, counted from 1 as the editor's lines are, before
// the assembler's message.
void TfrmEditor::UpdateEntryText(int row) {
  QListWidgetItem* item = lstboxErrors->item(row);
  if (!item || row >= static_cast<int>(errorObjects_.size())) return;
  // The stored line counts from 0: a stored 4 is shown as "5: " and the message.
  const int line = errorObjects_[static_cast<std::size_t>(row)]->line + 1;
  // The number is filled in first, so a "%1" inside the message stays as text. The message comes
  // from the item's data, which lets the entry be rebuilt when its line moves.
  item->setText(QStringLiteral("%1: %2").arg(line).arg(item->data(kMessageRole).toString()));
}

// Empties the list and errorObjects_ together, as their indexes must agree. selectedError points
// into errorObjects_ and would dangle if it were kept. The mark in the text is not removed here.
void TfrmEditor::ClearErrors() {
  lstboxErrors->clear();
  errorObjects_.clear();
  selectedError = nullptr;
}

// setChecked does not emit triggered, so setting the check mark here does not run
// actDerlemeHatalariExecute again.
void TfrmEditor::ShowErrorList() {
  lstboxErrors->show();
  actDerlemeHatalari->setChecked(true);
}

// Keeps the entries, so the menu can show the same list again; ClearErrors is what drops them.
void TfrmEditor::HideErrorList() {
  UnmarkErrorLine();
  lstboxErrors->hide();
  actDerlemeHatalari->setChecked(false);
}

// isHidden tells whether the list itself was hidden. isVisible would also be false whenever the
// whole window is hidden.
bool TfrmEditor::IsErrorListVisible() const { return !lstboxErrors->isHidden(); }

// The pointers are borrowed from errorObjects_ and become invalid once their entries are cleared
// or removed by an edit.
std::vector<const TfrmEditor::SelectionObject*> TfrmEditor::ErrorEntries() const {
  std::vector<const SelectionObject*> entries;
  for (const auto& object : errorObjects_) entries.push_back(object.get());
  return entries;
}

void TfrmEditor::actDerlemeHatalariExecute() {
  // The check mark has already flipped when a menu or short-cut triggers the
  // action; the list's own visibility decides.
  if (IsErrorListVisible())
    HideErrorList();
  else
    ShowErrorList();
  // Gives the keyboard back to the text, so typing can go on at once.
  edtEditor->setFocus();
}

// Takes the old mark away before setting the new one, and ends with the focus in the editor so
// that the marked line can be corrected directly.
void TfrmEditor::lstboxErrorsClick() {
  if (selectedError) {
    UnmarkErrorLine();
    selectedError = nullptr;
  }
  const int row = lstboxErrors->currentRow();
  // A click can also leave the item unselected, for example with Ctrl held; then the old mark is
  // gone and no new one is set.
  if (row >= 0 && row < static_cast<int>(errorObjects_.size()) && lstboxErrors->item(row)->isSelected()) {
    // A plain pointer to an object owned by errorObjects_. The objects sit behind unique_ptr, so
    // they keep their address when the vector moves its elements.
    selectedError = errorObjects_[static_cast<std::size_t>(row)].get();
    MarkErrorLine();
  }
  edtEditor->setFocus();
}

// Colours the line through the highlighter and moves the caret to its start, so any text selection
// is lost. The line is the stored number, counted from 0.
void TfrmEditor::MarkErrorLine() {
  if (!selectedError) return;
  const int line = selectedError->line;
  highlighter->SetMark(line, selectedError->color, selectedError->bold);
  QTextCursor cursor = edtEditor->textCursor();
  cursor.setPosition(edtEditor->LineStartPosition(line));
  edtEditor->setTextCursor(cursor);
  edtEditor->ensureCursorVisible();
}

// Removes the mark but leaves selectedError set; callers that drop the entry reset it themselves.
void TfrmEditor::UnmarkErrorLine() {
  if (!selectedError) return;
  highlighter->ClearMark();
}

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

void TfrmEditor::edtEditorKeyDown(QKeyEvent* event) {
  // Any key removes the mark. The pointer is reset before the switch because an entry deleted
  // below could be the one it points to.
  UnmarkErrorLine();
  selectedError = nullptr;
  if (errorObjects_.empty()) return;

  std::vector<std::int32_t> lines;
  // Same order as errorObjects_, so an index in the result stands for the same entry.
  for (const auto& object : errorObjects_) lines.push_back(object->line);
  const QTextCursor cursor = edtEditor->textCursor();

  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // With a selection, the place that counts is its start. If that is position 12 in a block
      // beginning at 10, the column passed on is 2.
      const QTextBlock block = edtEditor->document()->findBlock(cursor.selectionStart());
      SetEntryLines(Korvel::ErrorLinesAfterEnter(lines, block.blockNumber(),
                                                 cursor.selectionStart() - block.position()));
      break;
    }
    case Qt::Key_Delete:
    case Qt::Key_Backspace: {
      // Both ends are converted before subtracting, so start and length are in the same units as
      // each other. Without a selection the length is 0, and the key decides what is removed.
      const std::int64_t start = edtEditor->ToCrLfPosition(cursor.selectionStart());
      const std::int64_t length = edtEditor->ToCrLfPosition(cursor.selectionEnd()) - start;
      const auto key =
          event->key() == Qt::Key_Delete ? Korvel::RemovalKey::Delete : Korvel::RemovalKey::Backspace;
      const auto result = Korvel::ErrorLinesAfterRemoval(lines, edtEditor->LineLengths(), start, length, key);
      // Remove from the back so the rows still match.
      for (std::size_t index = result.size(); index-- > 0;) {
        // An empty result means the entry's line is gone. With three entries and the middle one
        // empty, row 2 is updated first, then row 1 removed, then row 0 updated, so no index is
        // used after it has shifted.
        if (result[index]) {
          errorObjects_[index]->line = *result[index];
          UpdateEntryText(static_cast<int>(index));
        } else {
          // takeItem hands the item over to the caller, so it must be deleted here. The matching
          // object goes next, which keeps rows and errorObjects_ aligned.
          delete lstboxErrors->takeItem(static_cast<int>(index));
          errorObjects_.erase(errorObjects_.begin() + static_cast<std::ptrdiff_t>(index));
        }
      }
      break;
    }
    default:
      break;
  }
}

// Stores the new numbers and rewrites the entries' texts. Stopping at the shorter of the two
// vectors keeps the index in range should their sizes differ.
void TfrmEditor::SetEntryLines(const std::vector<std::int32_t>& lines) {
  for (std::size_t index = 0; index < lines.size() && index < errorObjects_.size(); ++index) {
    errorObjects_[index]->line = lines[index];
    UpdateEntryText(static_cast<int>(index));
  }
}
