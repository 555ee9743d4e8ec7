#include "ui/Resources.h"
#include "ui/AboutBox.h"

#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "ui/Language.h"


#ifndef KORVEL_REPORT_TEXT
#define KORVEL_REPORT_TEXT ""
#endif
#ifndef KORVEL_VERSION_TEXT
#define KORVEL_VERSION_TEXT ""
#endif
#ifndef KORVEL_VERSION
#define KORVEL_VERSION "1.0.0"
#endif

namespace {

QFont SansPixels(int pixels, bool bold = false) {
  // Where the classic face is missing, a condensed one keeps the widths close.
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"),
                    QStringLiteral("Liberation Sans Narrow")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace

namespace korvel {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  InitResources();
  setObjectName(QStringLiteral("aboutBox"));
  setFont(SansPixels(11));
  setFixedSize(537, 166);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  infoPanel = new QFrame(this);
  infoPanel->setObjectName(QStringLiteral("infoPanel"));
  infoPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  infoPanel->setLineWidth(2);
  infoPanel->setGeometry(8, 8, 521, 129);

  programIcon = new QLabel(infoPanel);
  programIcon->setObjectName(QStringLiteral("programIcon"));
  programIcon->setGeometry(8, 8, 32, 32);
  programIcon->setPixmap(QIcon(QStringLiteral(":/app/korvel.svg")).pixmap(32, 32));

  productName = new QLabel(infoPanel);
  productName->setObjectName(QStringLiteral("productName"));
  productName->setGeometry(52, 16, 260, 16);
  productName->setFont(SansPixels(13, true));

  // Wider than the classic layout so that longer translations still fit
  // beside the language column.
  comments = new QLabel(infoPanel);
  comments->setObjectName(QStringLiteral("comments"));
  comments->setGeometry(8, 46, 300, 36);
  comments->setWordWrap(true);
  comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  versionLabel = new QLabel(infoPanel);
  versionLabel->setObjectName(QStringLiteral("versionLabel"));
  versionLabel->setGeometry(8, 86, 170, 38);
  versionLabel->setFont(SansPixels(12));
  versionLabel->setWordWrap(true);
  versionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  languagesLabel = new QLabel(infoPanel);
  languagesLabel->setObjectName(QStringLiteral("languagesLabel"));
  languagesLabel->setGeometry(330, 18, 171, 13);
  languagesLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  englishButton = new QPushButton(this);
  englishButton->setObjectName(QStringLiteral("englishButton"));
  englishButton->setGeometry(330, 56, 75, 25);
  englishButton->setAutoDefault(false);
  turkishButton = new QPushButton(this);
  turkishButton->setObjectName(QStringLiteral("turkishButton"));
  turkishButton->setGeometry(426, 56, 75, 25);
  turkishButton->setAutoDefault(false);

  closeButton = new QPushButton(this);
  closeButton->setObjectName(QStringLiteral("closeButton"));
  closeButton->setGeometry(191, 93, 60, 24);
  closeButton->setDefault(true);

  connect(englishButton, &QPushButton::clicked, this, &AboutBox::onEnglish);
  connect(turkishButton, &QPushButton::clicked, this, &AboutBox::onTurkish);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
  Retranslate();
}

void AboutBox::Retranslate() {
  setWindowTitle(tr("About"));
  productName->setText(tr("Korvel Simulation Package"));
  const QString report = QString::fromUtf8(KORVEL_REPORT_TEXT).isEmpty()
                             ? tr("Please report errors to your course instructor.")
                             : QString::fromUtf8(KORVEL_REPORT_TEXT);
  comments->setText(tr("Code begins with START label.") + QLatin1Char(' ') + report);
  versionLabel->setText(QString::fromUtf8(KORVEL_VERSION_TEXT).isEmpty()
                       ? tr("Version %1, the Korvel developers, 2024").arg(QStringLiteral(KORVEL_VERSION))
                       : QString::fromUtf8(KORVEL_VERSION_TEXT));
  languagesLabel->setText(tr("Languages"));
  // Each language is named in its own words, whatever the current one is.
  englishButton->setText(QStringLiteral("English"));
  turkishButton->setText(QStringLiteral("Türkçe"));
  closeButton->setText(tr("Close"));
}

void AboutBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QDialog::changeEvent(event);
}

void AboutBox::onEnglish() { korvel::SwitchLanguage(korvel::kLocaleEnglish); }
void AboutBox::onTurkish() { korvel::SwitchLanguage(korvel::kLocaleTurkish); }

}  // namespace korvel
