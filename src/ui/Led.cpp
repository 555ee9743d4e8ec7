#include "ui/Led.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace korvel {

namespace {

class AccessibleLed : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit AccessibleLed(Led* led) : QAccessibleWidget(led, QAccessible::Graphic) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QVariant currentValue() const override { return static_cast<const Led*>(widget())->IsOn() ? 1 : 0; }
  void setCurrentValue(const QVariant&) override {}  // the program lights it, never the reader
  QVariant maximumValue() const override { return 1; }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }
};

QAccessibleInterface* MakeAccessible(const QString& className, QObject* object) {
  if (className == QLatin1String(Led::staticMetaObject.className()))
    if (auto* led = qobject_cast<Led*>(object)) return new AccessibleLed(led);
  return nullptr;
}

}  // namespace

Led::Led(const QPixmap& onPicture, const QPixmap& offPicture, QWidget* parent, int index)
    : QLabel(parent), onPicture(onPicture), offPicture(offPicture) {
  static const bool installed = [] {
    QAccessible::installFactory(MakeAccessible);
    return true;
  }();
  Q_UNUSED(installed);
  setAttribute(Qt::WA_TranslucentBackground);
  setPixmap(offPicture);
  setFixedSize(offPicture.deviceIndependentSize().toSize());
  move(159 + 23 * index, 22);
}

void Led::SetPictures(const QPixmap& on, const QPixmap& off, QPoint at) {
  onPicture = on;
  offPicture = off;
  setPixmap(isOn ? onPicture : offPicture);
  setFixedSize(offPicture.deviceIndependentSize().toSize());
  move(at);
}

void Led::SetOn(bool on) {
  if (on == isOn) return;
  isOn = on;
  setPixmap(isOn ? onPicture : offPicture);
  ++pictureChanges_;
  Rename();
  QAccessibleValueChangeEvent event(this, isOn ? 1 : 0);
  QAccessible::updateAccessibility(&event);
}

void Led::SetNames(const QString& name, const QString& lit, const QString& dark) {
  name_ = name;
  litWord_ = lit;
  darkWord_ = dark;
  Rename();
}

void Led::Rename() {
  if (name_.isEmpty()) return;
  setAccessibleName(QStringLiteral("%1: %2").arg(name_, isOn ? litWord_ : darkWord_));
}

}  // namespace korvel
