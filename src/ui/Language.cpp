#include "ui/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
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

QStringList TranslationFileNames(int locale) {
  if (locale == kLocaleEnglish) return {QStringLiteral("korvel_en_GB.qm"), QStringLiteral("korvel_en.qm")};
  if (locale == kLocaleTurkish) return {QStringLiteral("korvel_tr_TR.qm"), QStringLiteral("korvel_tr.qm")};
  return {};
}

QString TranslationDirectory() {
  if (!State().directory.isEmpty()) return State().directory;
  // Beside the program in a build tree, under share/korvel once installed.
  for (const QString& directory : DataDirectories(QStringLiteral("translations")))
    for (int locale : {kLocaleEnglish, kLocaleTurkish})
      for (const QString& name : TranslationFileNames(locale))
        if (QFileInfo(QDir(directory).filePath(name)).isFile()) return directory;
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
  for (const QString& directory : directories) {
    const QString path = QDir(directory).filePath(QStringLiteral("qtbase_tr.qm"));
    if (QFileInfo(path).isFile() && translator.load(path)) return true;
  }
  return false;
}

bool SwitchLanguage(int locale) {
  auto program = std::make_unique<QTranslator>();
  bool loaded = false;
  const QDir directory(TranslationDirectory());
  for (const QString& name : TranslationFileNames(locale)) {
    const QString path = directory.filePath(name);
    if (QFileInfo(path).isFile() && program->load(path)) {
      loaded = true;
      break;
    }
  }
  if (!loaded) return false;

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
