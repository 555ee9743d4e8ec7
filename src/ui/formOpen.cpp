/*
 * Builds the start window by hand at fixed pixel positions and routes its clicks to the editor
 * window, to web pages and to the language switch. The constructor registers the picture
 * resources, creates the widgets, connects the clicks and last calls Retranslate, which fills in
 * the texts and runs again on a language change. The flag editorOpened_ carries the START state
 * across such a change. Closing the window passes through RequestApplicationEnd, which can refuse.
 */
#include "ui/formOpen.h"
#include "ui/Fonts.h"

#include <QCloseEvent>
#include <QFrame>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "ui/Globals.h"
#include "ui/InstructionReference.h"
#include "ui/Language.h"
#include "ui/ShellOpen.h"
#include "ui/Startup.h"
#include "ui/formEditor.h"

// Q_INIT_RESOURCE has to be expanded outside a namespace, hence these file-level wrappers. The
// constructor calls them before it loads a picture.
static void InitAppResources() { Q_INIT_RESOURCE(app); }
static void InitEmblemResource() { Q_INIT_RESOURCE(emblem); }

#ifndef KORVEL_SCHOOL_NAME
// The build may define this and the three texts below; each fallback applies only when it does
// not. Readers trim the value and treat a blank one as not set.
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

namespace Korvel {
// The base class handles the release first. The signal then needs the left button and a release
// point inside the label, so pressing and dragging off before letting go cancels the click.
void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}
}  // namespace Korvel

