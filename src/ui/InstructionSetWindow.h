// The instruction-set window: a reminder of the START label, the five
// directives, and buttons that open the reference pages of the instruction
// groups and of the whole instruction list.
#pragma once

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;

namespace korvel {

class InstructionSetWindow : public QWidget {
  Q_OBJECT

 public:
  explicit InstructionSetWindow(QWidget* parent = nullptr);
  // Shows the window centred on the one that asked, or brings it forward.
  void ShowFor(QWidget* requester);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Retranslate();

  // In the order of their rows in the window's tables of texts.
  std::vector<QLabel*> labels_;
  std::vector<QPushButton*> pageButtons_;
};

}  // namespace korvel
