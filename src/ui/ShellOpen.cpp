#include "ui/ShellOpen.h"

#include <QDesktopServices>

namespace korvel {

namespace {
std::function<void(const QUrl&)>& Hook() {
  static std::function<void(const QUrl&)> hook;
  return hook;
}
}  // namespace

void OpenUrl(const QUrl& url) {
  if (Hook()) {
    Hook()(url);
    return;
  }
  QDesktopServices::openUrl(url);
}

void SetOpenUrlHook(std::function<void(const QUrl&)> hook) { Hook() = std::move(hook); }

}  // namespace korvel
