// The instruction-set window: a reminder of the START label, the five
// directives, and buttons that open the reference pages of the instruction
// groups and of the whole instruction list. Escape closes it.
#pragma once

#include <QRect>
#include <QWidget>

#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;

namespace korvel {

class InstructionSetWindow : public QWidget {
  Q_OBJECT

 public:
  explicit InstructionSetWindow(QWidget* parent = nullptr);
  // Shows the window centred on the one that asked, or brings it forward.
  void ShowFor(QWidget* requester);

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Retranslate();
  // Texts, places and the window's size follow the program's zoom.
  void FollowZoom(int percent);
  void FitWindowToPage();

  // In the order of their rows in the window's tables of texts.
  std::vector<QLabel*> labels_;
  std::vector<QPushButton*> pageButtons_;
  // The frames and the accessible names of what they hold.
  std::vector<std::pair<QWidget*, const char*>> framePanels_;
  // Every part's place at 100%.
  std::vector<std::pair<QWidget*, QRect>> basePlaces_;
  int zoom_ = 100;
  QScrollArea* scrollArea_ = nullptr;
  QWidget* page_ = nullptr;  // the parts, at their places; scrolls in scrollArea_
};

}  // namespace korvel
