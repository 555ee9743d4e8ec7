// Start-up and ending of the application: the visual style, the title, the
// five windows (made and wired in AppWindows.cpp), and the one way out.
#pragma once

#include <QStringList>
#include <functional>

namespace korvel {

// Applies the program's own style sheet from its resources. Returns false,
// leaving the default look, when it cannot be loaded.
bool ApplyStyle();

// Style, title, the five windows (start window, editor, simulator, about box,
// instruction-set window) created and wired into Windows(); shows the start
// window. arguments are the program's arguments without the program name: a
// source file given there is opened in the editor, which is shown; so is the
// editor when text left by one that did not end cleanly is recovered.
void StartApplication(const QStringList& arguments);

// Deletes the five windows, the last created first, and clears Windows().
void DestroyWindows();

class EditorWindow;

// Asks the editor's save question; unless the user cancels, ends the message
// loop and returns true.
bool RequestApplicationEnd(EditorWindow& editor);

// What ends the message loop; tests replace it. An empty function restores
// the default.
void SetApplicationEndHook(std::function<void()> hook);

// Opens and closes every window (assembling a given file into the simulator),
// switches to Turkish, reports on standard output and ends the message loop
// with 0, or 1 after a failure. For checking an installed copy.
void RunSmokeTest();

// main(): runs the whole program and returns its exit code. Settings are
// kept in DefaultSettingsFile() and recovery copies in DefaultRecoveryFolder();
// "--smoke-test" runs RunSmokeTest and keeps neither.
int RunApplication(int argc, char** argv);

}  // namespace korvel
