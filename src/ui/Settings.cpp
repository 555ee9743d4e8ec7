#include "ui/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>
#include <iterator>
#include <memory>
#include <vector>

#include "ui/ErrorBox.h"
#include "ui/Language.h"
#include "ui/ScreenFit.h"

namespace korvel {

namespace {

QString& File() {
  static QString path;
  return path;
}

const QString kLanguageKey = QStringLiteral("language");
const QString kRunSpeedKey = QStringLiteral("simulator/runSpeed");
const QString kRecentKey = QStringLiteral("files/recent");
const QString kThemeKey = QStringLiteral("view/theme");
const QString kZoomKey = QStringLiteral("view/zoom");
const char* const kThemeNames[] = {"desktop", "light", "dark", "highContrast"};

QString GeometryKey(const QString& window) { return QStringLiteral("windows/%1/geometry").arg(window); }
QString StateKey(const QString& window) { return QStringLiteral("windows/%1/state").arg(window); }
QString PanelWidthKey(const QString& panel) { return QStringLiteral("panels/%1/width").arg(panel); }

QString FolderKey(DialogFolder dialog) {
  return dialog == DialogFolder::Open ? QStringLiteral("dialogs/openFolder") : QStringLiteral("dialogs/saveFolder");
}

void SetAside(const QString& path) {
  const QString aside = path + QStringLiteral(".broken");
  QFile::remove(aside);
  if (!QFile::rename(path, aside)) QFile::remove(path);
  ShowErrorBox(nullptr, QCoreApplication::translate("korvel::Settings",
                                                    "The settings file \"%1\" could not be read. It was moved to "
                                                    "\"%2\" and the default settings are used")
                           .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(aside)));
}

// A fresh reader of the file for each use: it reads the file as it is now
// and writes the change when it goes out of scope. Null without a file.
// Qt reports a malformed file only to the first reader after it changed, so
// that reader moves it aside at once and starts from the defaults.
std::unique_ptr<QSettings> Open(bool* setAside = nullptr) {
  if (File().isEmpty()) return nullptr;
  auto settings = std::make_unique<QSettings>(File(), QSettings::IniFormat);
  if (settings->status() == QSettings::FormatError) {
    settings.reset();
    SetAside(File());
    if (setAside) *setAside = true;
    settings = std::make_unique<QSettings>(File(), QSettings::IniFormat);
  }
  if (settings->status() != QSettings::NoError) return nullptr;
  return settings;
}

void Write(const QString& key, const QVariant& value) {
  auto settings = Open();
  if (!settings) return;
  settings->setValue(key, value);
  settings->sync();
  // Said once a run: the program works on, it just forgets at its end.
  static QString reportedFile;
  if (settings->status() != QSettings::NoError && reportedFile != File()) {
    reportedFile = File();
    ShowErrorBox(nullptr, QCoreApplication::translate("korvel::Settings",
                                                      "The settings cannot be saved to \"%1\". Check that the "
                                                      "folder exists and may be written to")
                             .arg(QDir::toNativeSeparators(File())));
  }
}

QVariant Read(const QString& key) {
  auto settings = Open();
  return settings ? settings->value(key) : QVariant();
}

void SaveGeometry(QWidget* window) { StoreGeometry(window->objectName(), window->saveGeometry()); }

// A main window's docked panels. A window being destroyed hides as a plain
// widget, its main-window part gone already: the cast fails and nothing is read.
void SaveState(QWidget* window) {
  if (auto* main = qobject_cast<QMainWindow*>(window)) Write(StateKey(window->objectName()), main->saveState());
}

// Saves what save takes from a window when the window hides or closes.
class SaveOnHide : public QObject {
 public:
  explicit SaveOnHide(void (*save)(QWidget*)) : save_(save) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide || event->type() == QEvent::Close) {
      auto* window = static_cast<QWidget*>(watched);
      // A window closing while hidden has nothing new to say.
      if (event->type() == QEvent::Hide || window->isVisible()) save_(window);
    }
    return false;
  }

 private:
  void (*save_)(QWidget*);
};

std::vector<QPointer<QMainWindow>>& KeptStates() {
  static std::vector<QPointer<QMainWindow>> windows;
  return windows;
}

std::vector<QPointer<QWidget>>& KeptWindows() {
  static std::vector<QPointer<QWidget>> windows;
  return windows;
}

}  // namespace

void SetSettingsFile(const QString& path) { File() = path; }

QString SettingsFile() { return File(); }

QString DefaultSettingsFile() {
  const QString given = qEnvironmentVariable("KORVEL_SETTINGS");
  if (!given.isEmpty()) return given;
  QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (folder.isEmpty()) folder = QDir::homePath() + QStringLiteral("/.config");
  return QDir(folder).filePath(QStringLiteral("Korvel/korvel.ini"));
}

bool SetAsideBrokenSettings() {
  bool setAside = false;
  Open(&setAside);
  return setAside;
}

