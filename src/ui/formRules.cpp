/*
 * Builds a fixed-size help window from panels, labels and buttons whose clicks each open one
 * reference page through OpenReferencePage. Small helper functions create the widgets at given
 * pixel positions without text; Retranslate fills in the texts at the end of construction and
 * again on a language change. ShowFor places the hidden window over the requester, inside the
 * visible screen area, and then brings it to the front.
 */
#include "ui/formRules.h"
#include "ui/Fonts.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

#include "ui/InstructionReference.h"

// TForm2 registers the same resources; registering them again has no further effect, so neither
// window depends on the other being built first.
static void InitAppResources() { Q_INIT_RESOURCE(app); }

namespace {

QFrame* MakePanel(QWidget* parent, const char* name, QRect geometry) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setGeometry(geometry);
  return panel;
}

// The size in geometry is provisional, because Retranslate fits the label to its text; the
// top-left corner is what stays.
QLabel* MakeLabel(QWidget* parent, const char* name, QRect geometry, int pixels = 11) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(geometry);
  label->setFont(Korvel::Tahoma(pixels));
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, QRect geometry) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(geometry);
  return button;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent, Qt::Window) {
  InitAppResources();
  setObjectName(QStringLiteral("Form1"));
  setFont(Korvel::Tahoma(11));
  setFixedSize(578, 203);

  // Panels first, so the labels and buttons created afterwards lie over them.
  Panel1 = MakePanel(this, "Panel1", {16, 62, 169, 131});
  Panel2 = MakePanel(this, "Panel2", {191, 62, 377, 131});
  // Children of Panel2 use its coordinates: y 7 in a panel at y 62 is window y 69, level with
  // Label2.
  Label8 = MakeLabel(Panel2, "Label8", {16, 7, 86, 16}, 13);
  ButtonGroup1 = new QGroupBox(Panel2);
  ButtonGroup1->setObjectName(QStringLiteral("ButtonGroup1"));
  ButtonGroup1->setGeometry(16, 29, 345, 84);
  Panel3 = MakePanel(this, "Panel3", {390, 15, 178, 41});
  Button8 = MakeButton(Panel3, "Button8", {24, 4, 137, 25});

  Label1 = MakeLabel(this, "Label1", {16, 16, 368, 23}, 19);
  Label2 = MakeLabel(this, "Label2", {24, 69, 60, 16}, 13);
  Label3 = MakeLabel(this, "Label3", {48, 88, 119, 13});
  Label4 = MakeLabel(this, "Label4", {48, 107, 88, 13});
  Label5 = MakeLabel(this, "Label5", {48, 126, 53, 13});
  Label6 = MakeLabel(this, "Label6", {48, 145, 79, 13});
  Label7 = MakeLabel(this, "Label7", {48, 164, 101, 13});

  // These seven buttons belong to the window, not to ButtonGroup1, and use window coordinates. The
  // group box starts at (191 + 16, 62 + 29) = (207, 91), so (218, 102) lies just inside its frame.
  // Moving Panel2 does not move them.
  Button1 = MakeButton(this, "Button1", {218, 102, 75, 25});
  Button2 = MakeButton(this, "Button2", {299, 102, 75, 25});
  Button3 = MakeButton(this, "Button3", {380, 102, 75, 25});
  Button4 = MakeButton(this, "Button4", {461, 102, 75, 25});
  Button5 = MakeButton(this, "Button5", {250, 140, 75, 25});
  Button6 = MakeButton(this, "Button6", {346, 140, 75, 25});
  Button7 = MakeButton(this, "Button7", {434, 140, 75, 25});

  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
  connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
  connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
  connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
  Retranslate();
}

void TForm1::Retranslate() {
  setWindowTitle(tr("Instruction set"));
  Label1->setText(tr("Attention: Program begins with START label"));
  Label2->setText(tr("Directives:"));
  Label3->setText(tr("ORG: Determine address"));
  Label4->setText(tr("EQU: Assign value"));
  Label5->setText(tr("RMB: Place"));
  Label6->setText(tr("DAT: Data array"));
  Label7->setText(tr("END: End of program"));
  Label8->setText(tr("Instruction set:"));
  Button1->setText(tr("Transfer"));
  Button2->setText(tr("Arithmetic"));
  Button3->setText(tr("Branch"));
  Button4->setText(tr("Operation"));
  Button5->setText(tr("Compare"));
  Button6->setText(tr("Logic"));
  Button7->setText(tr("Shift"));
  Button8->setText(tr("Instruction List"));
  // Labels size themselves to their text, as the fonts differ between systems.
  for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8}) label->adjustSize();
}

void TForm1::ShowFor(QWidget* requester) {
  // Opened over the middle of the window that asked, never over its menu and
  // tool bar in a corner of the screen; an open window keeps its place.
  if (!isVisible() && requester) {
    // frameGeometry includes the title bar and borders, and move below also takes the frame's
    // corner, so both use the same measure.
    QRect frame = frameGeometry();
    frame.moveCenter(requester->frameGeometry().center());
    if (const QScreen* screen = requester->screen()) {
      // QRect::right() is the last pixel inside, hence the + 1. On an area from 0 to 1919 a frame
      // 600 wide may start at 1320 at most, so a centred left of 1500 becomes 1320. The outer max
      // wins for a frame wider than the area, which keeps its left edge visible; the vertical case
      // works the same way.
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

void TForm1::changeEvent(QEvent* event) {
  // Qt sends LanguageChange when a translator is installed or removed; the labels are refitted
  // along with their texts.
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(event);
}

void TForm1::Button1Click() { Korvel::OpenReferencePage(Korvel::ReferencePage::Transfer); }
void TForm1::Button2Click() { Korvel::OpenReferencePage(Korvel::ReferencePage::Arithmetic); }
void TForm1::Button3Click() { Korvel::OpenReferencePage(Korvel::ReferencePage::Branch); }
void TForm1::Button4Click() { Korvel::OpenReferencePage(Korvel::ReferencePage::Operation); }
void TForm1::Button5Click() { Korvel::OpenReferencePage(Korvel::ReferencePage::Compare); }
void TForm1::Button6Click() { Korvel::OpenReferencePage(Korvel::ReferencePage::Logic); }
void TForm1::Button7Click() { Korvel::OpenReferencePage(Korvel::ReferencePage::Shift); }
void TForm1::Button8Click() { Korvel::OpenReferencePage(Korvel::ReferencePage::All); }
