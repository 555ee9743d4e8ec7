// The start window, the application's main window: title, emblem, the
// dedication, two links, the language flags and START, which opens the editor.
#pragma once

#include <QLabel>
#include <QWidget>

class QFrame;
class QPushButton;

namespace Korvel {
// A picture or text that reacts to a click of the left mouse button.
class ClickableLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};
}  // namespace Korvel

class TForm2 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent = nullptr);
  void Retranslate();

  // The title: the school's short name, when one is set, and "Korvel".
  static QString Title();
  // The address "Book" opens; empty when the build sets none.
  static QString BookAddress();

  QLabel* Label1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QFrame* Panel1 = nullptr;
  Korvel::ClickableLabel* Label5 = nullptr;
  Korvel::ClickableLabel* Label6 = nullptr;
  QLabel* Label4 = nullptr;
  Korvel::ClickableLabel* Image3 = nullptr;
  Korvel::ClickableLabel* Image2 = nullptr;
  QPushButton* Button1 = nullptr;

 public slots:
  void Button1Click();
  void Label5Click();
  void Label6Click();
  void Image3Click();
  void Image2Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  bool editorOpened_ = false;  // START was pressed
};
