// The simulator's symbols panel: every label of the last assembly with its
// address and the byte and word stored there, and the memory watches the
// user pins (an address or a label, a byte or a word, shown in
// hexadecimal, decimal and binary). Double-clicking a label asks the window
// to go to its line and address.
#pragma once

#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "assembler/ProgramLabel.h"

class QComboBox;
class QDockWidget;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QTableWidget;

namespace korvel {

class MemoryCollection;
class Parser;

class SymbolsPanel : public QWidget {
  Q_OBJECT

 public:
  explicit SymbolsPanel(MemoryCollection& machine, QWidget* parent = nullptr);

  // Puts the panel into a dock of window, hidden until the user shows it.
  // It opens at the width the user left it at (remembered in the settings),
  // the first time at most a quarter of the window's width.
  QDockWidget* MakeDock(QMainWindow* window);

  // Remembers the dock's width now, as its hiding does (for a window that
  // is destroyed while the dock shows).
  void KeepDockWidth();

  void SetLabels(std::vector<ProgramLabel> labels);
  // The values again from the machine; nothing is read while hidden.
  void Refresh();

  // Pins a watch of the typed address ($8080, 8080) or label; otherwise
  // shows why not and returns false.
  bool AddWatch(const QString& typed, bool word);
  void RemoveSelectedWatches();
  // The message about the last typed watch; empty when it was fine.
  QString Message() const;

 signals:
  // A label was double-clicked.
  void labelActivated(int line, std::uint16_t address);

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Watch {
    std::uint16_t address;
    bool word;
    QString name;  // the label typed, or empty
  };

  void Retranslate();
  void ShowLabels();
  void ShowWatches();
  void ShowMessage(const QString& message);
  void onAddClicked();
  // The dock's width when it opens in a window that wide.
  int OpeningWidth(int windowWidth) const;

  MemoryCollection& machine_;
  std::vector<ProgramLabel> labels_;
  std::vector<Watch> watches_;
  QTableWidget* labelTable_ = nullptr;
  QLineEdit* watchEdit_ = nullptr;
  QComboBox* widthBox_ = nullptr;
  QPushButton* addButton_ = nullptr;
  QPushButton* removeButton_ = nullptr;
  QLabel* message_ = nullptr;
  QTableWidget* watchTable_ = nullptr;
  QLabel* labelsHeading_ = nullptr;
  QLabel* watchesHeading_ = nullptr;
  int keptWidth_ = 0;  // the dock's width when it last hid
};

}  // namespace korvel
