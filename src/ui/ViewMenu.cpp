/*
 * Builds one window's View menu and ties it to the application-wide zoom and theme. An entry only
 * calls Zoom or Theme; their changed signals come back to FollowZoom and ShowTheme in the menu of
 * every window, so a choice made in one window shows in the others too. The constructor creates
 * the actions first, since the menus and connections use them, and sets the titles at the end
 * through Retranslate, which a language change runs again.
 */
#include "ui/ViewMenu.h"

#include <QActionGroup>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <utility>

#include "ui/Theme.h"
#include "ui/Zoom.h"

namespace korvel {

// A row ties a member pointer to the action's object name, text and, for the zoom entries,
// short-cut; the same table serves to create the actions and to retranslate them. The texts are
// only marked for translation here. The array is static because the returned span points into it.
std::span<const ActionSpec<ViewMenu>> ViewMenu::Actions() {
  static const ActionSpec<ViewMenu> kActions[] = {
      {.action = &ViewMenu::zoomInAction,
       .name = "zoomInAction",
       .text = QT_TRANSLATE_NOOP("korvel::ViewMenu", "Zoom &in"),
       .shortcut = (Qt::CTRL | Qt::Key_Plus).toCombined()},
      {.action = &ViewMenu::zoomOutAction,
       .name = "zoomOutAction",
       .text = QT_TRANSLATE_NOOP("korvel::ViewMenu", "Zoom &out"),
       .shortcut = (Qt::CTRL | Qt::Key_Minus).toCombined()},
      {.action = &ViewMenu::actualSizeAction,
       .name = "actualSizeAction",
       .text = QT_TRANSLATE_NOOP("korvel::ViewMenu", "&Actual size"),
       .shortcut = (Qt::CTRL | Qt::Key_0).toCombined()},
      {.action = &ViewMenu::followDesktopAction,
       .name = "followDesktopAction",
       .text = QT_TRANSLATE_NOOP("korvel::ViewMenu", "&Follow the desktop")},
      {.action = &ViewMenu::lightThemeAction,
       .name = "lightThemeAction",
       .text = QT_TRANSLATE_NOOP("korvel::ViewMenu", "&Light")},
      {.action = &ViewMenu::darkThemeAction,
       .name = "darkThemeAction",
       .text = QT_TRANSLATE_NOOP("korvel::ViewMenu", "&Dark")},
      {.action = &ViewMenu::highContrastThemeAction,
       .name = "highContrastThemeAction",
       .text = QT_TRANSLATE_NOOP("korvel::ViewMenu", "&High contrast")},
  };
  return kActions;
}

ViewMenu::ViewMenu(QMainWindow* window, QAction* before) : QObject(window), window_(window) {
  CreateActions<ViewMenu>(this, Actions());
  // Ctrl++ needs Shift on most keyboards; Ctrl+= is the same key without it.
  zoomInAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  for (QAction* action : {zoomInAction, zoomOutAction, actualSizeAction, followDesktopAction, lightThemeAction,
                          darkThemeAction, highContrastThemeAction})
    action->setParent(window);  // short-cuts work in the window they belong to
  // The group is exclusive by default: checking one theme unchecks the other three, so ShowTheme
  // need only set the right one.
  auto* themes = new QActionGroup(this);
  for (QAction* action : {followDesktopAction, lightThemeAction, darkThemeAction, highContrastThemeAction}) {
    action->setCheckable(true);
    themes->addAction(action);
  }

  menu_ = new QMenu(window);
  menu_->setObjectName(QStringLiteral("viewMenu"));
  if (before)
    window->menuBar()->insertMenu(before, menu_);
  else
    window->menuBar()->addMenu(menu_);
  AddActions(menu_, {zoomInAction, zoomOutAction, actualSizeAction, nullptr});
  themeMenu_ = menu_->addMenu(QString());
  themeMenu_->setObjectName(QStringLiteral("themeMenu"));
  AddActions(themeMenu_, {followDesktopAction, lightThemeAction, darkThemeAction, highContrastThemeAction});

  Zoom& zoom = Zoom::Instance();
  connect(zoomInAction, &QAction::triggered, &zoom, &Zoom::In);
  connect(zoomOutAction, &QAction::triggered, &zoom, &Zoom::Out);
  connect(actualSizeAction, &QAction::triggered, &zoom, &Zoom::Reset);
  connect(&zoom, &Zoom::changed, this, &ViewMenu::FollowZoom);
  Theme& theme = Theme::Instance();
  const std::pair<QAction*, ThemeChoice> choices[] = {
      {followDesktopAction, ThemeChoice::FollowDesktop},
      {lightThemeAction, ThemeChoice::Light},
      {darkThemeAction, ThemeChoice::Dark},
      {highContrastThemeAction, ThemeChoice::HighContrast}};
  // The lambda copies choice, as the local array is gone by the time an entry is clicked.
  for (const auto& [action, choice] : choices)
    connect(action, &QAction::triggered, &theme, [choice] { Theme::Instance().SetChoice(choice); });
  connect(&theme, &Theme::changed, this, &ViewMenu::ShowTheme);

  ShowTheme();
  Retranslate();
  window->installEventFilter(this);
}

// A new entry goes in front of the first one, so adding A and then B shows B, A, the separator,
// then "Zoom in". The separator is made once, on the first call.
void ViewMenu::AddPanelAction(QAction* action) {
  menu_->insertAction(menu_->actions().constFirst(), action);
  if (!panelSeparator_) panelSeparator_ = menu_->insertSeparator(zoomInAction);
}

bool ViewMenu::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::LanguageChange) Retranslate();
  return QObject::eventFilter(watched, event);
}

// Asks Zoom for the percentage instead of taking it from the signal, so the window can also call
// this directly. zoomApplied goes out even when ApplyZoom found nothing to change.
void ViewMenu::FollowZoom() {
  ApplyZoom(window_, Zoom::Instance().Percent());
  emit zoomApplied();
}

void ViewMenu::Retranslate() {
  menu_->setTitle(tr("&View"));
  themeMenu_->setTitle(tr("&Theme"));
  RetranslateActions<ViewMenu>(this, Actions());
}

// setChecked does not emit triggered, so marking the theme in force does not call SetChoice again.
void ViewMenu::ShowTheme() {
  switch (Theme::Instance().Choice()) {
    case ThemeChoice::FollowDesktop:
      followDesktopAction->setChecked(true);
      break;
    case ThemeChoice::Light:
      lightThemeAction->setChecked(true);
      break;
    case ThemeChoice::Dark:
      darkThemeAction->setChecked(true);
      break;
    case ThemeChoice::HighContrast:
      highContrastThemeAction->setChecked(true);
      break;
  }
}

}  // namespace korvel
