// Test support: what a screen reader meets in a window, read through Qt's
// accessibility interfaces as the desktop's accessibility bridge reads them.
#pragma once

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace a11ytest {

// The roles a screen reader names when it meets them: controls, views and
// their entries, pictures, and the frames and groups it announces as it
// enters them. Plain panes, fillers and the scroll bars that belong to a
// named view are passed over by a reader and need no name.
inline bool NeedsName(QAccessible::Role role) {
  switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::EditableText:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTab:
    case QAccessible::ProgressBar:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::Table:
    case QAccessible::Cell:
    case QAccessible::Tree:
    case QAccessible::TreeItem:
    case QAccessible::ToolBar:
    case QAccessible::Graphic:
    case QAccessible::Animation:
    case QAccessible::Chart:
    case QAccessible::Border:
    case QAccessible::Grouping:
    case QAccessible::Dialog:
    case QAccessible::Window:
      return true;
    default:
      return false;
  }
}

inline QString RoleName(QAccessible::Role role) {
  return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

// Calls visit for every object below (and with) the window's interface that
// a reader can meet: hidden ones and everything inside them are left out.
// The path names the object by its objectName, or else by its role.
inline void Walk(QWidget* window, const std::function<void(QAccessibleInterface*, const QString& path)>& visit) {
  std::function<void(QAccessibleInterface*, const QString&, int)> walk = [&](QAccessibleInterface* node,
                                                                              const QString& parentPath, int depth) {
    if (!node || !node->isValid() || node->state().invisible || depth > 40) return;
    const QObject* object = node->object();
    const QString part = object && !object->objectName().isEmpty() && !object->objectName().startsWith(QLatin1String("qt_"))
                             ? object->objectName()
                             : RoleName(node->role());
    const QString path = parentPath.isEmpty() ? part : parentPath + QLatin1Char('/') + part;
    visit(node, path);
    for (int index = 0; index < node->childCount(); ++index) walk(node->child(index), path, depth + 1);
  };
  walk(QAccessible::queryAccessibleInterface(window), QString(), 0);
}

// The paths of the visible controls, views and pictures of the window that
// have no name, each with its role.
inline QStringList Unnamed(QWidget* window) {
  QStringList unnamed;
  Walk(window, [&unnamed](QAccessibleInterface* node, const QString& path) {
    if (NeedsName(node->role()) && node->text(QAccessible::Name).trimmed().isEmpty())
      unnamed.append(QStringLiteral("%1 (%2)").arg(path, RoleName(node->role())));
  });
  return unnamed;
}

// What a reader meets for one widget.
inline QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
inline QString NameOf(QObject* object) { return Accessible(object)->text(QAccessible::Name); }

// Presses a control as a screen reader does, through its press action.
inline bool Press(QObject* object) {
  QAccessibleActionInterface* actions = Accessible(object)->actionInterface();
  if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction())) return false;
  actions->doAction(QAccessibleActionInterface::pressAction());
  return true;
}

}  // namespace a11ytest
