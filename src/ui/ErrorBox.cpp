#include "ui/ErrorBox.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <utility>

#include "ui/Hook.h"

namespace korvel {

namespace {
Hook<const QString&> errorBoxHook;
}  // namespace

QString ErrorBoxText(const QString& message) {
  if (message.isEmpty() || message.endsWith(QLatin1Char('.'))) return message;
  return message + QLatin1Char('.');
}

void SetErrorBoxHook(std::function<void(const QString&)> hook) { errorBoxHook.Set(std::move(hook)); }

void ShowErrorBox(QWidget* parent, const QString& message) {
  const QString text = ErrorBoxText(message);
  if (errorBoxHook.Call(text)) return;
  QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text,
                  QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace korvel
