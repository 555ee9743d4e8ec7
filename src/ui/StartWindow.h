// The start window, the application's main window: title, emblem, the
// dedication, two links, the language flags and START, which opens the editor.
// Closing it ends the program (AppWindows.cpp asks the editor first).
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

  // The title: the school's short name, when one is set, and "Korvel".
  static QString Title();
  // The address "Book" opens; empty when the build sets none.
  static QString BookAddress();

 signals:
  void editorRequested();  // START

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Retranslate();
  void onStart();
  void onWebsite();
  void onBook();
  void onEnglish();
  void onTurkish();

  QLabel* titleLabel_ = nullptr;
  QLabel* emblem_ = nullptr;
  QLabel* dedicationLabel_ = nullptr;
  QLabel* stateLabel_ = nullptr;
  QFrame* linkPanel_ = nullptr;
  korvel::ClickableLabel* websiteLink_ = nullptr;
  korvel::ClickableLabel* bookLink_ = nullptr;
  QLabel* languageLabel_ = nullptr;
  korvel::ClickableLabel* englishFlag_ = nullptr;
  korvel::ClickableLabel* turkishFlag_ = nullptr;
  QPushButton* startButton_ = nullptr;
  bool editorOpened_ = false;  // START was pressed
};

}  // namespace korvel
