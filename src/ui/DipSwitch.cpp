#include "ui/DipSwitch.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace korvel {

namespace {

// A check box to a screen reader: checkable, checked while on, and toggled
// by its press action as by a click.
class AccessibleDipSwitch : public QAccessibleWidget {
 public:
  explicit AccessibleDipSwitch(DipSwitch* dipSwitch) : QAccessibleWidget(dipSwitch, QAccessible::CheckBox) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = Switch()->IsOn();
    return state;
  }

  QStringList actionNames() const override {
    return QStringList{toggleAction(), pressAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action == toggleAction() || action == pressAction())
      Switch()->Toggle();
    else
      QAccessibleWidget::doAction(action);
  }

 private:
  DipSwitch* Switch() const { return static_cast<DipSwitch*>(widget()); }
};

QAccessibleInterface* MakeAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String(DipSwitch::staticMetaObject.className()))
    if (auto* dipSwitch = qobject_cast<DipSwitch*>(object)) return new AccessibleDipSwitch(dipSwitch);
  return nullptr;
}

}  // namespace

DipSwitch::DipSwitch(const QPixmap& onPicture, const QPixmap& offPicture, QWidget* parent,
                     std::function<void()> onToggle, int index)
    : QLabel(parent), onToggle(std::move(onToggle)), onPicture(onPicture), offPicture(offPicture) {
  static const bool installed = [] {
    QAccessible::installFactory(MakeAccessible);
    return true;
  }();
  Q_UNUSED(installed);
  setAttribute(Qt::WA_TranslucentBackground);
  setPixmap(offPicture);
  setFixedSize(offPicture.deviceIndependentSize().toSize());
  move(22 + 12 * index, 14);
  setCursor(Qt::PointingHandCursor);
  // The panel decides which switch Tab reaches; a click leaves the focus be.
  setFocusPolicy(Qt::NoFocus);
}

void DipSwitch::Toggle() {
  isOn = !isOn;
  const QPixmap& picture = isOn ? onPicture : offPicture;
  setPixmap(picture);
  setFixedSize(picture.deviceIndependentSize().toSize());
  QAccessible::State changed;
  changed.checked = true;
  QAccessibleStateChangeEvent event(this, changed);
  QAccessible::updateAccessibility(&event);
  if (onToggle) onToggle();
}

void DipSwitch::SetPictures(const QPixmap& on, const QPixmap& off, QPoint at) {
  onPicture = on;
  offPicture = off;
  const QPixmap& picture = isOn ? onPicture : offPicture;
  setPixmap(picture);
  setFixedSize(picture.deviceIndependentSize().toSize());
  move(at);
}

void DipSwitch::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    pressed_ = true;
    swallowRelease_ = false;
  }
}

void DipSwitch::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const bool click = pressed_ && !swallowRelease_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  swallowRelease_ = false;
  if (click) Toggle();
}

void DipSwitch::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The double-click toggles once more; the release that follows it is not
  // another click.
  Toggle();
  swallowRelease_ = true;
}

void DipSwitch::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() & ~Qt::KeypadModifier) {
    QLabel::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Space:
      Toggle();
      return;
    case Qt::Key_Left:
    case Qt::Key_Up:
      emit neighbourWanted(-1);
      return;
    case Qt::Key_Right:
    case Qt::Key_Down:
      emit neighbourWanted(1);
      return;
    default:
      QLabel::keyPressEvent(event);
  }
}

// The focus shows as a ring round the switch, light on dark and dark on light,
// so it stands out on the red block and in every theme.
void DipSwitch::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
  painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  painter.setPen(QPen(palette().color(QPalette::Window), 1));
  painter.drawRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5));
}

}  // namespace korvel
