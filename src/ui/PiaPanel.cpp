#include "ui/PiaPanel.h"

#include <QLabel>

#include <algorithm>

#include "ui/DipSwitch.h"
#include "ui/Led.h"
#include "ui/SvgPixmap.h"
#include "ui/Theme.h"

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

// In the high-contrast look the pictures take the theme's colours: black
// boards with white labels, a lit LED filled and an unlit one only ringed,
// white slots with black levers. Other looks keep the pictures' own colours.
Recolouring RecolouringOf(const Picture& picture) {
  if (Theme::Instance().Choice() != ThemeChoice::HighContrast) return {};
  const ColourTable& c = Colours();
  if (&picture == &kLedRow)
    return {{"#1f6b3f", c.ledBoard}, {"#0f3d22", c.ledLabel}, {"#0e2f1c", c.ledBoard},
            {"#c7a64a", c.ledUnlit}, {"#e8e8e0", c.ledLabel}};
  if (&picture == &kLedOff)
    return {{"#b0706a", c.ledBoard}, {"#6e1d17", c.ledBoard}, {"#3a0c08", c.ledBoard}, {"#240504", c.ledUnlit}};
  if (&picture == &kLedOn)
    return {{"#fff3e8", c.ledLit}, {"#ff6b4a", c.ledLit}, {"#e0180c", c.ledLit},
            {"#9c0d05", c.ledLit}, {"#6d0a04", c.ledLit}};
  if (&picture == &kSwitchBlock)
    return {{"#c8322a", c.switchBlock}, {"#7a1a15", c.switchLabel}, {"#e25a4f", c.switchBlock},
            {"#3a1010", c.switchSlot}, {"#ffffff", c.switchLabel}};
  // A switch: its slot, and the lever with its ridges.
  return {{"#2a0c0c", c.switchSlot}, {"#f4f4f0", c.switchLever}, {"#b9b9b0", c.switchLever},
          {"#c9c9c0", c.switchSlot}};
}

QPixmap Render(const Picture& picture, double scale, qreal ratio) {
  return SvgPixmap(QLatin1String(picture.path), (QSizeF(picture.size) * scale).toSize(), ratio,
                   RecolouringOf(picture));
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
    connect(switches_[i], &DipSwitch::neighbourWanted, this, &PiaPanel::MoveSwitchFocus);
  }
  switches_[tabSwitch_]->setFocusPolicy(Qt::TabFocus);
  // The high-contrast look draws the panel in its own colours.
  if (Theme::Instance().Choice() == ThemeChoice::HighContrast) RenderPictures();
  connect(&Theme::Instance(), &Theme::changed, this, &PiaPanel::RenderPictures);
}

void PiaPanel::MoveSwitchFocus(int step) {
  const int next = std::clamp(tabSwitch_ + step, 0, 7);
  if (next == tabSwitch_) return;
  switches_[tabSwitch_]->setFocusPolicy(Qt::NoFocus);
  tabSwitch_ = next;
  switches_[tabSwitch_]->setFocusPolicy(Qt::TabFocus);
  switches_[tabSwitch_]->setFocus(Qt::TabFocusReason);
}

void PiaPanel::FocusSwitches() { switches_[tabSwitch_]->setFocus(Qt::TabFocusReason); }

bool PiaPanel::SwitchesHaveFocus() const {
  return std::any_of(switches_.begin(), switches_.end(), [](const DipSwitch* s) { return s->hasFocus(); });
}

void PiaPanel::SetScale(double scale) {
  if (scale == scale_) return;
  scale_ = scale;
  RenderPictures();
}

void PiaPanel::RenderPictures() {
  const double scale = scale_;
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

void PiaPanel::SetAccessibleNames(const QString& switchName, const QString& ledName, const QString& lit,
                                  const QString& dark, const QString& switches, const QString& leds) {
  for (int i = 0; i < 8; ++i) {
    const int bit = 7 - i;
    switches_[i]->setAccessibleName(switchName.arg(bit));
    leds_[i]->SetNames(ledName.arg(bit), lit, dark);
  }
  switchBlock_->setAccessibleName(switches);
  ledRow_->setAccessibleName(leds);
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
