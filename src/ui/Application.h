// The application object of the Korvel program.
#pragma once

#include <QApplication>

namespace korvel {

// The application object: an error escaping an event handler is shown in the
// standard error box and the program goes on.
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Inside a catch block: shows the error being handled, a standard exception
// or an assembler error, in the error box; any other kind goes on upwards.
void ShowCaughtError();

}  // namespace korvel
