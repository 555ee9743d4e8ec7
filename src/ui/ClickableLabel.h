// A picture or text of the start window that reacts to a click.
#pragma once

#include <QLabel>

namespace korvel {

// A picture or text that reacts to a click of the left mouse button.
class ClickableLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};
}  // namespace korvel
