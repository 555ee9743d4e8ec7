// A picture or text of the start window that acts as a button or a link.
#pragma once

#include <QLabel>

namespace korvel {

// A picture or text that reacts to a click of the left mouse button, and to
// Space and Enter once Tab has brought the keyboard focus to it. A screen
// reader meets a picture as a button and a text as a link, named by the
// accessible name or else by the text, and can press it.
class ClickableLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickableLabel(QWidget* parent = nullptr);

  // Off: plain text or picture, neither clicked nor focused.
  void SetClickable(bool clickable);
  bool IsClickable() const { return clickable_; }
  // What a click does; queued, as a screen reader's press is.
  void Click();

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool clickable_ = true;
};

}  // namespace korvel