namespace {

// A picture drawn into the given box: stretched, or scaled keeping its
// proportions and centred.
QPixmap Picture(const QString& resource, QSize box, bool stretch) {
  // Loading through QIcon lets a vector picture render at up to 800 x 800 before it is scaled
  // down; a direct QPixmap load is the second try. If both fail, a null pixmap goes back and the
  // label shows no picture.
  QIcon icon(resource);
  QPixmap source = icon.pixmap(QSize(800, 800));
  if (source.isNull()) source = QPixmap(resource);
  if (source.isNull()) return {};
  if (stretch) return source.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const QPixmap scaled = source.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  // A square picture in a 145 x 193 box scales to 145 x 145 and is drawn at x 0, y (193 - 145) / 2
  // = 24.
  QPixmap canvas(box);
  // A new pixmap starts with undefined contents, so without this fill the margins beside the
  // picture could show garbage.
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  painter.drawPixmap((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2, scaled);
  return canvas;
}

}  // namespace

QString TForm2::Title() {
  const QString school = QString::fromUtf8(KORVEL_SCHOOL_NAME).trimmed();
  return school.isEmpty() ? QStringLiteral("Korvel") : school + QStringLiteral(" Korvel");
}

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Window) {
  InitAppResources();
  InitEmblemResource();
  setObjectName(QStringLiteral("Form2"));
  setFont(Korvel::Tahoma(11));
  setFixedSize(505, 376);
  setWindowIcon(QIcon(QStringLiteral(":/app/korvel.svg")));

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(Korvel::Tahoma(27));
  Label1->move(16, 8);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(16, 65, 145, 193);
  Image1->setPixmap(Picture(QStringLiteral(":/emblem/emblem"), Image1->size(), false));

  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(176, 64, 310, 100);
  Label2->setFont(Korvel::Tahoma(21));
  Label2->setWordWrap(true);
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  Label3 = new QLabel(this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->move(176, 173);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setGeometry(176, 200, 289, 58);

  // Positions are relative to Panel1, so the panel must exist first: left 48 inside a panel at x
  // 176 comes to x 224 in the window.
  auto makeLink = [this](const char* name, int left) {
    auto* link = new Korvel::ClickableLabel(Panel1);
    link->setObjectName(QLatin1String(name));
    link->setProperty("link", true);
    link->setFont(Korvel::Tahoma(20));
    link->move(left, 16);
    link->setCursor(Qt::PointingHandCursor);
    return link;
  };
  Label5 = makeLink("Label5", 48);
  Label6 = makeLink("Label6", 176);
  // "Website" always opens a page (the bundled one when no address is set);
  // "Book" is a link only when an address is set, and plain text otherwise.
  if (BookAddress().isEmpty()) {
    Label6->setProperty("link", false);
    Label6->unsetCursor();
  }

  Label4 = new QLabel(this);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->move(20, 264);

  Image3 = new Korvel::ClickableLabel(this);
  Image3->setObjectName(QStringLiteral("Image3"));
  Image3->setGeometry(16, 288, 97, 65);
  Image3->setPixmap(Picture(QStringLiteral(":/app/flag-en.svg"), Image3->size(), true));
  Image3->setCursor(Qt::PointingHandCursor);

  Image2 = new Korvel::ClickableLabel(this);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setGeometry(136, 288, 97, 65);
  Image2->setPixmap(Picture(QStringLiteral(":/app/flag-tr.svg"), Image2->size(), false));
  Image2->setCursor(Qt::PointingHandCursor);

  Button1 = new QPushButton(this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(248, 288, 217, 65);
  Button1->setFont(Korvel::Tahoma(27));

  connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
  connect(Label5, &Korvel::ClickableLabel::clicked, this, &TForm2::Label5Click);
  connect(Label6, &Korvel::ClickableLabel::clicked, this, &TForm2::Label6Click);
  connect(Image3, &Korvel::ClickableLabel::clicked, this, &TForm2::Image3Click);
  connect(Image2, &Korvel::ClickableLabel::clicked, this, &TForm2::Image2Click);
  Retranslate();
}

void TForm2::Retranslate() {
  setWindowTitle(Title());
  Label1->setText(Title());
  // A dedication set by the build is shown as it is in every language; only the default sentence
  // is translated.
  const QString dedication = QString::fromUtf8(KORVEL_DEDICATION).trimmed();
  Label2->setText(dedication.isEmpty()
                      ? tr("Prepared for the Microprocessors and Microcomputer Systems courses")
                      : dedication);
  // The state label keeps its state in the new language.
  Label3->setText(editorOpened_ ? tr("Microprocessor opened")
                                : tr("For information about the microprocessor:"));
  Label5->setText(tr("Website"));
  Label6->setText(tr("Book"));
  Label4->setText(tr("Language Selection"));
  // Each language is named in its own words, whatever the current one is.
  Image3->setToolTip(tr("English"));
  Image2->setToolTip(tr("Türkçe"));
  Button1->setText(tr("START"));
  // Kept as the button's description; only the flags show tooltips.
  Button1->setAccessibleDescription(tr("Open Microprocessor"));
  // No layout sizes these labels, so after a text change they must be fitted again or a longer
  // translation would be cut off. Label2 is left out because it wraps inside its fixed box.
  for (QLabel* label : {Label1, Label3, Label4, static_cast<QLabel*>(Label5), static_cast<QLabel*>(Label6)})
    label->adjustSize();
}

void TForm2::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(event);
}

void TForm2::Button1Click() {
  // Remembered so that Retranslate chooses the same text after a language change.
  editorOpened_ = true;
  Label3->setText(tr("Microprocessor opened"));
  Label3->adjustSize();
  if (!frmEditor) return;
  frmEditor->show();
  frmEditor->raise();
  frmEditor->activateWindow();
}

void TForm2::Label5Click() {
  const QString address = QString::fromUtf8(KORVEL_WEBSITE_URL).trimmed();
  if (address.isEmpty())
    Korvel::OpenMachinePage();
  else
    Korvel::OpenUrl(QUrl(address));
}

QString TForm2::BookAddress() { return QString::fromUtf8(KORVEL_BOOK_URL).trimmed(); }

void TForm2::Label6Click() {
  const QString address = BookAddress();
  if (!address.isEmpty()) Korvel::OpenUrl(QUrl(address));
}

void TForm2::Image3Click() { Korvel::SwitchLanguage(Korvel::kLocaleEnglish); }
void TForm2::Image2Click() { Korvel::SwitchLanguage(Korvel::kLocaleTurkish); }

void TForm2::closeEvent(QCloseEvent* event) {
  // The start window is the main window: closing it ends the program, so
  // unsaved text in the editor gets its question first.
  if (!Korvel::RequestApplicationEnd()) {
    // Ignoring the event keeps the window open, so the program goes on.
    event->ignore();
    return;
  }
  event->accept();
}
