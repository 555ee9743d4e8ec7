#include "ui/InstructionSetWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/AccessibleWindow.h"
#include "ui/Fonts.h"
#include "ui/InstructionReference.h"
#include "ui/Resources.h"
#include "ui/ScreenFit.h"
#include "ui/Zoom.h"

namespace korvel {

namespace {

constexpr const char* kContext = "korvel::InstructionSetWindow";
constexpr QSize kWindowSize(578, 203);

struct LabelRow {
  const char* name;
  QRect geometry;
  int pixels;  // font size
  const char* text;
};
// The heading of the instruction groups lies on its panel; the others on the window.
constexpr LabelRow kGroupsHeading = {.name = "groupsHeading", .geometry = {16, 7, 86, 16}, .pixels = 13,
                                     .text = QT_TRANSLATE_NOOP("korvel::InstructionSetWindow", "Instruction set:")};
constexpr LabelRow kLabels[] = {
    {.name = "startLabelNote", .geometry = {16, 16, 368, 23}, .pixels = 19,
     .text = QT_TRANSLATE_NOOP("korvel::InstructionSetWindow", "Attention: Program begins with START label")},
    {.name = "directivesHeading", .geometry = {24, 69, 60, 16}, .pixels = 13,
     .text = QT_TRANSLATE_NOOP("korvel::InstructionSetWindow", "Directives:")},
    {.name = "orgLabel", .geometry = {48, 88, 119, 13}, .pixels = 11,
     .text = QT_TRANSLATE_NOOP("korvel::InstructionSetWindow", "ORG: Determine address")},
    {.name = "equLabel", .geometry = {48, 107, 88, 13}, .pixels = 11,
     .text = QT_TRANSLATE_NOOP("korvel::InstructionSetWindow", "EQU: Assign value")},
    {.name = "rmbLabel", .geometry = {48, 126, 53, 13}, .pixels = 11,
     .text = QT_TRANSLATE_NOOP("korvel::InstructionSetWindow", "RMB: Place")},
    {.name = "datLabel", .geometry = {48, 145, 79, 13}, .pixels = 11,
     .text = QT_TRANSLATE_NOOP("korvel::InstructionSetWindow", "DAT: Data array")},
    {.name = "endLabel", .geometry = {48, 164, 101, 13}, .pixels = 11,
     .text = QT_TRANSLATE_NOOP("korvel::InstructionSetWindow", "END: End of program")},
};

struct PageButtonRow {
  const char* name;
  QRect geometry;
  ReferencePage page;
  const char* text;
};
// The whole list stands on a panel of its own; the groups on the window.
constexpr PageButtonRow kListButton = {.name = "instructionListButton", .geometry = {24, 4, 137, 25},
                                       .page = ReferencePage::All,
                                       .text = QT_TRANSLATE_NOOP("korvel::InstructionSetWindow", "Instruction List")};
constexpr PageButtonRow kGroupButtons[] = {
    {.name = "transferButton", .geometry = {218, 102, 75, 25}, .page = ReferencePage::Transfer,
     .text = QT_TRANSLATE_NOOP("korvel::InstructionSetWindow", "Transfer")},
    {.name = "arithmeticButton", .geometry = {299, 102, 75, 25}, .page = ReferencePage::Arithmetic,
     .text = QT_TRANSLATE_NOOP("korvel::InstructionSetWindow", "Arithmetic")},
    {.name = "branchButton", .geometry = {380, 102, 75, 25}, .page = ReferencePage::Branch,
     .text = QT_TRANSLATE_NOOP("korvel::InstructionSetWindow", "Branch")},
    {.name = "operationButton", .geometry = {461, 102, 75, 25}, .page = ReferencePage::Operation,
     .text = QT_TRANSLATE_NOOP("korvel::InstructionSetWindow", "Operation")},
    {.name = "compareButton", .geometry = {250, 140, 75, 25}, .page = ReferencePage::Compare,
     .text = QT_TRANSLATE_NOOP("korvel::InstructionSetWindow", "Compare")},
    {.name = "logicButton", .geometry = {346, 140, 75, 25}, .page = ReferencePage::Logic,
     .text = QT_TRANSLATE_NOOP("korvel::InstructionSetWindow", "Logic")},
    {.name = "shiftButton", .geometry = {434, 140, 75, 25}, .page = ReferencePage::Shift,
     .text = QT_TRANSLATE_NOOP("korvel::InstructionSetWindow", "Shift")},
};

QFrame* MakePanel(QWidget* parent, const char* name, QRect geometry) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setGeometry(geometry);
  return panel;
}

QLabel* MakeLabel(QWidget* parent, const LabelRow& row) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(row.name));
  label->setGeometry(row.geometry);
  label->setFont(Tahoma(row.pixels));
  return label;
}

