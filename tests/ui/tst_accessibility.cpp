// What a screen reader meets in the windows, in English and in Turkish: no
// visible control, view or picture without a name, the names that say what
// a part is and which line an error is on, and the start window's flags as
// buttons that can be pressed.
#include <QAccessible>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <functional>

#include "AccessibleWalk.h"
#include "EditorParts.h"
#include "WindowParts.h"
#include "ui/AboutBox.h"
#include "ui/AppWindows.h"
#include "ui/ClickableLabel.h"
#include "ui/EditorWindow.h"
#include "ui/ErrorBox.h"
#include "ui/InstructionSetWindow.h"
#include "ui/Language.h"
#include "ui/StartWindow.h"
#include "ui/Startup.h"

using korvel::Windows;

namespace {

// A source whose second and third lines are wrong.
const QString kWrongSource = QStringLiteral("START\tNOP\n\tXYZ\n\tLDA\tQ,1\n\tEND");

// Each window as a user meets it: shown, and the editor with its error list.
// A window joins the walk with one row here.
struct WindowCase {
  const char* name;
  std::function<QWidget*()> show;
};

const WindowCase kWindows[] = {
    {"start window", [] { return static_cast<QWidget*>(Windows().start); }},
    {"editor with errors",
     [] {
       korvel::EditorWindow* editor = Windows().editor;
       korvel::ShowWindow(editor);
       edittest::Source(*editor)->setPlainText(kWrongSource);
       uitest::Action(*editor, "runAction")->trigger();
       return static_cast<QWidget*>(editor);
     }},
    {"instruction-set window",
     [] {
       Windows().instructionSet->ShowFor(Windows().start);
       return static_cast<QWidget*>(Windows().instructionSet);
     }},
    {"about box",
     [] {
       Windows().about->show();
       return static_cast<QWidget*>(Windows().about);
     }},
};

const std::pair<const char*, int> kLanguages[] = {{"English", korvel::kLocaleEnglish},
                                                  {"Turkish", korvel::kLocaleTurkish}};

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    korvel::SetTranslationDirectory(QCoreApplication::applicationDirPath());
    korvel::SetErrorBoxHook([](const QString&) {});
    korvel::SetApplicationEndHook([] {});
  }

  void init() { korvel::StartApplication({}); }

  void cleanup() {
    korvel::SwitchLanguage(korvel::kLocaleEnglish);
    korvel::DestroyWindows();
  }

  void everyPartHasAName_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("locale");
    for (int window = 0; window < static_cast<int>(std::size(kWindows)); ++window)
      for (const auto& [language, locale] : kLanguages)
        QTest::addRow("%s, %s", kWindows[window].name, language) << window << locale;
  }

  void everyPartHasAName() {
    QFETCH(int, window);
    QFETCH(int, locale);
    QVERIFY(korvel::SwitchLanguage(locale));
    QWidget* shown = kWindows[window].show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QStringList unnamed = a11ytest::Unnamed(shown);
    QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("no name: ") + unnamed.join(QStringLiteral(", "))));
  }

  // The names a part gets from the program, in each language, after a
  // switch at run time.
  void namesFollowTheLanguage() {
    kWindows[1].show();  // the editor with its errors
    korvel::EditorWindow* editor = Windows().editor;
    korvel::ErrorList* errors = edittest::Errors(*editor);
    QCOMPARE(errors->count(), 2);
    edittest::Source(*editor)->moveCursor(QTextCursor::End);
    QWidget* gutter = edittest::Source(*editor)->findChild<QWidget*>(QStringLiteral("lineNumberGutter"));
    QVERIFY(gutter);
    auto entry = [errors](int row) {
      return a11ytest::Accessible(errors)->child(row)->text(QAccessible::Name);
    };
    struct Expected {
      std::function<QString()> name;
      const char* english;
      const char* turkish;
    };
    const Expected expected[] = {
        {[] { return a11ytest::NameOf(uitest::Part<QWidget>(*Windows().start, "englishFlag")); }, "English",
         "English"},
        {[] { return a11ytest::NameOf(uitest::Part<QWidget>(*Windows().start, "turkishFlag")); }, "Türkçe",
         "Türkçe"},
        {[] { return a11ytest::NameOf(uitest::Part<QWidget>(*Windows().start, "websiteLink")); }, "Website",
         "Web Sitesi"},
        {[] { return a11ytest::NameOf(uitest::Part<QWidget>(*Windows().start, "emblem")); },
         "Emblem of the school", "Okulun amblemi"},
        {[editor] { return a11ytest::NameOf(edittest::Source(*editor)); }, "Source text", "Kaynak metin"},
        {[gutter] { return a11ytest::NameOf(gutter); }, "Line numbers", "Satır numaraları"},
        {[gutter] { return a11ytest::Accessible(gutter)->text(QAccessible::Description); }, "Line 4 of 4",
         "Satır 4 / 4"},
        {[errors] { return a11ytest::NameOf(errors); }, "Compilation errors", "Derleme hataları"},
        // The assembler's messages keep their wording in either language.
        {[entry] { return entry(0); }, "line 2: Undefined command: XYZ", "satır 2: Undefined command: XYZ"},
        {[] { return a11ytest::NameOf(uitest::Part<QWidget>(*Windows().about, "programIcon")); }, "Korvel icon",
         "Korvel simgesi"},
    };
    for (int round = 0; round < 2; ++round) {  // back and forth: names are rebuilt, not kept
      for (const auto& [language, locale] : kLanguages) {
        QVERIFY(korvel::SwitchLanguage(locale));
        for (const Expected& e : expected)
          QCOMPARE(e.name(), QString::fromUtf8(locale == korvel::kLocaleEnglish ? e.english : e.turkish));
      }
    }
    // The entry's line follows a line break typed above it, in what is read too.
    QVERIFY(korvel::SwitchLanguage(korvel::kLocaleEnglish));
    edittest::Source(*editor)->moveCursor(QTextCursor::Start);
    QTest::keyClick(edittest::Source(*editor), Qt::Key_Return);
    QCOMPARE(entry(0), QStringLiteral("line 3: Undefined command: XYZ"));
    QCOMPARE(errors->item(0)->text(), QStringLiteral("3: Undefined command: XYZ"));
  }

  // The flags are buttons and the links are links, which a reader presses;
  // the emblem is a picture; "Book" without an address is plain text.
  void startWindowPartsHaveTheirRoles() {
    korvel::StartWindow* start = Windows().start;
    auto* turkish = uitest::Part<korvel::ClickableLabel>(*start, "turkishFlag");
    auto* english = uitest::Part<korvel::ClickableLabel>(*start, "englishFlag");
    QCOMPARE(a11ytest::Accessible(turkish)->role(), QAccessible::Button);
    QCOMPARE(a11ytest::Accessible(uitest::Part<QWidget>(*start, "websiteLink"))->role(), QAccessible::Link);
    QCOMPARE(a11ytest::Accessible(uitest::Part<QWidget>(*start, "emblem"))->role(), QAccessible::Graphic);
    // Windows, not panes, so that a reader says their titles as they open.
    QCOMPARE(a11ytest::Accessible(start)->role(), QAccessible::Window);
    QCOMPARE(a11ytest::Accessible(Windows().instructionSet)->role(), QAccessible::Window);
    if (korvel::StartWindow::BookAddress().isEmpty()) {
      QWidget* book = uitest::Part<QWidget>(*start, "bookLink");
      QCOMPARE(a11ytest::Accessible(book)->role(), QAccessible::StaticText);
      QVERIFY(!a11ytest::Press(book));
    }

    QVERIFY(a11ytest::Press(turkish));
    QTRY_COMPARE(korvel::CurrentLanguage(), korvel::kLocaleTurkish);
    QCOMPARE(uitest::Part<QPushButton>(*start, "startButton")->text(), QStringLiteral("BAŞLA"));
    QVERIFY(a11ytest::Press(english));
    QTRY_COMPARE(korvel::CurrentLanguage(), korvel::kLocaleEnglish);

    QVERIFY(!Windows().editor->isVisible());
    QVERIFY(a11ytest::Press(uitest::Part<QPushButton>(*start, "startButton")));
    QTRY_VERIFY(Windows().editor->isVisible());
  }

  // The list says it is empty, as it shows.
  void emptyErrorListSaysSo() {
    korvel::ErrorList* errors = edittest::Errors(*Windows().editor);
    errors->ShowList();
    QCOMPARE(a11ytest::Accessible(errors)->text(QAccessible::Description), QStringLiteral("No errors."));
    kWindows[1].show();
    QCOMPARE(a11ytest::Accessible(errors)->text(QAccessible::Description), QString());
  }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
