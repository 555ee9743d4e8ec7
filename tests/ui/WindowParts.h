// Test support: the named parts of a window, looked up by object name, so
// that tests reach the widgets a user sees without the window exposing them.
#pragma once

#include <QAction>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <initializer_list>

namespace uitest {

// The child of `window` named `name`; a missing part ends the test run with
// its name, as every later check would fail anyway.
template <class T>
T* Part(const QObject& window, const char* name) {
  T* part = window.findChild<T*>(QLatin1String(name));
  if (!part) qFatal("%s has no part named %s", qPrintable(window.objectName()), name);
  return part;
}

template <class T>
T* Part(const QObject& window, const QString& name) {
  return Part<T>(window, qPrintable(name));
}

// The window's command of that object name, and several of them in order.
inline QAction* Action(const QObject& window, const char* name) { return Part<QAction>(window, name); }
inline QList<QAction*> Actions(const QObject& window, std::initializer_list<const char*> names) {
  QList<QAction*> actions;
  for (const char* name : names) actions.append(Action(window, name));
  return actions;
}

}  // namespace uitest
