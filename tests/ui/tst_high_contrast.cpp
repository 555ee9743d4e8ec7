// The high-contrast look: every text and mark at least 7:1 against what lies
// behind it (the WCAG's contrast ratio, computed for every pair), its style
// sheet taking every colour from the palette, and the choice in View > Theme
// applied to the whole application and kept.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "EditorParts.h"
#include "WindowParts.h"
#include "ui/AboutBox.h"
#include "ui/AppWindows.h"
#include "ui/EditorWindow.h"
#include "ui/ErrorBox.h"
#include "ui/Language.h"
#include "ui/Settings.h"
#include "ui/SimulatorWindow.h"
#include "ui/StartWindow.h"
#include "ui/Startup.h"
#include "ui/Theme.h"
#include "ui/Zoom.h"
#include "tst_simulator_support.h"

using korvel::ThemeChoice;
using korvel::Windows;

class HighContrastTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    korvel::SetTranslationDirectory(QCoreApplication::applicationDirPath());
    korvel::SetErrorBoxHook([](const QString&) {});
    korvel::SetApplicationEndHook([] {});
  }

  void cleanup() {
    korvel::Theme::Instance().SetChoice(ThemeChoice::FollowDesktop);
    korvel::SetSettingsFile({});
  }

  // The ratio itself, against values worked out by hand.
  void contrastRatio_data() {
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");
    QTest::addRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::addRow("same colour") << QColor(0x77, 0x77, 0x77) << QColor(0x77, 0x77, 0x77) << 1.0;
    QTest::addRow("yellow on black, either way") << QColor(Qt::black) << QColor(0xFF, 0xFF, 0x00) << 19.556;
    QTest::addRow("mid grey on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.542;
  }

  void contrastRatio() {
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    QVERIFY(qAbs(korvel::ContrastRatio(first, second) - ratio) < 0.01);
  }

  void everyPairReachesSevenToOne_data() {
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<QColor>("background");
    for (const korvel::ColourPair& pair : korvel::ColourPairs(korvel::HighContrastColours()))
      QTest::addRow("%s", pair.role) << pair.foreground << pair.background;
    for (const korvel::ColourPair& pair : korvel::PalettePairs(korvel::HighContrastPalette()))
      QTest::addRow("palette: %s", pair.role) << pair.foreground << pair.background;
  }

  void everyPairReachesSevenToOne() {
    QFETCH(QColor, foreground);
    QFETCH(QColor, background);
    QVERIFY(foreground.isValid() && background.isValid());
    const double ratio = korvel::ContrastRatio(foreground, background);
    if (ratio < 7.0)
      QFAIL(qPrintable(QStringLiteral("%1 on %2: %3:1")
                           .arg(foreground.name(), background.name())
                           .arg(ratio, 0, 'f', 2)));
  }

  // Only palette colours: the pairs above then cover all that the sheet paints.
  void styleSheetTakesEveryColourFromThePalette() {
    const QString sheet = korvel::HighContrastStyleSheet();
    QVERIFY(!sheet.isEmpty());
    QString withoutComments = sheet;
    withoutComments.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"),
                                              QRegularExpression::DotMatchesEverythingOption));
    static const QRegularExpression declaration(QStringLiteral("([a-z-]+)\\s*:\\s*([^;{}]+);"));
    static const QRegularExpression colourProperty(
        QStringLiteral("^(color|background|background-color|border|border-[a-z-]*color|border-top|border-bottom|"
                       "border-left|border-right|selection-color|selection-background-color|gridline-color|"
                       "alternate-background-color|outline)$"));
    int colours = 0;
    for (const QRegularExpressionMatch& match : declaration.globalMatch(withoutComments)) {
      const QString property = match.captured(1);
      const QString value = match.captured(2).trimmed();
      if (!colourProperty.match(property).hasMatch()) continue;
      ++colours;
      const bool fromPalette = value.contains(QLatin1String("palette("));
      const bool none = value == QLatin1String("transparent") || value == QLatin1String("none") ||
                        value.endsWith(QLatin1String(" transparent"));
      QVERIFY2(fromPalette || none, qPrintable(property + QStringLiteral(": ") + value));
    }
    QVERIFY(colours > 20);
    static const QRegularExpression writtenOut(
        QStringLiteral("#[0-9a-fA-F]{3,8}(?![0-9A-Za-z_-])|\\b(rgba?|hsva?|hsla?)\\s*\\("));
    QVERIFY2(!writtenOut.match(withoutComments).hasMatch(), qPrintable(writtenOut.match(withoutComments).captured()));
  }

  // View > Theme > High contrast in one window changes every window, and the
  // program starts with it next time.
  void choiceAppliesEverywhereAndIsKept() {
    QTemporaryDir folder;
    korvel::SetSettingsFile(folder.filePath(QStringLiteral("korvel.ini")));
    korvel::StartApplication({});
    korvel::EditorWindow* editor = Windows().editor;
    QAction* highContrast = uitest::Action(*editor, "highContrastThemeAction");
    const QMenu* themeMenu = uitest::Part<QMenu>(*editor, "themeMenu");
    QVERIFY(themeMenu->actions().contains(highContrast));
    highContrast->trigger();

    QCOMPARE(korvel::Theme::Instance().Choice(), ThemeChoice::HighContrast);
    QCOMPARE(korvel::Colours().currentLine, korvel::HighContrastColours().currentLine);
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(Qt::black));
    QCOMPARE(qApp->styleSheet(), korvel::HighContrastStyleSheet());
    QCOMPARE(edittest::Source(*editor)->palette().color(QPalette::Base), QColor(Qt::black));
    QVERIFY(uitest::Action(*Windows().simulator, "highContrastThemeAction")->isChecked());
    // The editor's syntax colours come from the table too.
    edittest::Source(*editor)->setPlainText(QStringLiteral("START\tNOP\t; a comment"));
    QList<QColor> drawn;
    for (const QTextLayout::FormatRange& range : edittest::Source(*editor)->document()->firstBlock().layout()->formats())
      drawn << range.format.foreground().color();
    for (const QColor& colour : {korvel::HighContrastColours().label, korvel::HighContrastColours().mnemonic,
                                 korvel::HighContrastColours().comment})
      QVERIFY2(drawn.contains(colour), qPrintable(colour.name()));

    korvel::DestroyWindows();
    QCOMPARE(korvel::StoredTheme(), int(ThemeChoice::HighContrast));
    korvel::Theme::Instance().SetChoice(ThemeChoice::Light);
    korvel::StoreTheme(int(ThemeChoice::HighContrast));
    korvel::StartApplication({});
    QCOMPARE(korvel::Theme::Instance().Choice(), ThemeChoice::HighContrast);
    QCOMPARE(qApp->styleSheet(), korvel::HighContrastStyleSheet());

    // Back to the program's own look, its own sheet with it.
    uitest::Action(*Windows().editor, "lightThemeAction")->trigger();
    QVERIFY(qApp->styleSheet() != korvel::HighContrastStyleSheet());
    QVERIFY(QApplication::palette().color(QPalette::Window).lightness() > 192);
    korvel::DestroyWindows();
  }

  // The simulator's own pictures take the high-contrast colours: a lit LED
  // filled, an unlit one dark inside its ring, a switch's lever black in its
  // white slot, the stack arrow in its colour; at 200 % every LED and switch
  // stays whole inside the panel; the program's own look brings back the
  // pictures' colours.
  void simulatorPicturesTakeTheColours() {
    korvel::StartApplication({});
    korvel::Theme::Instance().SetChoice(ThemeChoice::HighContrast);
    korvel::SimulatorWindow* simulator = Windows().simulator;
    QVERIFY(simtest::AssembleAndShow(
        *simulator, simtest::Source({"START\tLDA\tA,$80", "\tSTA\tA,$8084", "\tSTA\tA,$8083", "\tINT", "\tEND"})));
    for (int step = 0; step < 3; ++step) uitest::Action(*simulator, "stepAction")->trigger();
    const korvel::ColourTable& c = korvel::HighContrastColours();
    auto pixel = [](QWidget* widget, QPointF at) {
      const QImage image = widget->grab().toImage();
      return image.pixelColor((at * image.devicePixelRatio()).toPoint());
    };
    auto centre = [&pixel](QWidget* widget) { return pixel(widget, QPointF(widget->width() / 2, widget->height() / 2)); };
    QCOMPARE(centre(simtest::LedAt(*simulator, 0)), c.ledLit);
    QCOMPARE(centre(simtest::LedAt(*simulator, 1)), c.ledBoard);
    korvel::DipSwitch* off = simtest::Switch(*simulator, 0);
    QCOMPARE(pixel(off, QPointF(4, 20)), c.switchLever);
    QCOMPARE(pixel(off, QPointF(4, 5)), c.switchSlot);
    QVERIFY(simtest::CurrentStackArrow(*simulator));
    QCOMPARE(centre(simtest::CurrentStackArrow(*simulator)), c.stackArrow);

    korvel::Zoom::Instance().SetPercent(200);
    QCoreApplication::processEvents();
    QWidget* panel = simtest::PiaPanelOf(*simulator);
    for (std::size_t i = 0; i < 8; ++i) {
      QVERIFY(panel->rect().contains(simtest::LedAt(*simulator, i)->geometry()));
      QVERIFY(panel->rect().contains(simtest::Switch(*simulator, i)->geometry()));
    }
    QCOMPARE(pixel(off, QPointF(8, 40)), c.switchLever);
    QCOMPARE(centre(simtest::LedAt(*simulator, 0)), c.ledLit);
    korvel::Zoom::Instance().Reset();

    korvel::Theme::Instance().SetChoice(ThemeChoice::Light);
    QVERIFY(centre(simtest::LedAt(*simulator, 0)) != c.ledLit);
    korvel::DestroyWindows();
  }

  // For looking at, in both languages: KORVEL_GRAB_DIR=/some/folder.
  void grabForLooking() {
    const QString folder = qEnvironmentVariable("KORVEL_GRAB_DIR");
    if (folder.isEmpty()) QSKIP("KORVEL_GRAB_DIR not set");
    korvel::StartApplication({});
    korvel::Theme::Instance().SetChoice(ThemeChoice::HighContrast);
    korvel::EditorWindow* editor = Windows().editor;
    editor->setWindowState(Qt::WindowNoState);
    editor->resize(760, 420);
    korvel::ShowWindow(editor);
    edittest::Source(*editor)->setPlainText(
        QStringLiteral("; counts down\nSTART\tLDA\tA,$10\nLOOP\tDEC\tA\n\tXYZ\n\tBNE\tLOOP\n\tEND"));
    uitest::Action(*editor, "runAction")->trigger();
    edittest::ClickEntry(*editor, 0);
    for (const auto& [locale, name] : {std::pair{korvel::kLocaleEnglish, "en"}, std::pair{korvel::kLocaleTurkish, "tr"}}) {
      QVERIFY(korvel::SwitchLanguage(locale));
      QCoreApplication::processEvents();
      for (const auto& [window, title] : {std::pair<QWidget*, const char*>{Windows().start, "start"},
                                          std::pair<QWidget*, const char*>{editor, "editor"},
                                          std::pair<QWidget*, const char*>{Windows().about, "about"}}) {
        window->show();
        QVERIFY(window->grab().save(QStringLiteral("%1/high-contrast-%2-%3.png").arg(folder, title, name)));
      }
    }
    // The simulator window as the high-contrast palette leaves it today.
    edittest::Source(*editor)->setPlainText(
        QStringLiteral("START\tLDA\tA,$FF\n\tSTA\tA,$8084\nLOOP\tINC\tA\n\tSTA\tA,$8083\n\tBRA\tLOOP\n\tEND"));
    uitest::Action(*editor, "runAction")->trigger();
    korvel::SimulatorWindow* simulator = Windows().simulator;
    QVERIFY(simulator->isVisible());
    simulator->setWindowState(Qt::WindowNoState);
    simulator->resize(1000, 700);
    for (int step = 0; step < 4; ++step) uitest::Action(*simulator, "stepAction")->trigger();
    QCoreApplication::processEvents();
    QVERIFY(simulator->grab().save(QStringLiteral("%1/high-contrast-simulator-tr.png").arg(folder)));
    korvel::DestroyWindows();
  }
};

QTEST_MAIN(HighContrastTest)
#include "tst_high_contrast.moc"
