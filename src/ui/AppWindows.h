// The five windows of the running application, created by StartApplication
// in this order and deleted by DestroyWindows. Only start-up and tests look
// them up here; the windows themselves talk through the signals that
// start-up connects.
#pragma once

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

// All null before start-up and after DestroyWindows.
AppWindows& Windows();

}  // namespace korvel
