#include "ui/Application.h"

#include <exception>

#include "assembler/ParserError.h"
#include "assembler/SourceText.h"
#include "ui/ErrorBox.h"

namespace korvel {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowCaughtError();
  }
  return false;
}

void ShowCaughtError() {
  // Messages of the core are Windows-1254 text.
  try {
    throw;
  } catch (const std::exception& error) {
    ShowErrorBox(nullptr, QString::fromStdString(korvel::Cp1254ToUtf8(error.what())));
  } catch (const korvel::ParserError& error) {
    ShowErrorBox(nullptr, QString::fromStdString(korvel::Cp1254ToUtf8(error.message)));
  }
}

}  // namespace korvel
