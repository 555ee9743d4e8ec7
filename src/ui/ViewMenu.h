// The "View" menu of the editor and simulator windows: zoom in, zoom out,
// actual size, and the theme (follow the desktop, light, dark, high
// contrast). Each window has one; all of them drive the one application-wide
// zoom and theme.
#pragma once

#include <QObject>

#include <span>

#include "ui/ActionTable.h"

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;

namespace korvel {

class ViewMenu : public QObject {
  Q_OBJECT

 public:
  // Adds the menu to window's menu bar before `before` (at the end when
  // null) and makes the window's texts follow the zoom.
  ViewMenu(QMainWindow* window, QAction* before);

  QMenu* Menu() const { return menu_; }
  // A panel's show/hide entry, above the zoom entries.
  void AddPanelAction(QAction* action);
  // Gives the window's texts the zoom in force; the window calls it once
  // it is built, later zoom changes follow by themselves.
  void FollowZoom();

  QAction* zoomInAction = nullptr;
  QAction* zoomOutAction = nullptr;
  QAction* actualSizeAction = nullptr;
  QAction* followDesktopAction = nullptr;
  QAction* lightThemeAction = nullptr;
  QAction* darkThemeAction = nullptr;
  QAction* highContrastThemeAction = nullptr;

 signals:
  // The window's fonts have changed with the zoom: layouts measured in
  // them must be measured again.
  void zoomApplied();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static std::span<const ActionSpec<ViewMenu>> Actions();
  void Retranslate();
  void ShowTheme();

  QMainWindow* window_;
  QMenu* menu_ = nullptr;
  QMenu* themeMenu_ = nullptr;
  QAction* panelSeparator_ = nullptr;
};

}  // namespace korvel
