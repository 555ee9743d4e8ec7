#include "ui/Globals.h"

TForm2* Form2 = nullptr;
TfrmEditor* frmEditor = nullptr;
TfrmSimulator* frmSimulator = nullptr;
TAboutBox* AboutBox = nullptr;
TForm1* Form1 = nullptr;
