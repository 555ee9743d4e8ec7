#include "ui/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

#include "ui/DataFiles.h"
#include "ui/Settings.h"

namespace korvel {

namespace {

struct LanguageState {
  std::unique_ptr<QTranslator> program;
  std::unique_ptr<QTranslator> qt;  // Qt's own texts (dialog buttons), when installed
  int locale = 0;
  QString directory;
};

LanguageState& State() {
  static LanguageState state;
  return state;
}

}  // namespace

QLocale LocaleOf(int locale) {
  if (locale == kLocaleEnglish) return QLocale(QLocale::English, QLocale::UnitedKingdom);
  if (locale == kLocaleTurkish) return QLocale(QLocale::Turkish, QLocale::Turkey);
  return QLocale::c();
}

namespace {

// The program's translation for a locale from directory: korvel_tr_TR.qm,
// then korvel_tr.qm, as QTranslator looks them up.
bool LoadProgramTranslation(QTranslator& translator, int locale, const QString& directory) {
  if (locale != kLocaleEnglish && locale != kLocaleTurkish) return false;
  return translator.load(LocaleOf(locale), QStringLiteral("korvel"), QStringLiteral("_"), directory);
}

}  // namespace

QString TranslationDirectory() {
  if (!State().directory.isEmpty()) return State().directory;
  // Beside the program in a build tree, under share/korvel once installed.
  for (const QString& directory : DataDirectories(QStringLiteral("translations")))
    for (int locale : {kLocaleEnglish, kLocaleTurkish}) {
      QTranslator probe;
      if (LoadProgramTranslation(probe, locale, directory)) return directory;
    }
  return QCoreApplication::applicationDirPath();
}

void SetTranslationDirectory(const QString& directory) { State().directory = directory; }

int CurrentLanguage() { return State().locale; }

QStringList QtTranslationDirectories() {
  return {QLibraryInfo::path(QLibraryInfo::TranslationsPath), TranslationDirectory()};
}

bool LoadQtTranslation(QTranslator& translator, int locale, const QStringList& directories) {
  // Qt's texts are English already; only Turkish has a file.
  if (locale != kLocaleTurkish) return false;
  for (const QString& directory : directories)
    if (translator.load(LocaleOf(locale), QStringLiteral("qtbase"), QStringLiteral("_"), directory)) return true;
  return false;
}

bool SwitchLanguage(int locale) {
  auto program = std::make_unique<QTranslator>();
  if (!LoadProgramTranslation(*program, locale, TranslationDirectory())) return false;

  auto qt = std::make_unique<QTranslator>();
  const bool qtLoaded = LoadQtTranslation(*qt, locale, QtTranslationDirectories());

  LanguageState& state = State();
  if (state.qt) QCoreApplication::removeTranslator(state.qt.get());
  if (state.program) QCoreApplication::removeTranslator(state.program.get());
  state.program = std::move(program);
  state.qt = qtLoaded ? std::move(qt) : nullptr;
  QCoreApplication::installTranslator(state.program.get());
  if (state.qt) QCoreApplication::installTranslator(state.qt.get());
  state.locale = locale;
  StoreLanguage(locale);
  // The windows re-read their texts now, not some time later.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  return true;
}

}  // namespace korvel
