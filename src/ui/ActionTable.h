// One row per command of a window: the action it fills, its object name,
// menu text, tool tip, status tip, icon and short-cut. A window creates its
// actions from its table and re-reads the texts from it after a language
// switch, so a command's facts live in one place.
#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>

#include <initializer_list>
#include <span>

namespace korvel {

template <class Window>
struct ActionSpec {
  QAction* Window::*action;
  const char* name;               // objectName
  const char* text;               // menu text, translated in the window's context
  const char* toolTip = nullptr;  // none: Qt's default, the text without '&'
  const char* statusTip = nullptr;
  const char* icon = nullptr;  // resource path of an SVG picture
  int shortcut = 0;            // QKeyCombination::toCombined(); 0 none
};

template <class Window>
void CreateActions(Window* window, std::span<const ActionSpec<Window>> table) {
  for (const ActionSpec<Window>& entry : table) {
    auto* action = new QAction(window);
    action->setObjectName(QLatin1String(entry.name));
    if (entry.icon) action->setIcon(QIcon(QLatin1String(entry.icon)));
    if (entry.shortcut) action->setShortcut(QKeySequence(entry.shortcut));
    window->*entry.action = action;
  }
}

template <class Window>
void RetranslateActions(Window* window, std::span<const ActionSpec<Window>> table) {
  const char* context = Window::staticMetaObject.className();
  for (const ActionSpec<Window>& entry : table) {
    QAction* action = window->*entry.action;
    action->setText(QCoreApplication::translate(context, entry.text));
    if (entry.toolTip) action->setToolTip(QCoreApplication::translate(context, entry.toolTip));
    if (entry.statusTip) action->setStatusTip(QCoreApplication::translate(context, entry.statusTip));
  }
}

// Adds actions to a menu, menu bar or tool bar in order; a null entry adds a
// separator.
template <class Container>
void AddActions(Container* container, std::initializer_list<QAction*> actions) {
  for (QAction* action : actions) {
    if (action)
      container->addAction(action);
    else
      container->addSeparator();
  }
}

}  // namespace korvel
