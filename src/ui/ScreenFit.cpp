#include "ui/ScreenFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace korvel {

QRect AvailableArea(const QWidget* window) {
  const QScreen* screen = window->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

QMargins FrameMargins(const QWidget* window) {
  if (const QWindow* handle = window->windowHandle()) {
    const QMargins margins = handle->frameMargins();
    if (!margins.isNull()) return margins;
  }
  // Not decorated yet: a title bar and thin borders, as most desktops draw.
  const int title = std::max(24, window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window));
  constexpr int kBorder = 2;
  return {kBorder, title, kBorder, kBorder};
}

QSize ClientRoom(const QWidget* window) {
  const QRect area = AvailableArea(window);
  const QMargins frame = FrameMargins(window);
  return {std::max(1, area.width() - frame.left() - frame.right()),
          std::max(1, area.height() - frame.top() - frame.bottom())};
}

QSize FittingSize(const QWidget* window, QSize wanted) { return wanted.boundedTo(ClientRoom(window)); }

void FitToScreen(QWidget* window) {
  if (!window || !window->isWindow()) return;
  const QRect area = AvailableArea(window);
  if (area.isEmpty()) return;
  const QSize room = ClientRoom(window);
  // A minimum larger than the screen would hold the window beyond it.
  if (window->minimumWidth() > room.width() || window->minimumHeight() > room.height())
    window->setMinimumSize(window->minimumSize().boundedTo(room));
  if (window->isMaximized() || window->isFullScreen()) return;

  const QSize size = window->size().boundedTo(room);
  if (size != window->size()) window->resize(size);
  // A window the desktop is about to place is placed within the area by it.
  if (!window->isVisible() && !window->testAttribute(Qt::WA_Moved)) return;
  const QMargins frame = FrameMargins(window);
  const QSize outer(size.width() + frame.left() + frame.right(), size.height() + frame.top() + frame.bottom());
  const QPoint at = window->pos();
  const QPoint inside(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
                      std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
  if (inside != at) window->move(inside);
}

namespace {

class ScreenKeeper : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show && !event->spontaneous()) {
      // Before the window appears: the window system takes it as fitted.
      FitToScreen(window);
    } else if (event->type() == QEvent::WindowStateChange &&
               !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
      // Made normal again: its normal place is put back first.
      QTimer::singleShot(0, window, [window] { FitToScreen(window); });
    }
    return false;
  }
};

}  // namespace

void KeepOnScreen(QWidget* window) {
  static ScreenKeeper keeper;
  if (window) window->installEventFilter(&keeper);
}

}  // namespace korvel
