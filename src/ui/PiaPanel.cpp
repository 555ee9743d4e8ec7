#include "ui/PiaPanel.h"

#include <QLabel>

#include <algorithm>

#include "ui/DipSwitch.h"
#include "ui/Led.h"
#include "ui/SvgPixmap.h"

namespace korvel {

namespace {

// The panel's pictures at a scale: resource, size at 100%.
struct Picture {
  const char* path;
  QSize size;
};
constexpr Picture kSwitchBlock{":/simulator/switch_block.svg", {125, 46}};
constexpr Picture kLedRow{":/simulator/led_row.svg", {200, 40}};
constexpr Picture kSwitchOn{":/simulator/switch_on.svg", {9, 29}};
constexpr Picture kSwitchOff{":/simulator/switch_off.svg", {9, 28}};
constexpr Picture kLedOn{":/simulator/led_on.svg", {18, 18}};
constexpr Picture kLedOff{":/simulator/led_off.svg", {18, 18}};

QPixmap Render(const Picture& picture, double scale, qreal ratio) {
  return SvgPixmap(QLatin1String(picture.path), (QSizeF(picture.size) * scale).toSize(), ratio);
}

QPoint Scaled(int x, int y, double scale) { return (QPointF(x, y) * scale).toPoint(); }

}  // namespace

PiaPanel::PiaPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("piaPanel"));
  setContentsMargins(0, 0, 0, 0);
  setFixedHeight(66);
  setMinimumWidth(153 + 200 + 8);
  const qreal ratio = std::max<qreal>(1.0, devicePixelRatioF());
  switchBlock_ = new QLabel(this);
  switchBlock_->setObjectName(QStringLiteral("switchBlockPicture"));
  switchBlock_->setPixmap(Render(kSwitchBlock, 1.0, ratio));
  switchBlock_->setGeometry(18, 10, 125, 46);
  ledRow_ = new QLabel(this);
  ledRow_->setObjectName(QStringLiteral("ledRowPicture"));
  ledRow_->setPixmap(Render(kLedRow, 1.0, ratio));
  ledRow_->setGeometry(153, 16, 200, 40);

  const QPixmap switchOn = Render(kSwitchOn, 1.0, ratio);
  const QPixmap switchOff = Render(kSwitchOff, 1.0, ratio);
  const QPixmap ledOn = Render(kLedOn, 1.0, ratio);
  const QPixmap ledOff = Render(kLedOff, 1.0, ratio);
  for (int i = 0; i < 8; ++i) {
    switches_[i] = new DipSwitch(switchOn, switchOff, this, [this] { emit switchToggled(); }, i);
    switches_[i]->setObjectName(QStringLiteral("switch%1").arg(i));
    leds_[i] = new Led(ledOn, ledOff, this, i);
    leds_[i]->setObjectName(QStringLiteral("led%1").arg(i));
    switches_[i]->raise();
    leds_[i]->raise();
  }
}

void PiaPanel::SetScale(double scale) {
  if (scale == scale_) return;
  scale_ = scale;
  const qreal ratio = std::max<qreal>(1.0, devicePixelRatioF());
  setFixedHeight(static_cast<int>(66 * scale));
  setMinimumWidth(static_cast<int>((153 + 200 + 8) * scale));
  switchBlock_->setPixmap(Render(kSwitchBlock, scale, ratio));
  switchBlock_->setGeometry(QRect(Scaled(18, 10, scale), (QSizeF(kSwitchBlock.size) * scale).toSize()));
  ledRow_->setPixmap(Render(kLedRow, scale, ratio));
  ledRow_->setGeometry(QRect(Scaled(153, 16, scale), (QSizeF(kLedRow.size) * scale).toSize()));
  const QPixmap switchOn = Render(kSwitchOn, scale, ratio);
  const QPixmap switchOff = Render(kSwitchOff, scale, ratio);
  const QPixmap ledOn = Render(kLedOn, scale, ratio);
  const QPixmap ledOff = Render(kLedOff, scale, ratio);
  // The places the switches and LEDs take at 100%, scaled.
  for (int i = 0; i < 8; ++i) {
    switches_[i]->SetPictures(switchOn, switchOff, Scaled(22 + 12 * i, 14, scale));
    leds_[i]->SetPictures(ledOn, ledOff, Scaled(159 + 23 * i, 22, scale));
  }
}

void PiaPanel::SetToolTips(const QString& switchTip, const QString& ledTip) {
  for (int i = 0; i < 8; ++i) {
    const int bit = 7 - i;
    switches_[i]->setToolTip(switchTip.arg(bit));
    leds_[i]->setToolTip(ledTip.arg(bit));
  }
}

std::uint8_t PiaPanel::SwitchPins() const {
  std::uint8_t pins = 0;
  for (int i = 0; i < 8; ++i)
    if (switches_[i]->IsOn()) pins |= static_cast<std::uint8_t>(1u << (7 - i));
  return pins;
}

void PiaPanel::SetSwitchPins(std::uint8_t pins) {
  for (int i = 0; i < 8; ++i)
    if (switches_[i]->IsOn() != (((pins >> (7 - i)) & 1) != 0)) switches_[i]->Toggle();
}

void PiaPanel::ShowLeds(std::uint8_t lit) {
  for (int i = 0; i < 8; ++i) leds_[i]->SetOn((lit >> (7 - i)) & 1);
}

}  // namespace korvel
