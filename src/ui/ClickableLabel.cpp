#include "ui/ClickableLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace korvel {

namespace {

// What a screen reader meets: a button (a picture) or a link (a text) that
// can be pressed, or plain text and picture while not clickable.
class AccessibleClickableLabel : public QAccessibleWidget {
 public:
  explicit AccessibleClickableLabel(ClickableLabel* label) : QAccessibleWidget(label) {}

  QAccessible::Role role() const override {
    const bool picture = !Label()->pixmap().isNull();
    if (!Label()->IsClickable()) return picture ? QAccessible::Graphic : QAccessible::StaticText;
    return picture ? QAccessible::Button : QAccessible::Link;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && Label()->accessibleName().isEmpty()) return Label()->text();
    return QAccessibleWidget::text(kind);
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (Label()->IsClickable()) names.prepend(pressAction());
    return names;
  }

  void doAction(const QString& action) override {
    if (action == pressAction() && Label()->IsClickable())
      Label()->Click();
    else
      QAccessibleWidget::doAction(action);
  }

 private:
  ClickableLabel* Label() const { return static_cast<ClickableLabel*>(widget()); }
};

QAccessibleInterface* MakeAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String(ClickableLabel::staticMetaObject.className()))
    if (auto* label = qobject_cast<ClickableLabel*>(object)) return new AccessibleClickableLabel(label);
  return nullptr;
}

}  // namespace

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(MakeAccessible);
    return true;
  }();
  Q_UNUSED(installed);
  SetClickable(true);
}

void ClickableLabel::SetClickable(bool clickable) {
  clickable_ = clickable;
  // Tab reaches it; a mouse click leaves the focus where it was.
  setFocusPolicy(clickable ? Qt::TabFocus : Qt::NoFocus);
  if (clickable)
    setCursor(Qt::PointingHandCursor);
  else
    unsetCursor();
}

void ClickableLabel::Click() {
  if (clickable_) QMetaObject::invokeMethod(this, &ClickableLabel::clicked, Qt::QueuedConnection);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (clickable_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void ClickableLabel::keyPressEvent(QKeyEvent* event) {
  const bool press = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
  if (clickable_ && press &&
      (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    emit clicked();
    return;
  }
  QLabel::keyPressEvent(event);
}

// The focus shows as a frame of two rings, dark inside light or the other
// way round as the palette has it, so it stands out on any picture.
void ClickableLabel::paintEvent(QPaintEvent* event) {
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
