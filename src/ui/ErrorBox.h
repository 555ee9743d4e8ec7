// The application's standard error box: stop icon, one OK button, the
// application's title as caption, and a final period added to the message
// when it lacks one. Every error shown to the user goes through here.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace korvel {

void ShowErrorBox(QWidget* parent, const QString& message);

// When a hook is set, ShowErrorBox calls it with the message (period added)
// instead of showing the box. An empty function removes the hook.
void SetErrorBoxHook(std::function<void(const QString&)> hook);

// The message as the box shows it.
QString ErrorBoxText(const QString& message);

}  // namespace korvel