int StoredLanguage() {
  const QString language = Read(kLanguageKey).toString();
  if (language == QLatin1String("en")) return kLocaleEnglish;
  if (language == QLatin1String("tr")) return kLocaleTurkish;
  return 0;
}

void StoreLanguage(int locale) {
  if (locale == kLocaleEnglish)
    Write(kLanguageKey, QStringLiteral("en"));
  else if (locale == kLocaleTurkish)
    Write(kLanguageKey, QStringLiteral("tr"));
}

int StoredRunSpeed() {
  bool ok = false;
  const int speed = Read(kRunSpeedKey).toInt(&ok);
  return ok ? speed : 0;
}

void StoreRunSpeed(int speed) { Write(kRunSpeedKey, speed); }

int StoredTheme() {
  const QString name = Read(kThemeKey).toString();
  for (int theme = 0; theme < static_cast<int>(std::size(kThemeNames)); ++theme)
    if (name == QLatin1String(kThemeNames[theme])) return theme;
  return 0;
}

void StoreTheme(int theme) {
  if (theme >= 0 && theme < static_cast<int>(std::size(kThemeNames))) Write(kThemeKey, QLatin1String(kThemeNames[theme]));
}

int StoredZoom() {
  bool number = false;
  const int percent = Read(kZoomKey).toInt(&number);
  return number && percent >= 50 && percent <= 300 ? percent : 100;
}

void StoreZoom(int percent) { Write(kZoomKey, percent); }

QByteArray StoredGeometry(const QString& window) {
  const QVariant value = Read(GeometryKey(window));
  return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

void StoreGeometry(const QString& window, const QByteArray& geometry) {
  if (!window.isEmpty()) Write(GeometryKey(window), geometry);
}

int StoredPanelWidth(const QString& panel) {
  bool number = false;
  const int width = Read(PanelWidthKey(panel)).toInt(&number);
  return number && width > 0 ? width : 0;
}

void StorePanelWidth(const QString& panel, int width) {
  if (!panel.isEmpty() && width > 0) Write(PanelWidthKey(panel), width);
}

QString StoredFolder(DialogFolder dialog) {
  const QString folder = Read(FolderKey(dialog)).toString();
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void StoreFolder(DialogFolder dialog, const QString& folder) {
  if (!folder.isEmpty()) Write(FolderKey(dialog), QDir(folder).absolutePath());
}

QStringList RecentFiles() {
  const QVariant value = Read(kRecentKey);
  // The INI format writes a list of one as a plain string, which reads back
  // as a string: taken as a list, it would be its characters.
  const QStringList stored =
      value.typeId() == QMetaType::QString ? QStringList{value.toString()} : value.toStringList();
  QStringList files;
  // A hand-edited list may hold anything; keep only absolute file names
  // (as they are stored), once each.
  for (const QString& path : stored) {
    if (QDir::isAbsolutePath(path) && !files.contains(path)) files.append(path);
    if (files.size() == kRecentFileCount) break;
  }
  return files;
}

void AddRecentFile(const QString& path) {
  if (path.isEmpty()) return;
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList files = RecentFiles();
  files.removeAll(absolute);
  files.prepend(absolute);
  while (files.size() > kRecentFileCount) files.removeLast();
  Write(kRecentKey, files);
}

void RemoveRecentFile(const QString& path) {
  QStringList files = RecentFiles();
  if (files.removeAll(path) > 0) Write(kRecentKey, files);
}

void KeepWindowGeometry(QWidget* window) {
  if (!window) return;
  const QByteArray geometry = StoredGeometry(window->objectName());
  // False on bad data: the window stays as built. A geometry stored on a
  // larger screen (or at a larger scale) is brought within this one.
  if (!geometry.isEmpty() && window->restoreGeometry(geometry)) FitToScreen(window);
  static SaveOnHide keeper(SaveGeometry);
  window->installEventFilter(&keeper);
  KeptWindows().emplace_back(window);
}

void KeepWindowState(QMainWindow* window) {
  if (!window) return;
  const QVariant state = Read(StateKey(window->objectName()));
  if (state.typeId() == QMetaType::QByteArray) window->restoreState(state.toByteArray());  // bad data: no change
  static SaveOnHide keeper(SaveState);
  window->installEventFilter(&keeper);
  KeptStates().emplace_back(window);
}

void StoreVisibleWindowGeometries() {
  auto& windows = KeptWindows();
  std::erase_if(windows, [](const QPointer<QWidget>& window) { return window.isNull(); });
  for (const QPointer<QWidget>& window : windows)
    if (window->isVisible()) SaveGeometry(window);
  auto& states = KeptStates();
  std::erase_if(states, [](const QPointer<QMainWindow>& window) { return window.isNull(); });
  for (const QPointer<QMainWindow>& window : states)
    if (window->isVisible()) SaveState(window);
}

}  // namespace korvel
