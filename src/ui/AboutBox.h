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
  void Retranslate();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void onEnglish();
  void onTurkish();

  QFrame* infoPanel = nullptr;
  QLabel* programIcon = nullptr;
  QLabel* productName = nullptr;
  QLabel* comments = nullptr;
  QLabel* versionLabel = nullptr;
  QLabel* languagesLabel = nullptr;
  QPushButton* englishButton = nullptr;
  QPushButton* turkishButton = nullptr;
  QPushButton* closeButton = nullptr;
};

}  // namespace korvel
