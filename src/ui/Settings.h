// What the program remembers between runs: the language, every window's
// place and size, the last folder of the open and save dialogs, and the most
// recent files. Kept in an INI file; until a file is chosen nothing is read
// or written, so tests and tools never touch the user's settings by accident.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QMainWindow;
class QWidget;

namespace korvel {

inline constexpr int kRecentFileCount = 8;

// The settings file in use; empty keeps no settings (every read gives the
// default, every write is dropped).
void SetSettingsFile(const QString& path);
QString SettingsFile();

// The file the program uses: $KORVEL_SETTINGS when set, otherwise
// korvel.ini in the user's configuration folder (~/.config/Korvel/).
QString DefaultSettingsFile();

// A file the INI reader cannot make sense of is moved aside (its name with
// ".broken" appended) by whichever use of the settings reads it first, and
// the defaults are used. Checks now; returns whether this call moved it.
bool SetAsideBrokenSettings();

// The language (kLocaleEnglish or kLocaleTurkish), or 0 when none is stored
// or the stored one is not a known language.
int StoredLanguage();
void StoreLanguage(int locale);

// The simulator's run speed (RunSpeedBox::Speed), 0 (full speed without a
// live view) when none is stored.
int StoredRunSpeed();
void StoreRunSpeed(int speed);

// The saved geometry of the window with that object name (QWidget::saveGeometry
// data), empty when there is none.
QByteArray StoredGeometry(const QString& window);
void StoreGeometry(const QString& window, const QByteArray& geometry);

// The last folder of the open or the save dialog; empty when none is stored
// or the folder no longer exists.
enum class DialogFolder { Open, Save };
QString StoredFolder(DialogFolder dialog);
void StoreFolder(DialogFolder dialog, const QString& folder);

// The recent files, newest first, at most kRecentFileCount, no duplicates.
QStringList RecentFiles();
// Puts the file at the front of the list (absolute path), dropping the oldest.
void AddRecentFile(const QString& path);
void RemoveRecentFile(const QString& path);

// The theme (0 follow the desktop, 1 light, 2 dark, 3 high contrast; anything unknown
// follows the desktop) and the zoom of the windows' texts in percent (100
// when none is stored or the stored one is out of range).
int StoredTheme();
void StoreTheme(int theme);
int StoredZoom();
void StoreZoom(int percent);

// The width of a docked panel (by its object name) the user left it at; 0
// when none is stored.
int StoredPanelWidth(const QString& panel);
void StorePanelWidth(const QString& panel, int width);

// Puts the window where it was last time, if a geometry is stored for it
// (kept within the screen's available area), and from now on stores its
// geometry whenever it is hidden or closed.
void KeepWindowGeometry(QWidget* window);
// Restores the window's tool bars and docked panels as they were last time,
// and from now on stores them whenever it is hidden or closed.
void KeepWindowState(QMainWindow* window);

// Stores the geometry of every kept window that is visible now (at the end
// of the program, before the windows are destroyed).
void StoreVisibleWindowGeometries();

}  // namespace korvel
