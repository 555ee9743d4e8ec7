#include "ui/Resources.h"
#include "ui/StartWindow.h"
#include "ui/Fonts.h"

#include <QFrame>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "ui/InstructionReference.h"
#include "ui/Language.h"
#include "ui/ShellOpen.h"
#include "ui/AccessibleWindow.h"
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
  InstallAccessibleWindows();
  setObjectName(QStringLiteral("startWindow"));
  setFont(korvel::Tahoma(11));
  setFixedSize(505, 376);
  setWindowIcon(QIcon(QStringLiteral(":/app/korvel.svg")));

  titleLabel_ = new QLabel(this);
  titleLabel_->setObjectName(QStringLiteral("titleLabel"));
  titleLabel_->setFont(korvel::Tahoma(27));
  titleLabel_->move(16, 8);

  emblem_ = new QLabel(this);
  emblem_->setObjectName(QStringLiteral("emblem"));
  emblem_->setGeometry(16, 65, 145, 193);
  emblem_->setPixmap(Picture(QStringLiteral(":/emblem/emblem"), emblem_->size(), false));

  dedicationLabel_ = new QLabel(this);
  dedicationLabel_->setObjectName(QStringLiteral("dedicationLabel"));
  dedicationLabel_->setGeometry(176, 64, 310, 100);
  dedicationLabel_->setFont(korvel::Tahoma(21));
  dedicationLabel_->setWordWrap(true);
  dedicationLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  stateLabel_ = new QLabel(this);
  stateLabel_->setObjectName(QStringLiteral("stateLabel"));
  stateLabel_->move(176, 173);

  linkPanel_ = new QFrame(this);
  linkPanel_->setObjectName(QStringLiteral("linkPanel"));
  linkPanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  linkPanel_->setGeometry(176, 200, 289, 58);

  auto makeLink = [this](const char* name, int left) {
    auto* link = new korvel::ClickableLabel(linkPanel_);
    link->setObjectName(QLatin1String(name));
    link->setProperty("link", true);
    link->setFont(korvel::Tahoma(20));
    link->setMargin(3);  // room for the focus frame round the text
    link->move(left - 3, 16 - 3);
    return link;
  };
  websiteLink_ = makeLink("websiteLink", 48);
  bookLink_ = makeLink("bookLink", 176);
  // "Website" always opens a page (the bundled one when no address is set);
  // "Book" is a link only when an address is set, and plain text otherwise.
  if (BookAddress().isEmpty()) {
    bookLink_->setProperty("link", false);
    bookLink_->SetClickable(false);
  }

  languageLabel_ = new QLabel(this);
  languageLabel_->setObjectName(QStringLiteral("languageLabel"));
  languageLabel_->move(20, 264);

  englishFlag_ = new korvel::ClickableLabel(this);
  englishFlag_->setObjectName(QStringLiteral("englishFlag"));
  englishFlag_->setGeometry(16, 288, 97, 65);
  englishFlag_->setPixmap(Picture(QStringLiteral(":/app/flag-en.svg"), englishFlag_->size(), true));

  turkishFlag_ = new korvel::ClickableLabel(this);
  turkishFlag_->setObjectName(QStringLiteral("turkishFlag"));
  turkishFlag_->setGeometry(136, 288, 97, 65);
  turkishFlag_->setPixmap(Picture(QStringLiteral(":/app/flag-tr.svg"), turkishFlag_->size(), false));

  startButton_ = new QPushButton(this);
  startButton_->setObjectName(QStringLiteral("startButton"));
  startButton_->setGeometry(248, 288, 217, 65);
  startButton_->setFont(korvel::Tahoma(27));
  // The window opens with START ready for Enter or Space; Tab goes on to the
  // links, the flags and back, in reading order.
  startButton_->setFocus();
  setTabOrder(websiteLink_, bookLink_);
  setTabOrder(bookLink_, englishFlag_);
  setTabOrder(englishFlag_, turkishFlag_);
  setTabOrder(turkishFlag_, startButton_);

  connect(startButton_, &QPushButton::clicked, this, &StartWindow::onStart);
  connect(websiteLink_, &korvel::ClickableLabel::clicked, this, &StartWindow::onWebsite);
  connect(bookLink_, &korvel::ClickableLabel::clicked, this, &StartWindow::onBook);
  connect(englishFlag_, &korvel::ClickableLabel::clicked, this, &StartWindow::onEnglish);
  connect(turkishFlag_, &korvel::ClickableLabel::clicked, this, &StartWindow::onTurkish);
  Retranslate();
}

void StartWindow::Retranslate() {
  setWindowTitle(Title());
  titleLabel_->setText(Title());
  const QString dedication = QString::fromUtf8(KORVEL_DEDICATION).trimmed();
  dedicationLabel_->setText(dedication.isEmpty()
                      ? tr("Prepared for the Microprocessors and Microcomputer Systems courses")
                      : dedication);
  // The state label keeps its state in the new language.
  stateLabel_->setText(editorOpened_ ? tr("Microprocessor opened")
                                : tr("For information about the microprocessor:"));
  websiteLink_->setText(tr("Website"));
  bookLink_->setText(tr("Book"));
  languageLabel_->setText(tr("Language Selection"));
  linkPanel_->setAccessibleName(tr("Links"));
  // Each language is named in its own words, whatever the current one is:
  // in the tooltip, and for a screen reader, which meets the flags as buttons.
  englishFlag_->setToolTip(QStringLiteral("English"));
  turkishFlag_->setToolTip(QStringLiteral("Türkçe"));
  englishFlag_->setAccessibleName(QStringLiteral("English"));
  turkishFlag_->setAccessibleName(QStringLiteral("Türkçe"));
  const QString school = QString::fromUtf8(KORVEL_SCHOOL_NAME).trimmed();
  emblem_->setAccessibleName(school.isEmpty() ? tr("Emblem of the school") : tr("Emblem of %1").arg(school));
  startButton_->setText(tr("START"));
  // Kept as the button's description; only the flags show tooltips.
  startButton_->setAccessibleDescription(tr("Open Microprocessor"));
  for (QLabel* label : {titleLabel_, stateLabel_, languageLabel_, static_cast<QLabel*>(websiteLink_),
                        static_cast<QLabel*>(bookLink_)})
    label->adjustSize();
}

void StartWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(event);
}

void StartWindow::onStart() {
  editorOpened_ = true;
  stateLabel_->setText(tr("Microprocessor opened"));
  stateLabel_->adjustSize();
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

}  // namespace korvel
