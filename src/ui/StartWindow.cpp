#include "ui/Resources.h"
#include "ui/StartWindow.h"
#include "ui/Fonts.h"

#include <QCloseEvent>
#include <QFrame>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "ui/InstructionReference.h"
#include "ui/Language.h"
#include "ui/ShellOpen.h"
#include "ui/Startup.h"
#include "ui/ClickableLabel.h"


#ifndef KORVEL_SCHOOL_NAME
#define KORVEL_SCHOOL_NAME ""
#endif
#ifndef KORVEL_DEDICATION
#define KORVEL_DEDICATION ""
#endif
#ifndef KORVEL_WEBSITE_URL
#define KORVEL_WEBSITE_URL ""
#endif
#ifndef KORVEL_BOOK_URL
#define KORVEL_BOOK_URL ""
#endif

namespace {

// A picture drawn into the given box: stretched, or scaled keeping its
// proportions and centred.
QPixmap Picture(const QString& resource, QSize box, bool stretch) {
  QIcon icon(resource);
  QPixmap source = icon.pixmap(QSize(800, 800));
  if (source.isNull()) source = QPixmap(resource);
  if (source.isNull()) return {};
  if (stretch) return source.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const QPixmap scaled = source.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QPixmap canvas(box);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  painter.drawPixmap((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2, scaled);
  return canvas;
}

}  // namespace

namespace korvel {

QString StartWindow::Title() {
  const QString school = QString::fromUtf8(KORVEL_SCHOOL_NAME).trimmed();
  return school.isEmpty() ? QStringLiteral("Korvel") : school + QStringLiteral(" Korvel");
}

StartWindow::StartWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  InitResources();
  setObjectName(QStringLiteral("startWindow"));
  setFont(korvel::Tahoma(11));
  setFixedSize(505, 376);
  setWindowIcon(QIcon(QStringLiteral(":/app/korvel.svg")));

  titleLabel = new QLabel(this);
  titleLabel->setObjectName(QStringLiteral("titleLabel"));
  titleLabel->setFont(korvel::Tahoma(27));
  titleLabel->move(16, 8);

  emblem = new QLabel(this);
  emblem->setObjectName(QStringLiteral("emblem"));
  emblem->setGeometry(16, 65, 145, 193);
  emblem->setPixmap(Picture(QStringLiteral(":/emblem/emblem"), emblem->size(), false));

  dedicationLabel = new QLabel(this);
  dedicationLabel->setObjectName(QStringLiteral("dedicationLabel"));
  dedicationLabel->setGeometry(176, 64, 310, 100);
  dedicationLabel->setFont(korvel::Tahoma(21));
  dedicationLabel->setWordWrap(true);
  dedicationLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  stateLabel = new QLabel(this);
  stateLabel->setObjectName(QStringLiteral("stateLabel"));
  stateLabel->move(176, 173);

  linkPanel = new QFrame(this);
  linkPanel->setObjectName(QStringLiteral("linkPanel"));
  linkPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  linkPanel->setGeometry(176, 200, 289, 58);

  auto makeLink = [this](const char* name, int left) {
    auto* link = new korvel::ClickableLabel(linkPanel);
    link->setObjectName(QLatin1String(name));
    link->setProperty("link", true);
    link->setFont(korvel::Tahoma(20));
    link->move(left, 16);
    link->setCursor(Qt::PointingHandCursor);
    return link;
  };
  websiteLink = makeLink("websiteLink", 48);
  bookLink = makeLink("bookLink", 176);
  // "Website" always opens a page (the bundled one when no address is set);
  // "Book" is a link only when an address is set, and plain text otherwise.
  if (BookAddress().isEmpty()) {
    bookLink->setProperty("link", false);
    bookLink->unsetCursor();
  }

  languageLabel = new QLabel(this);
  languageLabel->setObjectName(QStringLiteral("languageLabel"));
  languageLabel->move(20, 264);

