// Switching the user interface between English and Turkish at run time: all
// five windows at once, silently nothing when a translation is missing.
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include "ui/ErrorBox.h"
#include "ui/InstructionReference.h"
#include "ui/Globals.h"
#include "ui/Language.h"
#include "ui/SourceEdit.h"
#include "ui/Startup.h"
#include "ui/formAbout.h"
#include "ui/formEditor.h"
#include "ui/formOpen.h"
#include "ui/formRules.h"
#include "ui/formSimulator.h"

class LanguageTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir bothFiles;
  QTemporaryDir englishOnly;
  QStringList errorBoxes;

  // One text of each window, in the order Form2, editor, simulator, about box,
  // instruction-set window.
  static QStringList Texts() {
    return {Form2->Button1->text(), frmEditor->mnuDosya->title(), frmSimulator->windowTitle(),
            AboutBox->OKButton->text(), Form1->Button8->text()};
  }

  static bool CopyTranslation(const QString& name, const QString& folder) {
    const QString source = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    return QFile::copy(source, folder + QLatin1Char('/') + name);
  }

 private slots:
  void initTestCase() {
    QVERIFY2(CopyTranslation(QStringLiteral("korvel_en.qm"), bothFiles.path()), "translations not built");
    QVERIFY(CopyTranslation(QStringLiteral("korvel_tr.qm"), bothFiles.path()));
    QVERIFY(CopyTranslation(QStringLiteral("korvel_en.qm"), englishOnly.path()));
    Korvel::SetErrorBoxHook([this](const QString& message) { errorBoxes.append(message); });
    Korvel::SetApplicationEndHook([] {});
  }

  void init() {
    Korvel::SetTranslationDirectory(bothFiles.path());
    Korvel::StartApplication({});
  }

  void cleanup() {
    Korvel::SetTranslationDirectory(bothFiles.path());
    Korvel::SwitchLanguage(Korvel::kLocaleEnglish);
    Korvel::DestroyWindows();
  }

  void flagsSwitchEveryWindow() {
    const QStringList english = {"START", "File", "Korvel Simulation", "Close", "Instruction List"};
    const QStringList turkish = {"BAŞLA", "Dosya", "Korvel Simülasyon", "Kapat", "Komut Listesi"};
    QCOMPARE(Texts(), english);

    QTest::mouseClick(Form2->Image2, Qt::LeftButton);
    QCOMPARE(Korvel::CurrentLanguage(), Korvel::kLocaleTurkish);
    QCOMPARE(Texts(), turkish);
    QCOMPARE(frmEditor->actYeni->text(), QStringLiteral("&Yeni"));
    QCOMPARE(frmSimulator->actBirKomutYurut->text(), QStringLiteral("&Bir Komut Yürüt"));

    for (int press = 0; press < 2; ++press) {  // twice: the same result
      QTest::mouseClick(Form2->Image3, Qt::LeftButton);
      QCOMPARE(Texts(), english);
    }
    QVERIFY(errorBoxes.isEmpty());
  }

  void aboutBoxButtonsSwitchToo() {
    QTest::mouseClick(AboutBox->Button2, Qt::LeftButton);
    QCOMPARE(AboutBox->windowTitle(), QStringLiteral("Hakkında"));
    QCOMPARE(Form2->Label4->text(), QStringLiteral("Dil Seçimi"));
    QTest::mouseClick(AboutBox->Button1, Qt::LeftButton);
    QCOMPARE(AboutBox->windowTitle(), QStringLiteral("About"));
  }

  void missingTranslationChangesNothing() {
    Korvel::SetTranslationDirectory(englishOnly.path());
    const QStringList before = Texts();
    QTest::mouseClick(Form2->Image2, Qt::LeftButton);
    QTest::mouseClick(AboutBox->Button2, Qt::LeftButton);
    QCOMPARE(Texts(), before);
    QVERIFY(errorBoxes.isEmpty());

    // After Turkish from a complete folder, a missing English keeps Turkish.
    Korvel::SetTranslationDirectory(bothFiles.path());
    QVERIFY(Korvel::SwitchLanguage(Korvel::kLocaleTurkish));
    Korvel::SetTranslationDirectory(QDir::tempPath() + QStringLiteral("/no-such-korvel-folder"));
    QVERIFY(!Korvel::SwitchLanguage(Korvel::kLocaleEnglish));
    QCOMPARE(Form2->Button1->text(), QStringLiteral("BAŞLA"));
    QCOMPARE(Korvel::CurrentLanguage(), Korvel::kLocaleTurkish);
  }

  // Texts that carry state are rebuilt in the new language with that state.
  void textsWithStateKeepItAcrossASwitch() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lesson.kvl"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("START\tNOP\r\n");
    file.close();

    QCOMPARE(frmEditor->windowTitle(), QStringLiteral("Korvel Editor"));
    QVERIFY(Korvel::SwitchLanguage(Korvel::kLocaleTurkish));
    QCOMPARE(frmEditor->windowTitle(), QStringLiteral("Korvel Editör"));
    QCOMPARE(Form2->Label3->text(), QStringLiteral("Mikroişlemci hakkında bilgi için:"));

    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    QVERIFY(frmEditor->OpenFile(path));
    QCOMPARE(Form2->Label3->text(), QStringLiteral("Mikroişlemci açıldı"));
    QCOMPARE(frmEditor->windowTitle(), QStringLiteral("Korvel Editör - lesson.kvl"));

    QVERIFY(Korvel::SwitchLanguage(Korvel::kLocaleEnglish));
    QCOMPARE(frmEditor->windowTitle(), QStringLiteral("Korvel Editor - lesson.kvl"));
    QCOMPARE(Form2->Label3->text(), QStringLiteral("Microprocessor opened"));
    QVERIFY(Korvel::SwitchLanguage(Korvel::kLocaleTurkish));
    QCOMPARE(frmEditor->windowTitle(), QStringLiteral("Korvel Editör - lesson.kvl"));
    QCOMPARE(Form2->Label3->text(), QStringLiteral("Mikroişlemci açıldı"));

    frmEditor->actYeni->trigger();
    QCOMPARE(frmEditor->windowTitle(), QStringLiteral("Korvel Editör"));
    QVERIFY(Korvel::SwitchLanguage(Korvel::kLocaleEnglish));
    QCOMPARE(frmEditor->windowTitle(), QStringLiteral("Korvel Editor"));
  }

  // Qt's own dialogs speak Turkish too: their translation comes from Qt's
  // folder or, where that has none, from beside the program.
  void qtDialogsFollowTheLanguage() {
    QVERIFY(Korvel::SwitchLanguage(Korvel::kLocaleTurkish));
    QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Evet"));
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("İptal"));
    QVERIFY(Korvel::SwitchLanguage(Korvel::kLocaleEnglish));
    QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Yes"));
  }

  void qtTranslationIsFoundBesideTheProgram() {
    // The build puts a copy beside the programs for systems without Qt's own.
    QVERIFY(QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/qtbase_tr.qm")));
    QTemporaryDir empty;
    QTranslator translator;
    QVERIFY(!Korvel::LoadQtTranslation(translator, Korvel::kLocaleTurkish, {empty.path()}));
    QVERIFY(Korvel::LoadQtTranslation(translator, Korvel::kLocaleTurkish,
                                      {empty.path(), QCoreApplication::applicationDirPath()}));
    QCOMPARE(translator.translate("QPlatformTheme", "&Yes"), QStringLiteral("&Evet"));
  }

  // The reference pages and the machine page speak the interface's language.
  void referencePagesFollowTheLanguage() {
    QVERIFY(Korvel::SwitchLanguage(Korvel::kLocaleTurkish));
    for (const korvel::InstructionInfo& info : korvel::kInstructionTable) {
      const QString description = QString::fromLatin1(info.description);
      QVERIFY2(QCoreApplication::translate("InstructionReference", info.description) != description,
               info.description);
    }
    const QString all = Korvel::PageHtml(Korvel::ReferencePage::All);
    QVERIFY(all.contains(QStringLiteral("Hiçbir şey yapmaz.")));
    QVERIFY(!all.contains(QStringLiteral("Does nothing.")));
    QVERIFY(all.contains(QStringLiteral("virgülle ayrılmış değerler")));
    QVERIFY(Korvel::MachinePageHtml().contains(QStringLiteral("<h1>Korvel makinesi</h1>")));

    QVERIFY(Korvel::SwitchLanguage(Korvel::kLocaleEnglish));
    QVERIFY(Korvel::PageHtml(Korvel::ReferencePage::All).contains(QStringLiteral("Does nothing.")));
    QVERIFY(Korvel::MachinePageHtml().contains(QStringLiteral("<h1>The Korvel machine</h1>")));
  }

  void assemblerMessagesKeepTheirWording() {
    QVERIFY(Korvel::SwitchLanguage(Korvel::kLocaleTurkish));
    frmEditor->show();
    frmEditor->edtEditor->setPlainText(QStringLiteral("\tXYZ"));
    frmEditor->actCalistir->trigger();
    QCOMPARE(frmEditor->lstboxErrors->item(0)->text(), QStringLiteral("1: Undefined command: XYZ"));
  }
};

QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
