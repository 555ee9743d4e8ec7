#include "ui/Startup.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>
#include <exception>

#include "assembler/SourceText.h"
#include "ui/AboutBox.h"
#include "ui/AppWindows.h"
#include "ui/Application.h"
#include "ui/EditorRecovery.h"
#include "ui/EditorWindow.h"
#include "ui/Hook.h"
#include "ui/InstructionSetWindow.h"
#include "ui/Language.h"
#include "ui/Resources.h"
#include "ui/Settings.h"
#include "ui/SimulatorWindow.h"
#include "ui/StartWindow.h"
#include "ui/Theme.h"

namespace korvel {

namespace {

Hook<> endHook;

}  // namespace

bool ApplyStyle() {
  InitResources();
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
  InitResources();
  ApplyStyle();
  Theme::Instance().ApplyStored();
  QCoreApplication::setApplicationName(QStringLiteral("Korvel"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/korvel.svg")));
  // Only the start window's closing (or the simulator's Exit) ends the
  // program; closing the other windows merely hides them.
  QApplication::setQuitOnLastWindowClosed(false);

  const AppWindows& windows = Windows() = CreateWindows();
  EditorWindow* editor = windows.editor;

  // Where the user left off: language and window places, when settings are
  // kept. The simulator opens maximised every time, so its place is not kept.
  if (const int locale = StoredLanguage()) SwitchLanguage(locale);
  for (QWidget* window :
       std::initializer_list<QWidget*>{windows.start, editor, windows.about, windows.instructionSet})
    KeepWindowGeometry(window);
  KeepWindowState(windows.simulator);

  windows.start->show();
  if (!arguments.isEmpty()) editor->OpenFile(arguments.constFirst());
  // Text that a crashed or killed editor did not save is offered back first.
  if (editor->OfferRecovery() || !arguments.isEmpty()) ShowWindow(editor);
}

void DestroyWindows() {
  StoreVisibleWindowGeometries();
  AppWindows& windows = Windows();
  delete windows.instructionSet;
  delete windows.about;
  delete windows.simulator;
  delete windows.editor;
  delete windows.start;
  windows = AppWindows();
}

bool RequestApplicationEnd(EditorWindow& editor) {
  if (!editor.AskToSave()) return false;
  editor.EndRecovery();
  if (!endHook.Call()) QCoreApplication::exit(0);
  return true;
}

void SetApplicationEndHook(std::function<void()> hook) { endHook.Set(std::move(hook)); }

void RunSmokeTest() {
  QTimer::singleShot(0, [] {
    const AppWindows& windows = Windows();
    QStringList problems;
    auto expectVisible = [&problems](QWidget* window, bool visible) {
      QCoreApplication::processEvents();
      if (window->isVisible() != visible)
        problems << QStringLiteral("%1 is %2").arg(window->objectName(), visible ? "not shown" : "still shown");
    };
    expectVisible(windows.start, true);
    ShowWindow(windows.editor);
    expectVisible(windows.editor, true);
    if (!windows.editor->FileName().isEmpty()) {
      // A given program is assembled into the simulator window, which closes back to the editor.
      windows.editor->Run();
      expectVisible(windows.simulator, true);
      windows.simulator->close();
      expectVisible(windows.simulator, false);
    }
    windows.about->show();
    expectVisible(windows.about, true);
    ShowWindow(windows.instructionSet);
    expectVisible(windows.instructionSet, true);
    if (!SwitchLanguage(kLocaleTurkish))
      problems << QStringLiteral("no Turkish translation in %1").arg(TranslationDirectory());
    for (QWidget* window : std::initializer_list<QWidget*>{windows.instructionSet, windows.about, windows.editor}) {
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
  // Named before anything can be said: a box about a broken settings file
  // comes before the windows, and the data folder is named after it too.
  QCoreApplication::setApplicationName(QStringLiteral("Korvel"));
  try {
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    // --smoke-test opens and closes every window and ends; it keeps no
    // settings, so a check of an installed copy leaves the user's alone.
    const bool smokeTest = arguments.removeAll(QStringLiteral("--smoke-test")) > 0;
    SetSettingsFile(smokeTest ? QString() : DefaultSettingsFile());
    SetRecoveryFolder(smokeTest ? QString() : DefaultRecoveryFolder());
    SetAsideBrokenSettings();
    StartApplication(arguments);
    if (smokeTest) RunSmokeTest();
    const int code = QApplication::exec();
    DestroyWindows();
    return code;
  } catch (...) {
    ShowCaughtError();
  }
  return 0;
}

}  // namespace korvel
