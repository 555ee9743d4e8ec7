// The run-time switch of the user interface between English and Turkish. A
// translation file next to the program is loaded for the chosen locale and
// every window re-reads its texts at once; when no file can be loaded nothing
// changes and nothing is reported.
#pragma once

#include <QString>
#include <QStringList>

class QLocale;
class QTranslator;

namespace korvel {

// Windows locale identifiers of the two languages.
inline constexpr int kLocaleEnglish = 2057;  // English, United Kingdom
inline constexpr int kLocaleTurkish = 1055;  // Turkish, Turkey

// Returns whether a translation was loaded and applied; a loaded one is
// remembered in the settings for the next start.
bool SwitchLanguage(int locale);

// The locale of the translation in use; 0 before any switch.
int CurrentLanguage();

// Where translation files are looked for unless set: the first of the data
// folders (beside the program, then share/korvel/translations) that holds one.
QString TranslationDirectory();
void SetTranslationDirectory(const QString& directory);

// The Qt locale of a Windows locale identifier (English: the United Kingdom,
// Turkish: Turkey); the C locale for any other.
QLocale LocaleOf(int locale);

// Qt's own texts (standard buttons, file and print dialogs) for a locale:
// loads qtbase_tr.qm from the first of the directories that has it. English
// needs none and loads nothing.
bool LoadQtTranslation(QTranslator& translator, int locale, const QStringList& directories);
// Qt's translations folder, then the folder of the program's own translations.
QStringList QtTranslationDirectories();

}  // namespace korvel
