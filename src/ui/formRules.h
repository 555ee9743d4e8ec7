// The instruction-set window: a reminder of the START label, the five
// directives, and eight buttons that open pictures of the instruction set.
#pragma once

#include <QWidget>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  void Retranslate();
  // Shows the window centred on the one that asked, or brings it forward.
  void ShowFor(QWidget* requester);

  QLabel* Label1 = nullptr;
  QFrame* Panel1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QFrame* Panel2 = nullptr;
  QLabel* Label8 = nullptr;
  QGroupBox* ButtonGroup1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Button4 = nullptr;
  QPushButton* Button5 = nullptr;
  QPushButton* Button6 = nullptr;
  QPushButton* Button7 = nullptr;
  QFrame* Panel3 = nullptr;
  QPushButton* Button8 = nullptr;

 public slots:
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();

 protected:
  void changeEvent(QEvent* event) override;
};
