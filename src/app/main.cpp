// The Korvel program: start-up lives in the window library so that tests
// start the application exactly as this does.
#include "ui/Startup.h"

int main(int argc, char** argv) { return korvel::RunApplication(argc, argv); }