QPushButton* MakeButton(QWidget* parent, const PageButtonRow& row) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QLatin1String(row.name));
  button->setGeometry(row.geometry);
  QObject::connect(button, &QPushButton::clicked, button, [page = row.page] { OpenReferencePage(page); });
  return button;
}

}  // namespace

InstructionSetWindow::InstructionSetWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  InitResources();
  InstallAccessibleWindows();
  setObjectName(QStringLiteral("instructionSetWindow"));
  setFont(Tahoma(11));
  // The parts stand at fixed places on a page of the window's size; on a
  // screen smaller than the page (a large zoom) the page scrolls.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  scrollArea_ = new QScrollArea(this);
  scrollArea_->setObjectName(QStringLiteral("instructionSetScroll"));
  scrollArea_->setFrameShape(QFrame::NoFrame);
  // Tab goes from button to button; the scroll area follows the focus itself.
  scrollArea_->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(scrollArea_);
  page_ = new QWidget;
  page_->setObjectName(QStringLiteral("instructionSetPage"));
  page_->setFixedSize(kWindowSize);

  // Panels first, so the labels and buttons created afterwards lie over them.
  QFrame* directivesPanel = MakePanel(page_, "directivesPanel", {16, 62, 169, 131});
  QFrame* groupsPanel = MakePanel(page_, "groupsPanel", {191, 62, 377, 131});
  QLabel* groupsHeading = MakeLabel(groupsPanel, kGroupsHeading);
  auto* groupsBox = new QGroupBox(groupsPanel);
  groupsBox->setObjectName(QStringLiteral("groupsBox"));
  groupsBox->setGeometry(16, 29, 345, 84);
  QFrame* listPanel = MakePanel(page_, "listPanel", {390, 15, 178, 41});
  // A reader announces the frames; their names say what each one holds.
  framePanels_ = {{directivesPanel, QT_TRANSLATE_NOOP("korvel::InstructionSetWindow", "Directives")},
                  {groupsPanel, QT_TRANSLATE_NOOP("korvel::InstructionSetWindow", "Instruction set")},
                  {groupsBox, QT_TRANSLATE_NOOP("korvel::InstructionSetWindow", "Instruction groups")},
                  {listPanel, QT_TRANSLATE_NOOP("korvel::InstructionSetWindow", "Instruction list")}};
  pageButtons_.push_back(MakeButton(listPanel, kListButton));

  for (const LabelRow& row : kLabels) labels_.push_back(MakeLabel(page_, row));
  labels_.push_back(groupsHeading);
  for (const PageButtonRow& row : kGroupButtons) pageButtons_.push_back(MakeButton(page_, row));
  for (QWidget* part : page_->findChildren<QWidget*>()) basePlaces_.emplace_back(part, part->geometry());
  scrollArea_->setWidget(page_);
  page_->setAutoFillBackground(false);  // the window's own face
  FitWindowToPage();
  Retranslate();
  connect(&Zoom::Instance(), &Zoom::changed, this, &InstructionSetWindow::FollowZoom);
  FollowZoom(Zoom::Instance().Percent());
}

// The window is drawn to fixed places, so zooming scales them with the texts.
void InstructionSetWindow::FollowZoom(int percent) {
  if (percent == zoom_) return;
  zoom_ = percent;
  const auto scaled = [percent](int length) { return length * percent / 100; };
  page_->setFixedSize(scaled(kWindowSize.width()), scaled(kWindowSize.height()));
  FitWindowToPage();
  ApplyZoom(this, percent);
  for (const auto& [part, place] : basePlaces_)
    part->setGeometry(scaled(place.x()), scaled(place.y()), scaled(place.width()), scaled(place.height()));
  Retranslate();  // the labels fit their texts again
}

// The window is as large as its page, unless the screen is smaller.
void InstructionSetWindow::FitWindowToPage() {
  const QSize page = page_->size();
  setMaximumSize(page);
  setMinimumSize(FittingSize(this, page));
  resize(page);
}

void InstructionSetWindow::Retranslate() {
  setWindowTitle(tr("Instruction set"));
  // Labels size themselves to their text, as the fonts differ between systems.
  for (std::size_t i = 0; i < std::size(kLabels); ++i) {
    labels_[i]->setText(QCoreApplication::translate(kContext, kLabels[i].text));
    labels_[i]->adjustSize();
  }
  labels_.back()->setText(QCoreApplication::translate(kContext, kGroupsHeading.text));
  labels_.back()->adjustSize();
  for (const auto& [panel, name] : framePanels_) panel->setAccessibleName(QCoreApplication::translate(kContext, name));
  pageButtons_.front()->setText(QCoreApplication::translate(kContext, kListButton.text));
  for (std::size_t i = 0; i < std::size(kGroupButtons); ++i)
    pageButtons_[i + 1]->setText(QCoreApplication::translate(kContext, kGroupButtons[i].text));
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

// A reference looked up in passing: Escape puts it away, as it closes a dialog.
void InstructionSetWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void InstructionSetWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(event);
}

}  // namespace korvel
