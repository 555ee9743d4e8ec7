#include "ui/Startup.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>
#include <exception>

#include "assembler/SourceText.h"
#include "ui/ErrorBox.h"
#include "ui/Globals.h"
#include "ui/Language.h"
#include "ui/Settings.h"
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
  return QString::fromStdString(korvel::Cp1254ToUtf8(error.what()));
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
  } catch (const korvel::ParserError& error) {
    ShowErrorBox(nullptr, QString::fromStdString(korvel::Cp1254ToUtf8(error.message)));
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

  // Where the user left off: language and window places, when settings are kept.
  if (const int locale = StoredLanguage()) SwitchLanguage(locale);
  for (QWidget* window : std::initializer_list<QWidget*>{Form2, frmEditor, frmSimulator, AboutBox, Form1})
    KeepWindowGeometry(window);

  Form2->show();
  if (!arguments.isEmpty()) {
    frmEditor->OpenFile(arguments.constFirst());
    ShowWindow(frmEditor);
  }
}

void DestroyWindows() {
  StoreVisibleWindowGeometries();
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

void RunSmokeTest() {
  QTimer::singleShot(0, [] {
    QStringList problems;
    auto expectVisible = [&problems](QWidget* window, bool visible) {
      QCoreApplication::processEvents();
      if (window->isVisible() != visible)
        problems << QStringLiteral("%1 is %2").arg(window->objectName(), visible ? "not shown" : "still shown");
    };
    expectVisible(Form2, true);
    ShowWindow(frmEditor);
    expectVisible(frmEditor, true);
    if (!frmEditor->fileName.isEmpty()) {
      // A given program is assembled into the simulator window, which closes back to the editor.
      frmEditor->actCalistirExecute();
      expectVisible(frmSimulator, true);
      frmSimulator->close();
      expectVisible(frmSimulator, false);
    }
    AboutBox->show();
    expectVisible(AboutBox, true);
    ShowWindow(Form1);
    expectVisible(Form1, true);
    if (!SwitchLanguage(kLocaleTurkish))
      problems << QStringLiteral("no Turkish translation in %1").arg(TranslationDirectory());
    for (QWidget* window : std::initializer_list<QWidget*>{Form1, AboutBox, frmEditor}) {
      window->close();
      expectVisible(window, false);
    }
    if (problems.isEmpty())
      std::printf("korvel: smoke test passed: windows opened and closed, translations from %s\n",
                  qPrintable(QDir::toNativeSeparators(TranslationDirectory())));
    else
      std::fprintf(stderr, "korvel: smoke test failed: %s\n", qPrintable(problems.join(QStringLiteral("; "))));
    std::fflush(stdout);
    QCoreApplication::exit(problems.isEmpty() ? 0 : 1);
  });
}

int RunApplication(int argc, char** argv) {
  Application app(argc, argv);
  try {
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    // --smoke-test opens and closes every window and ends; it keeps no
    // settings, so a check of an installed copy leaves the user's alone.
    const bool smokeTest = arguments.removeAll(QStringLiteral("--smoke-test")) > 0;
    SetSettingsFile(smokeTest ? QString() : DefaultSettingsFile());
    SetAsideBrokenSettings();
    StartApplication(arguments);
    if (smokeTest) RunSmokeTest();
    const int code = QApplication::exec();
    DestroyWindows();
    return code;
  } catch (const std::exception& error) {
    ShowErrorBox(nullptr, MessageOf(error));
  } catch (const korvel::ParserError& error) {
    ShowErrorBox(nullptr, QString::fromStdString(korvel::Cp1254ToUtf8(error.message)));
  }
  return 0;
}

}  // namespace Korvel
