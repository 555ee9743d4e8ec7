// File → "Recent files": the most recent files from the settings, newest
// first. Choosing one that no longer exists says so and takes it off the list.
#pragma once

#include <QMenu>

namespace korvel {

class RecentFilesMenu : public QMenu {
  Q_OBJECT

 public:
  explicit RecentFilesMenu(QWidget* parent = nullptr);

  // Rebuilds the entries from the settings; the menu is disabled while the
  // list is empty.
  void Refresh();

  // Chooses the entry of that path as a click would.
  void Choose(const QString& path);

 signals:
  // An entry whose file exists was chosen.
  void openRequested(const QString& path);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QWidget* OwnerWindow() const;
};

}  // namespace korvel