  englishFlag = new korvel::ClickableLabel(this);
  englishFlag->setObjectName(QStringLiteral("englishFlag"));
  englishFlag->setGeometry(16, 288, 97, 65);
  englishFlag->setPixmap(Picture(QStringLiteral(":/app/flag-en.svg"), englishFlag->size(), true));
  englishFlag->setCursor(Qt::PointingHandCursor);

  turkishFlag = new korvel::ClickableLabel(this);
  turkishFlag->setObjectName(QStringLiteral("turkishFlag"));
  turkishFlag->setGeometry(136, 288, 97, 65);
  turkishFlag->setPixmap(Picture(QStringLiteral(":/app/flag-tr.svg"), turkishFlag->size(), false));
  turkishFlag->setCursor(Qt::PointingHandCursor);

  startButton = new QPushButton(this);
  startButton->setObjectName(QStringLiteral("startButton"));
  startButton->setGeometry(248, 288, 217, 65);
  startButton->setFont(korvel::Tahoma(27));

  connect(startButton, &QPushButton::clicked, this, &StartWindow::onStart);
  connect(websiteLink, &korvel::ClickableLabel::clicked, this, &StartWindow::onWebsite);
  connect(bookLink, &korvel::ClickableLabel::clicked, this, &StartWindow::onBook);
  connect(englishFlag, &korvel::ClickableLabel::clicked, this, &StartWindow::onEnglish);
  connect(turkishFlag, &korvel::ClickableLabel::clicked, this, &StartWindow::onTurkish);
  Retranslate();
}

void StartWindow::Retranslate() {
  setWindowTitle(Title());
  titleLabel->setText(Title());
  const QString dedication = QString::fromUtf8(KORVEL_DEDICATION).trimmed();
  dedicationLabel->setText(dedication.isEmpty()
                      ? tr("Prepared for the Microprocessors and Microcomputer Systems courses")
                      : dedication);
  // The state label keeps its state in the new language.
  stateLabel->setText(editorOpened_ ? tr("Microprocessor opened")
                                : tr("For information about the microprocessor:"));
  websiteLink->setText(tr("Website"));
  bookLink->setText(tr("Book"));
  languageLabel->setText(tr("Language Selection"));
  // Each language is named in its own words, whatever the current one is.
  englishFlag->setToolTip(QStringLiteral("English"));
  turkishFlag->setToolTip(QStringLiteral("Türkçe"));
  startButton->setText(tr("START"));
  // Kept as the button's description; only the flags show tooltips.
  startButton->setAccessibleDescription(tr("Open Microprocessor"));
  for (QLabel* label :
       {titleLabel, stateLabel, languageLabel, static_cast<QLabel*>(websiteLink), static_cast<QLabel*>(bookLink)})
    label->adjustSize();
}

void StartWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(event);
}

void StartWindow::onStart() {
  editorOpened_ = true;
  stateLabel->setText(tr("Microprocessor opened"));
  stateLabel->adjustSize();
  emit editorRequested();
}

void StartWindow::onWebsite() {
  const QString address = QString::fromUtf8(KORVEL_WEBSITE_URL).trimmed();
  if (address.isEmpty())
    korvel::OpenMachinePage();
  else
    korvel::OpenUrl(QUrl(address));
}

QString StartWindow::BookAddress() { return QString::fromUtf8(KORVEL_BOOK_URL).trimmed(); }

void StartWindow::onBook() {
  const QString address = BookAddress();
  if (!address.isEmpty()) korvel::OpenUrl(QUrl(address));
}

void StartWindow::onEnglish() { korvel::SwitchLanguage(korvel::kLocaleEnglish); }
void StartWindow::onTurkish() { korvel::SwitchLanguage(korvel::kLocaleTurkish); }

void StartWindow::closeEvent(QCloseEvent* event) {
  // The start window is the main window: closing it ends the program, so
  // unsaved text in the editor gets its question first.
  if (!korvel::RequestApplicationEnd()) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace korvel
