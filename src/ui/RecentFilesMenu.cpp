#include "ui/RecentFilesMenu.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>

#include "ui/ErrorBox.h"
#include "ui/Settings.h"

namespace korvel {

namespace {
// Long paths are shortened in the middle; the whole path is the tooltip.
constexpr int kShownPathLength = 70;

QString ShownPath(const QString& path) {
  QString shown = QDir::toNativeSeparators(path);
  if (shown.size() > kShownPathLength) {
    const int keep = (kShownPathLength - 3) / 2;
    shown = shown.left(keep) + QStringLiteral("...") + shown.right(keep);
  }
  // A single & would turn the next character into a short-cut.
  return shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
}  // namespace

RecentFilesMenu::RecentFilesMenu(QWidget* parent) : QMenu(parent) {
  setObjectName(QStringLiteral("recentFilesMenu"));
  setToolTipsVisible(true);
  setTitle(tr("&Recent files"));
  // Another window or a second Korvel may have changed the list meanwhile.
  if (auto* menu = qobject_cast<QMenu*>(parent)) connect(menu, &QMenu::aboutToShow, this, &RecentFilesMenu::Refresh);
  connect(this, &QMenu::aboutToShow, this, &RecentFilesMenu::Refresh);
  Refresh();
}

void RecentFilesMenu::Refresh() {
  // Later, not now: Refresh also runs from an entry's own triggered signal.
  for (QAction* action : actions()) {
    removeAction(action);
    action->deleteLater();
  }
  const QStringList files = RecentFiles();
  for (int index = 0; index < files.size(); ++index) {
    const QString path = files.at(index);
    QAction* action = addAction(QStringLiteral("&%1 %2").arg(index + 1).arg(ShownPath(path)));
    action->setToolTip(QDir::toNativeSeparators(path));
    action->setData(path);
    connect(action, &QAction::triggered, this, [this, path] { Choose(path); });
  }
  menuAction()->setEnabled(!files.isEmpty());
}

void RecentFilesMenu::Choose(const QString& path) {
  // Whatever is there now is the editor's to open or refuse with its reason.
  if (!QFileInfo::exists(path)) {
    RemoveRecentFile(path);
    Refresh();
    ShowErrorBox(OwnerWindow(),
                 tr("The file \"%1\" no longer exists. It was removed from the recent files.")
                     .arg(QDir::toNativeSeparators(path)));
    return;
  }
  emit openRequested(path);
}

// The menus it hangs from are windows of their own, hidden once an entry is
// chosen; the box belongs to the window whose menu bar holds them, and opens
// centred on it.
QWidget* RecentFilesMenu::OwnerWindow() const {
  QWidget* owner = parentWidget();
  while (qobject_cast<QMenu*>(owner)) owner = owner->parentWidget();
  return owner ? owner->window() : nullptr;
}

void RecentFilesMenu::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) setTitle(tr("&Recent files"));
  QMenu::changeEvent(event);
}

}  // namespace korvel
