#include "ui/AccessibleWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace korvel {

namespace {

// Qt names such a window's role "client"; the desktop then reports a pane
// where a window opened, and a reader does not say its title.
QAccessibleInterface* MakeAccessibleWindow(const QString& className, QObject* object) {
  const QMetaObject* meta = object ? object->metaObject() : nullptr;
  if (!meta || meta->superClass() != &QWidget::staticMetaObject || className != QLatin1String(meta->className()))
    return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  return widget->isWindow() ? new QAccessibleWidget(widget, QAccessible::Window) : nullptr;
}

}  // namespace

void InstallAccessibleWindows() {
  static const bool installed = [] {
    QAccessible::installFactory(MakeAccessibleWindow);
    return true;
  }();
  Q_UNUSED(installed);
}

}  // namespace korvel
