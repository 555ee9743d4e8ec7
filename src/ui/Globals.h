// The five windows of the application, one instance each, created at start-up
// in this order and alive until the program ends. Windows reach one another
// through these pointers; any of them may be null in a test that builds only
// some of the windows.
#pragma once

class TForm2;
class TfrmEditor;
class TfrmSimulator;
class TAboutBox;
class TForm1;

extern TForm2* Form2;                // start window (the main window)
extern TfrmEditor* frmEditor;        // editor
extern TfrmSimulator* frmSimulator;  // simulator
extern TAboutBox* AboutBox;          // about box
extern TForm1* Form1;                // instruction-set window
