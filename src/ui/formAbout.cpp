/*
 * Builds a fixed-size dialog with the program's icon, name, notes and version, a button that
 * closes it and two that switch the language. The constructor lays the widgets out without text
 * and then calls Retranslate, the one place that fills the texts in. A language button calls
 * Korvel::SwitchLanguage and leaves the texts alone; they are renewed when a LanguageChange event
 * reaches changeEvent.
 */
#include "ui/formAbout.h"

#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "ui/Language.h"

// Q_INIT_RESOURCE has to be expanded outside any namespace, hence this small global function. It
// registers the resources when they are linked in from a static library; without it the icon path
// could find nothing.
static void InitAppResources() { Q_INIT_RESOURCE(app); }

#ifndef KORVEL_REPORT_TEXT
#define KORVEL_REPORT_TEXT ""
#endif
#ifndef KORVEL_VERSION_TEXT
#define KORVEL_VERSION_TEXT ""
#endif
#ifndef KORVEL_VERSION
// Has to be a quoted literal, since Retranslate passes it to QStringLiteral.
#define KORVEL_VERSION "1.0.0"
#endif

namespace {

QFont SansPixels(int pixels, bool bold = false) {
  // Where the classic face is missing, a condensed one keeps the widths close.
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"),
                    QStringLiteral("Liberation Sans Narrow")});
  font.setStyleHint(QFont::SansSerif);
  // Pixels rather than points, so that the text keeps in step with the pixel geometry set in the
  // constructor.
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  InitAppResources();
  setObjectName(QStringLiteral("AboutBox"));
  setFont(SansPixels(11));
  setFixedSize(537, 166);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setLineWidth(2);
  Panel1->setGeometry(8, 8, 521, 129);

  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
  ProgramIcon->setGeometry(8, 8, 32, 32);
  ProgramIcon->setPixmap(QIcon(QStringLiteral(":/app/korvel.svg")).pixmap(32, 32));

  ProductName = new QLabel(Panel1);
  ProductName->setObjectName(QStringLiteral("ProductName"));
  ProductName->setGeometry(52, 16, 260, 16);
  ProductName->setFont(SansPixels(13, true));

  // Wider than the classic layout so that longer translations still fit
  // beside the language column.
  Comments = new QLabel(Panel1);
  Comments->setObjectName(QStringLiteral("Comments"));
  Comments->setGeometry(8, 46, 300, 36);
  Comments->setWordWrap(true);
  Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  Version = new QLabel(Panel1);
  Version->setObjectName(QStringLiteral("Version"));
  // In dialog coordinates the right edge is 8 + 8 + 170 = 186, just short of OKButton at 191.
  Version->setGeometry(8, 86, 170, 38);
  Version->setFont(SansPixels(12));
  Version->setWordWrap(true);
  Version->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  Label1 = new QLabel(Panel1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(330, 18, 171, 13);
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  // The buttons are children of the dialog, not of Panel1, so their positions count from the
  // dialog's corner. Being created after Panel1, they are stacked above it.
  Button1 = new QPushButton(this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(330, 56, 75, 25);
  // A push button in a dialog is auto-default unless told otherwise, and Enter would then press a
  // focused language button instead of OKButton.
  Button1->setAutoDefault(false);
  Button2 = new QPushButton(this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setGeometry(426, 56, 75, 25);
  Button2->setAutoDefault(false);

  OKButton = new QPushButton(this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(191, 93, 60, 24);
  OKButton->setDefault(true);

  connect(Button1, &QPushButton::clicked, this, &TAboutBox::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TAboutBox::Button2Click);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  Retranslate();
}

void TAboutBox::Retranslate() {
  setWindowTitle(tr("About"));
  ProductName->setText(tr("Korvel Simulation Package"));
  const QString report = QString::fromUtf8(KORVEL_REPORT_TEXT).isEmpty()
                             ? tr("Please report errors to your course instructor.")
                             : QString::fromUtf8(KORVEL_REPORT_TEXT);
  Comments->setText(tr("Code begins with START label.") + QLatin1Char(' ') + report);
  Version->setText(QString::fromUtf8(KORVEL_VERSION_TEXT).isEmpty()
                       ? tr("Version %1, the Korvel developers, 2024").arg(QStringLiteral(KORVEL_VERSION))
                       : QString::fromUtf8(KORVEL_VERSION_TEXT));
  Label1->setText(tr("Languages"));
  // Each language is named in its own words, whatever the current one is.
  Button1->setText(tr("English"));
  Button2->setText(tr("Türkçe"));
  OKButton->setText(tr("Close"));
}

// setFont in the constructor also arrives here, as a font change, while the labels are still null,
// so the type test must stay.
void TAboutBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QDialog::changeEvent(event);
}

void TAboutBox::Button1Click() { Korvel::SwitchLanguage(Korvel::kLocaleEnglish); }
void TAboutBox::Button2Click() { Korvel::SwitchLanguage(Korvel::kLocaleTurkish); }
