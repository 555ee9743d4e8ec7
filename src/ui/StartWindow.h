// The start window, the application's main window: title, emblem, the
// dedication, two links, the language flags and START, which opens the editor.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

namespace korvel {

class ClickableLabel;

class StartWindow : public QWidget {
  Q_OBJECT

 public:
  explicit StartWindow(QWidget* parent = nullptr);
  void Retranslate();

  // The title: the school's short name, when one is set, and "Korvel".
  static QString Title();
  // The address "Book" opens; empty when the build sets none.
  static QString BookAddress();

 signals:
  void editorRequested();  // START

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void onStart();
  void onWebsite();
  void onBook();
  void onEnglish();
  void onTurkish();

  QLabel* titleLabel = nullptr;
  QLabel* emblem = nullptr;
  QLabel* dedicationLabel = nullptr;
  QLabel* stateLabel = nullptr;
  QFrame* linkPanel = nullptr;
  korvel::ClickableLabel* websiteLink = nullptr;
  korvel::ClickableLabel* bookLink = nullptr;
  QLabel* languageLabel = nullptr;
  korvel::ClickableLabel* englishFlag = nullptr;
  korvel::ClickableLabel* turkishFlag = nullptr;
  QPushButton* startButton = nullptr;
  bool editorOpened_ = false;  // START was pressed
};

}  // namespace korvel
