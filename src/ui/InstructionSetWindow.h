// The instruction-set window: a reminder of the START label, the five
// directives, and eight buttons that open pictures of the instruction set.
#pragma once

#include <QWidget>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace korvel {

class InstructionSetWindow : public QWidget {
  Q_OBJECT

 public:
  explicit InstructionSetWindow(QWidget* parent = nullptr);
  void Retranslate();
  // Shows the window centred on the one that asked, or brings it forward.
  void ShowFor(QWidget* requester);

  QLabel* startLabelNote = nullptr;
  QFrame* directivesPanel = nullptr;
  QLabel* directivesHeading = nullptr;
  QLabel* orgLabel = nullptr;
  QLabel* equLabel = nullptr;
  QLabel* rmbLabel = nullptr;
  QLabel* datLabel = nullptr;
  QLabel* endLabel = nullptr;
  QFrame* groupsPanel = nullptr;
  QLabel* groupsHeading = nullptr;
  QGroupBox* groupsBox = nullptr;
  QPushButton* transferButton = nullptr;
  QPushButton* arithmeticButton = nullptr;
  QPushButton* branchButton = nullptr;
  QPushButton* operationButton = nullptr;
  QPushButton* compareButton = nullptr;
  QPushButton* logicButton = nullptr;
  QPushButton* shiftButton = nullptr;
  QFrame* listPanel = nullptr;
  QPushButton* instructionListButton = nullptr;

 public slots:
  void onTransfer();
  void onArithmetic();
  void onBranch();
  void onOperation();
  void onCompare();
  void onLogic();
  void onShift();
  void onInstructionList();

 protected:
  void changeEvent(QEvent* event) override;
};

}  // namespace korvel
