// The about box: product name, a note on the START label and on reporting
// errors, the version line, and the two language buttons.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace korvel {

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Retranslate();
  void onEnglish();
  void onTurkish();

  QFrame* infoPanel_ = nullptr;
  QLabel* programIcon_ = nullptr;
  QLabel* productName_ = nullptr;
  QLabel* comments_ = nullptr;
  QLabel* versionLabel_ = nullptr;
  QLabel* languagesLabel_ = nullptr;
  QPushButton* englishButton_ = nullptr;
  QPushButton* turkishButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
};

}  // namespace korvel
