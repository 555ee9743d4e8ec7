#include "ui/Resources.h"
#include "ui/InstructionSetWindow.h"
#include "ui/Fonts.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

#include "ui/InstructionReference.h"


namespace {

QFrame* MakePanel(QWidget* parent, const char* name, QRect geometry) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setGeometry(geometry);
  return panel;
}

QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, int pixels = 11) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(geometry);
  label->setFont(korvel::Tahoma(pixels));
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, QRect geometry) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(geometry);
  return button;
}

}  // namespace

namespace korvel {

InstructionSetWindow::InstructionSetWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  InitResources();
  setObjectName(QStringLiteral("instructionSetWindow"));
  setFont(korvel::Tahoma(11));
  setFixedSize(578, 203);

  // Panels first, so the labels and buttons created afterwards lie over them.
  directivesPanel = MakePanel(this, "directivesPanel", {16, 62, 169, 131});
  groupsPanel = MakePanel(this, "groupsPanel", {191, 62, 377, 131});
  groupsHeading = MakeLabel(groupsPanel, "groupsHeading", {16, 7, 86, 16}, 13);
  groupsBox = new QGroupBox(groupsPanel);
  groupsBox->setObjectName(QStringLiteral("groupsBox"));
  groupsBox->setGeometry(16, 29, 345, 84);
  listPanel = MakePanel(this, "listPanel", {390, 15, 178, 41});
  instructionListButton = MakeButton(listPanel, "instructionListButton", {24, 4, 137, 25});

  startLabelNote = MakeLabel(this, "startLabelNote", {16, 16, 368, 23}, 19);
  directivesHeading = MakeLabel(this, "directivesHeading", {24, 69, 60, 16}, 13);
  orgLabel = MakeLabel(this, "orgLabel", {48, 88, 119, 13});
  equLabel = MakeLabel(this, "equLabel", {48, 107, 88, 13});
  rmbLabel = MakeLabel(this, "rmbLabel", {48, 126, 53, 13});
  datLabel = MakeLabel(this, "datLabel", {48, 145, 79, 13});
  endLabel = MakeLabel(this, "endLabel", {48, 164, 101, 13});

  transferButton = MakeButton(this, "transferButton", {218, 102, 75, 25});
  arithmeticButton = MakeButton(this, "arithmeticButton", {299, 102, 75, 25});
  branchButton = MakeButton(this, "branchButton", {380, 102, 75, 25});
  operationButton = MakeButton(this, "operationButton", {461, 102, 75, 25});
  compareButton = MakeButton(this, "compareButton", {250, 140, 75, 25});
  logicButton = MakeButton(this, "logicButton", {346, 140, 75, 25});
  shiftButton = MakeButton(this, "shiftButton", {434, 140, 75, 25});

  connect(transferButton, &QPushButton::clicked, this, &InstructionSetWindow::onTransfer);
  connect(arithmeticButton, &QPushButton::clicked, this, &InstructionSetWindow::onArithmetic);
  connect(branchButton, &QPushButton::clicked, this, &InstructionSetWindow::onBranch);
  connect(operationButton, &QPushButton::clicked, this, &InstructionSetWindow::onOperation);
  connect(compareButton, &QPushButton::clicked, this, &InstructionSetWindow::onCompare);
  connect(logicButton, &QPushButton::clicked, this, &InstructionSetWindow::onLogic);
  connect(shiftButton, &QPushButton::clicked, this, &InstructionSetWindow::onShift);
  connect(instructionListButton, &QPushButton::clicked, this, &InstructionSetWindow::onInstructionList);
  Retranslate();
}

void InstructionSetWindow::Retranslate() {
  setWindowTitle(tr("Instruction set"));
  startLabelNote->setText(tr("Attention: Program begins with START label"));
  directivesHeading->setText(tr("Directives:"));
  orgLabel->setText(tr("ORG: Determine address"));
  equLabel->setText(tr("EQU: Assign value"));
  rmbLabel->setText(tr("RMB: Place"));
  datLabel->setText(tr("DAT: Data array"));
  endLabel->setText(tr("END: End of program"));
  groupsHeading->setText(tr("Instruction set:"));
  transferButton->setText(tr("Transfer"));
  arithmeticButton->setText(tr("Arithmetic"));
  branchButton->setText(tr("Branch"));
  operationButton->setText(tr("Operation"));
  compareButton->setText(tr("Compare"));
  logicButton->setText(tr("Logic"));
  shiftButton->setText(tr("Shift"));
  instructionListButton->setText(tr("Instruction List"));
  // Labels size themselves to their text, as the fonts differ between systems.
  for (QLabel* label : {startLabelNote, directivesHeading, orgLabel, equLabel, rmbLabel, datLabel, endLabel, groupsHeading}) label->adjustSize();
}

void InstructionSetWindow::ShowFor(QWidget* requester) {
  // Opened over the middle of the window that asked, never over its menu and
  // tool bar in a corner of the screen; an open window keeps its place.
  if (!isVisible() && requester) {
    QRect frame = frameGeometry();
    frame.moveCenter(requester->frameGeometry().center());
    if (const QScreen* screen = requester->screen()) {
      const QRect area = screen->availableGeometry();
      frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())));
      frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
    }
    move(frame.topLeft());
  }
  show();
  raise();
  activateWindow();
}

void InstructionSetWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(event);
}

void InstructionSetWindow::onTransfer() { korvel::OpenReferencePage(korvel::ReferencePage::Transfer); }
void InstructionSetWindow::onArithmetic() { korvel::OpenReferencePage(korvel::ReferencePage::Arithmetic); }
void InstructionSetWindow::onBranch() { korvel::OpenReferencePage(korvel::ReferencePage::Branch); }
void InstructionSetWindow::onOperation() { korvel::OpenReferencePage(korvel::ReferencePage::Operation); }
void InstructionSetWindow::onCompare() { korvel::OpenReferencePage(korvel::ReferencePage::Compare); }
void InstructionSetWindow::onLogic() { korvel::OpenReferencePage(korvel::ReferencePage::Logic); }
void InstructionSetWindow::onShift() { korvel::OpenReferencePage(korvel::ReferencePage::Shift); }
void InstructionSetWindow::onInstructionList() { korvel::OpenReferencePage(korvel::ReferencePage::All); }

}  // namespace korvel
