// Hands a web address or a local page to the desktop's viewer. Every such
// request of the application goes through OpenUrl, so tests can watch them.
#pragma once

#include <QUrl>
#include <functional>

namespace korvel {

// Asks the desktop to open the address; the outcome is not examined (no
// browser, no network: nothing is reported).
void OpenUrl(const QUrl& url);

// When set, OpenUrl calls the hook instead of the desktop. An empty function
// removes it.
void SetOpenUrlHook(std::function<void(const QUrl&)> hook);

}  // namespace korvel
