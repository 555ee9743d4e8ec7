#include "ui/Startup.h"

#include <QFile>
#include <QIcon>
#include <QStyleFactory>
#include <exception>

#include "assembler/SourceText.h"
#include "ui/ErrorBox.h"
#include "ui/Globals.h"
#include "ui/formAbout.h"
#include "ui/formEditor.h"
#include "ui/formOpen.h"
#include "ui/formRules.h"
#include "ui/formSimulator.h"

static void InitAppResources() { Q_INIT_RESOURCE(app); }

namespace Korvel {

namespace {

std::function<void()>& EndHook() {
  static std::function<void()> hook;
  return hook;
}

QString MessageOf(const std::exception& error) {
  // Messages of the core are Windows-1254 text.
  return QString::fromStdString(OrnekKVL::Cp1254ToUtf8(error.what()));
}

void ShowWindow(QWidget* window) {
  if (!window) return;
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowErrorBox(nullptr, MessageOf(error));
  } catch (const OrnekKVL::ParserError& error) {
    ShowErrorBox(nullptr, QString::fromStdString(OrnekKVL::Cp1254ToUtf8(error.message)));
  }
  return false;
}

bool ApplyStyle() {
  InitAppResources();
  QFile file(QStringLiteral(":/app/style/korvel-blue.qss"));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QString sheet = QString::fromUtf8(file.readAll());
  if (sheet.isEmpty()) return false;
  // A flat base style, so the sheet looks the same on every desktop.
  if (QStyle* base = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(base);
  qApp->setStyleSheet(sheet);
  return true;
}

void StartApplication(const QStringList& arguments) {
  InitAppResources();
  ApplyStyle();
  QCoreApplication::setApplicationName(QStringLiteral("Korvel"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/korvel.svg")));
  // Only the start window's closing (or the simulator's Exit) ends the
  // program; closing the other windows merely hides them.
  QApplication::setQuitOnLastWindowClosed(false);

  Form2 = new TForm2;
  frmEditor = new TfrmEditor;
  frmSimulator = new TfrmSimulator;
  AboutBox = new TAboutBox;
  Form1 = new TForm1;

  QObject::connect(frmSimulator, &TfrmSimulator::editorRequested, frmEditor, [] { ShowWindow(frmEditor); });
  QObject::connect(frmSimulator, &TfrmSimulator::aboutRequested, AboutBox, [] { AboutBox->exec(); });
  QObject::connect(frmSimulator, &TfrmSimulator::instructionSetRequested, Form1,
                   [] { Form1->ShowFor(frmSimulator); });
  QObject::connect(frmSimulator, &TfrmSimulator::exitRequested, Form2, [] { RequestApplicationEnd(); });

  Form2->show();
  if (!arguments.isEmpty()) {
    frmEditor->OpenFile(arguments.constFirst());
    ShowWindow(frmEditor);
  }
}

void DestroyWindows() {
  delete Form1;
  Form1 = nullptr;
  delete AboutBox;
  AboutBox = nullptr;
  delete frmSimulator;
  frmSimulator = nullptr;
  delete frmEditor;
  frmEditor = nullptr;
  delete Form2;
  Form2 = nullptr;
}

bool RequestApplicationEnd() {
  if (frmEditor && !frmEditor->AskToSaveBeforeEnd()) return false;
  if (EndHook())
    EndHook()();
  else
    QCoreApplication::exit(0);
  return true;
}

void SetApplicationEndHook(std::function<void()> hook) { EndHook() = std::move(hook); }

int RunApplication(int argc, char** argv) {
  Application app(argc, argv);
  try {
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    StartApplication(arguments);
    const int code = QApplication::exec();
    DestroyWindows();
    return code;
  } catch (const std::exception& error) {
    ShowErrorBox(nullptr, MessageOf(error));
  } catch (const OrnekKVL::ParserError& error) {
    ShowErrorBox(nullptr, QString::fromStdString(OrnekKVL::Cp1254ToUtf8(error.message)));
  }
  return 0;
}

}  // namespace Korvel
