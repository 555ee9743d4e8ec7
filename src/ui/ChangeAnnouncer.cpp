#include "ui/ChangeAnnouncer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QSizePolicy>

#include <utility>

#include "machine/MemoryCollection.h"
#include "session/SessionStop.h"
#include "session/StopChanges.h"
#include "ui/StopSummary.h"

namespace korvel {

namespace {

// The label (known by its object name) is a notification to a screen
// reader: a reader speaks one as it shows, wherever the focus is, where it
// would pass over a plain label's new name. Each line is sent as the
// notification showing again.
class AccessibleAnnouncement : public QAccessibleWidget {
 public:
  explicit AccessibleAnnouncement(QWidget* label) : QAccessibleWidget(label, QAccessible::Notification) {}
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return widget()->accessibleName();
    return QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface* MakeAccessible(const QString&, QObject* object) {
  if (object && object->objectName() == QLatin1String("changeAnnouncement") && object->isWidgetType())
    return new AccessibleAnnouncement(static_cast<QWidget*>(object));
  return nullptr;
}

}  // namespace

ChangeAnnouncer::ChangeAnnouncer(MemoryCollection& machine, std::function<std::uint8_t()> leds, QWidget* labelParent)
    : QObject(labelParent), machine_(machine), leds_(std::move(leds)), label_(new QLabel(labelParent)) {
  static const bool installed = [] {
    QAccessible::installFactory(MakeAccessible);
    return true;
  }();
  Q_UNUSED(installed);
  setObjectName(QStringLiteral("changeAnnouncer"));
  label_->setObjectName(QStringLiteral("changeAnnouncement"));
  // However long the line, the window keeps its width; the name holds it whole.
  label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  label_->setMinimumWidth(0);
  label_->setTextFormat(Qt::PlainText);
  Reset();
}

void ChangeAnnouncer::Reset() {
  said_.Reset(machine_);
  saidLeds_ = leds_();
}

void ChangeAnnouncer::AnnounceStop() { Say(true); }

void ChangeAnnouncer::AnnounceEdit() { Say(false); }

bool ChangeAnnouncer::Say(bool evenUnchanged) {
  SessionStop stop;
  stop.ps = machine_.GetRegister(RegPS);
  stop.leds = leds_();
  if (said_.Renew(machine_)) ListChanges(said_, stop);
  if (!evenUnchanged && !stop.Changed() && stop.leds == saidLeds_) return false;
  const std::uint8_t before = saidLeds_;
  saidLeds_ = stop.leds;
  Announce(StopSummary::Line(stop, before));
  return true;
}

void ChangeAnnouncer::Announce(const QString& line) {
  label_->setText(line);
  label_->setToolTip(line);
  // The name changes even when the line is the same as the last: a reader
  // is told again that the step happened.
  if (label_->accessibleName() == line) label_->setAccessibleName(QString());
  label_->setAccessibleName(line);
  if (label_->isVisible()) {
    QAccessibleEvent shown(label_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
  }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  QAccessibleAnnouncementEvent announcement(label_, line);
  QAccessible::updateAccessibility(&announcement);
#endif
  emit announced(line);
}

}  // namespace korvel
