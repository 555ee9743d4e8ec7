#include "ui/RunSpeedBox.h"

#include <array>

#include "ui/Settings.h"

namespace korvel {

namespace {
constexpr std::array kAnimatedSpeeds = {1000, 500, 200, 100, 50, 20, 10, 5, 2, 1};
}  // namespace

RunSpeedBox::RunSpeedBox(QWidget* parent) : QComboBox(parent) {
  setObjectName(QStringLiteral("runSpeedBox"));
  setSizeAdjustPolicy(QComboBox::AdjustToContents);
  setFocusPolicy(Qt::TabFocus);  // a click leaves the keyboard with the listing
  addItem(QString(), kFullSpeed);
  addItem(QString(), kFullSpeedLive);
  for (const int speed : kAnimatedSpeeds) addItem(QString(), speed);
  SetSpeed(StoredRunSpeed());
  connect(this, &QComboBox::activated, this, [this] { StoreRunSpeed(Speed()); });
  Retranslate();
}

int RunSpeedBox::Speed() const { return currentData().toInt(); }

void RunSpeedBox::SetSpeed(int speed) {
  const int index = findData(speed);
  if (index >= 0) setCurrentIndex(index);
}

void RunSpeedBox::Retranslate() {
  setItemText(0, tr("Full speed, no live view"));
  setItemText(1, tr("Full speed"));
  for (int i = 2; i < count(); ++i) setItemText(i, tr("%n per second", nullptr, itemData(i).toInt()));
  setToolTip(tr("Speed of Run: full speed, or instructions per second with every instruction shown"));
}

}  // namespace korvel
