#include "ui/AppWindows.h"

#include <QCloseEvent>
#include <QObject>

#include "ui/AboutBox.h"
#include "ui/EditorWindow.h"
#include "ui/InstructionSetWindow.h"
#include "ui/ScreenFit.h"
#include "ui/SimulatorWindow.h"
#include "ui/StartWindow.h"
#include "ui/Startup.h"

namespace korvel {

void ShowWindow(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

namespace {

// The start window is the main window: closing it ends the program, so
// unsaved text in the editor gets its question first, and a cancelled
// question keeps the window open.
class EndOnMainWindowClose : public QObject {
 public:
  EndOnMainWindowClose(StartWindow* start, EditorWindow* editor) : QObject(start), editor_(editor) {
    start->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Close || RequestApplicationEnd(*editor_)) return false;
    event->ignore();
    return true;
  }

 private:
  EditorWindow* editor_;
};

}  // namespace

AppWindows CreateWindows() {
  AppWindows windows;
  StartWindow* start = windows.start = new StartWindow;
  EditorWindow* editor = windows.editor = new EditorWindow;
  SimulatorWindow* simulator = windows.simulator = new SimulatorWindow;
  AboutBox* about = windows.about = new AboutBox;
  InstructionSetWindow* instructionSet = windows.instructionSet = new InstructionSetWindow;

  for (QWidget* window : std::initializer_list<QWidget*>{start, editor, simulator, about, instructionSet})
    KeepOnScreen(window);
  editor->SetSimulator(simulator);
  new EndOnMainWindowClose(start, editor);
  QObject::connect(start, &StartWindow::editorRequested, editor, [editor] { ShowWindow(editor); });
  QObject::connect(editor, &EditorWindow::aboutRequested, about, [about] { about->exec(); });
  QObject::connect(editor, &EditorWindow::instructionSetRequested, instructionSet,
                   [instructionSet, editor] { instructionSet->ShowFor(editor); });
  QObject::connect(simulator, &SimulatorWindow::editorRequested, editor, [editor] { ShowWindow(editor); });
  QObject::connect(simulator, &SimulatorWindow::aboutRequested, about, [about] { about->exec(); });
  QObject::connect(simulator, &SimulatorWindow::instructionSetRequested, instructionSet,
                   [instructionSet, simulator] { instructionSet->ShowFor(simulator); });
  QObject::connect(simulator, &SimulatorWindow::exitRequested, start,
                   [editor] { RequestApplicationEnd(*editor); });
  return windows;
}

AppWindows& Windows() {
  static AppWindows windows;
  return windows;
}

}  // namespace korvel
