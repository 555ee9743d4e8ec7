// The five windows of the running application and the one place where they
// are wired together: each window announces what it needs through signals,
// and CreateWindows connects those signals to the window that answers. Only
// start-up and tests look the windows up here; the windows never do.
#pragma once

class QWidget;

namespace korvel {

class AboutBox;
class EditorWindow;
class InstructionSetWindow;
class SimulatorWindow;
class StartWindow;

struct AppWindows {
  StartWindow* start = nullptr;  // the main window
  EditorWindow* editor = nullptr;
  SimulatorWindow* simulator = nullptr;
  AboutBox* about = nullptr;
  InstructionSetWindow* instructionSet = nullptr;
};

// Creates the five windows in the order above and connects them. None is
// shown; the caller owns them.
AppWindows CreateWindows();

// Shows a window and brings it to the front.
void ShowWindow(QWidget* window);

// The running application's windows: all null before start-up and after
// DestroyWindows.
AppWindows& Windows();

}  // namespace korvel
