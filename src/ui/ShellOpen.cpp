#include "ui/ShellOpen.h"

#include <QDesktopServices>

#include <utility>

#include "ui/Hook.h"

namespace korvel {

namespace {
Hook<const QUrl&> openUrlHook;
}  // namespace

void OpenUrl(const QUrl& url) {
  if (!openUrlHook.Call(url)) QDesktopServices::openUrl(url);
}

void SetOpenUrlHook(std::function<void(const QUrl&)> hook) { openUrlHook.Set(std::move(hook)); }

}  // namespace korvel
