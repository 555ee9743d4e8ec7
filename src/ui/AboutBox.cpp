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

  infoPanel_ = new QFrame(this);
  infoPanel_->setObjectName(QStringLiteral("infoPanel"));
  infoPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  infoPanel_->setLineWidth(2);
  infoPanel_->setGeometry(8, 8, 521, 129);

  programIcon_ = new QLabel(infoPanel_);
  programIcon_->setObjectName(QStringLiteral("programIcon"));
  programIcon_->setGeometry(8, 8, 32, 32);
  programIcon_->setPixmap(QIcon(QStringLiteral(":/app/korvel.svg")).pixmap(32, 32));

  productName_ = new QLabel(infoPanel_);
  productName_->setObjectName(QStringLiteral("productName"));
  productName_->setGeometry(52, 16, 260, 16);
  productName_->setFont(SansPixels(13, true));

  // Wider than the classic layout so that longer translations still fit
  // beside the language column.
  comments_ = new QLabel(infoPanel_);
  comments_->setObjectName(QStringLiteral("comments"));
  comments_->setGeometry(8, 46, 300, 36);
  comments_->setWordWrap(true);
  comments_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  versionLabel_ = new QLabel(infoPanel_);
  versionLabel_->setObjectName(QStringLiteral("versionLabel"));
  versionLabel_->setGeometry(8, 86, 170, 38);
  versionLabel_->setFont(SansPixels(12));
  versionLabel_->setWordWrap(true);
  versionLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  languagesLabel_ = new QLabel(infoPanel_);
  languagesLabel_->setObjectName(QStringLiteral("languagesLabel"));
  languagesLabel_->setGeometry(330, 18, 171, 13);
  languagesLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  englishButton_ = new QPushButton(this);
  englishButton_->setObjectName(QStringLiteral("englishButton"));
  englishButton_->setGeometry(330, 56, 75, 25);
  englishButton_->setAutoDefault(false);
  turkishButton_ = new QPushButton(this);
  turkishButton_->setObjectName(QStringLiteral("turkishButton"));
  turkishButton_->setGeometry(426, 56, 75, 25);
  turkishButton_->setAutoDefault(false);

  closeButton_ = new QPushButton(this);
  closeButton_->setObjectName(QStringLiteral("closeButton"));
  closeButton_->setGeometry(191, 93, 60, 24);
  closeButton_->setDefault(true);

  connect(englishButton_, &QPushButton::clicked, this, &AboutBox::onEnglish);
  connect(turkishButton_, &QPushButton::clicked, this, &AboutBox::onTurkish);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
  Retranslate();
}

void AboutBox::Retranslate() {
  setWindowTitle(tr("About"));
  productName_->setText(tr("Korvel Simulation Package"));
  const QString report = QString::fromUtf8(KORVEL_REPORT_TEXT).isEmpty()
                             ? tr("Please report errors to your course instructor.")
                             : QString::fromUtf8(KORVEL_REPORT_TEXT);
  comments_->setText(tr("Code begins with START label.") + QLatin1Char(' ') + report);
  versionLabel_->setText(QString::fromUtf8(KORVEL_VERSION_TEXT).isEmpty()
                       ? tr("Version %1, the Korvel developers, 2024").arg(QStringLiteral(KORVEL_VERSION))
                       : QString::fromUtf8(KORVEL_VERSION_TEXT));
  programIcon_->setAccessibleName(tr("Korvel icon"));
  infoPanel_->setAccessibleName(tr("About Korvel"));
  languagesLabel_->setText(tr("Languages"));
  // Each language is named in its own words, whatever the current one is.
  englishButton_->setText(QStringLiteral("English"));
  turkishButton_->setText(QStringLiteral("Türkçe"));
  closeButton_->setText(tr("Close"));
}

void AboutBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QDialog::changeEvent(event);
}

void AboutBox::onEnglish() { korvel::SwitchLanguage(korvel::kLocaleEnglish); }
void AboutBox::onTurkish() { korvel::SwitchLanguage(korvel::kLocaleTurkish); }

}  // namespace korvel
