#include "ui/PiaPanel.h"

#include <QLabel>

#include <algorithm>

#include "ui/DipSwitch.h"
#include "ui/Led.h"
#include "ui/SvgPixmap.h"

namespace korvel {

PiaPanel::PiaPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("piaPanel"));
  setContentsMargins(0, 0, 0, 0);
  setFixedHeight(66);
  setMinimumWidth(153 + 200 + 8);
  const qreal ratio = std::max<qreal>(1.0, devicePixelRatioF());
  auto* switchBlock = new QLabel(this);
  switchBlock->setObjectName(QStringLiteral("switchBlockPicture"));
  switchBlock->setPixmap(SvgPixmap(QStringLiteral(":/simulator/switch_block.svg"), QSize(125, 46), ratio));
  switchBlock->setGeometry(18, 10, 125, 46);
  auto* ledRow = new QLabel(this);
  ledRow->setObjectName(QStringLiteral("ledRowPicture"));
  ledRow->setPixmap(SvgPixmap(QStringLiteral(":/simulator/led_row.svg"), QSize(200, 40), ratio));
  ledRow->setGeometry(153, 16, 200, 40);

  const QPixmap switchOn = SvgPixmap(QStringLiteral(":/simulator/switch_on.svg"), QSize(9, 29), ratio);
  const QPixmap switchOff = SvgPixmap(QStringLiteral(":/simulator/switch_off.svg"), QSize(9, 28), ratio);
  const QPixmap ledOn = SvgPixmap(QStringLiteral(":/simulator/led_on.svg"), QSize(18, 18), ratio);
  const QPixmap ledOff = SvgPixmap(QStringLiteral(":/simulator/led_off.svg"), QSize(18, 18), ratio);
  for (int i = 0; i < 8; ++i) {
    switches_[i] = new DipSwitch(switchOn, switchOff, this, [this] { emit switchToggled(); }, i);
    switches_[i]->setObjectName(QStringLiteral("switch%1").arg(i));
    leds_[i] = new Led(ledOn, ledOff, this, i);
    leds_[i]->setObjectName(QStringLiteral("led%1").arg(i));
    switches_[i]->raise();
    leds_[i]->raise();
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
