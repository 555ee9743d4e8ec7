// Test support: the editor window's parts, looked up by object name.
#pragma once

#include <QAction>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "WindowParts.h"
#include "ui/EditorFileWatch.h"
#include "ui/ErrorList.h"
#include "ui/SourceEdit.h"
#include "ui/SourceHighlighter.h"

namespace edittest {

inline korvel::SourceEdit* Source(const QObject& editor) { return uitest::Part<korvel::SourceEdit>(editor, "sourceEdit"); }
inline korvel::ErrorList* Errors(const QObject& editor) { return uitest::Part<korvel::ErrorList>(editor, "errorList"); }
inline korvel::SourceHighlighter* Highlighter(const QObject& editor) {
  return uitest::Part<korvel::SourceHighlighter>(editor, "highlighter");
}
inline korvel::EditorFileWatch* FileWatch(const QObject& editor) {
  return uitest::Part<korvel::EditorFileWatch>(editor, "fileWatch");
}

// The caption as the title bar shows it: the text the window hands to the
// windowing system, with Qt's "[*]" mark turned into "*" or left out.
inline QString ShownTitle(const QWidget& window) {
  const_cast<QWidget&>(window).winId();  // a window never shown has no title bar yet
  return window.windowHandle()->title();
}

// Clicks an entry of the error list as the user does.
inline void ClickEntry(const QObject& editor, int row) {
  korvel::ErrorList* list = Errors(editor);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

}  // namespace edittest
