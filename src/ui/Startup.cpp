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
#include "ui/AppWindows.h"
#include "ui/Application.h"
#include "ui/Language.h"
#include "ui/Resources.h"
#include "ui/Settings.h"
#include "ui/AboutBox.h"
#include "ui/EditorWindow.h"
#include "ui/StartWindow.h"
#include "ui/InstructionSetWindow.h"
#include "ui/SimulatorWindow.h"
#include "ui/Theme.h"

namespace korvel {

namespace {

std::function<void()>& EndHook() {
  static std::function<void()> hook;
  return hook;
}

void ShowWindow(QWidget* window) {
  if (!window) return;
  window->show();
  window->raise();
  window->activateWindow();
}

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

  AppWindows& windows = Windows();
  windows.start = new StartWindow;
  windows.editor = new EditorWindow;
  windows.simulator = new SimulatorWindow;
  windows.about = new AboutBox;
  windows.instructionSet = new InstructionSetWindow;

  // The one place where the windows are wired together.
  EditorWindow* editor = windows.editor;
  SimulatorWindow* simulator = windows.simulator;
  AboutBox* about = windows.about;
  InstructionSetWindow* instructionSet = windows.instructionSet;
  editor->SetSimulator(simulator);
  QObject::connect(windows.start, &StartWindow::editorRequested, editor, [editor] { ShowWindow(editor); });
  QObject::connect(editor, &EditorWindow::aboutRequested, about, [about] { about->exec(); });
  QObject::connect(editor, &EditorWindow::instructionSetRequested, instructionSet,
                   [instructionSet, editor] { instructionSet->ShowFor(editor); });
  QObject::connect(simulator, &SimulatorWindow::editorRequested, editor, [editor] { ShowWindow(editor); });
  QObject::connect(simulator, &SimulatorWindow::aboutRequested, about, [about] { about->exec(); });
  QObject::connect(simulator, &SimulatorWindow::instructionSetRequested, instructionSet,
                   [instructionSet, simulator] { instructionSet->ShowFor(simulator); });
  QObject::connect(simulator, &SimulatorWindow::exitRequested, windows.start, [] { RequestApplicationEnd(); });

  // Where the user left off: language and window places, when settings are
  // kept. The simulator opens maximised every time, so its place is not kept.
  if (const int locale = StoredLanguage()) SwitchLanguage(locale);
  for (QWidget* window : std::initializer_list<QWidget*>{windows.start, editor, about, instructionSet})
    KeepWindowGeometry(window);
  KeepWindowState(simulator);

  windows.start->show();
  if (!arguments.isEmpty()) {
    editor->OpenFile(arguments.constFirst());
    ShowWindow(editor);
  }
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

bool RequestApplicationEnd() {
  EditorWindow* editor = Windows().editor;
  if (editor && !editor->AskToSaveBeforeEnd()) return false;
  if (EndHook())
    EndHook()();
  else
    QCoreApplication::exit(0);
  return true;
}

void SetApplicationEndHook(std::function<void()> hook) { EndHook() = std::move(hook); }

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
    if (!windows.editor->fileName.isEmpty()) {
      // A given program is assembled into the simulator window, which closes back to the editor.
      windows.editor->onRun();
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
  } catch (...) {
    ShowCaughtError();
  }
  return 0;
}

}  // namespace korvel
