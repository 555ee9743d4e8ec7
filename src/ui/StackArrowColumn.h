// The narrow column beside the stack pane's rows that shows an arrow at the
// row holding YG, the stack pointer.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;

namespace korvel {

class MemoryPane;

class StackArrowColumn : public QWidget {
  Q_OBJECT

 public:
  explicit StackArrowColumn(QWidget* parent = nullptr);
  // The arrows stand beside the rows of stackPane.
  void Follow(const MemoryPane* stackPane);

  // Exactly one arrow, beside the row showing address yg, or none.
  void PointAt(std::uint16_t yg);
  // Lines the arrows up with the stack rows (after a move or resize).
  void PlaceArrows();
  // What a screen reader is told of the arrow.
  void SetAccessibleName(const QString& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The arrows' picture, in the theme's colour in the high-contrast look.
  void RenderArrows();
  const MemoryPane* stackPane_ = nullptr;
  std::array<QLabel*, 8> arrows_{};  // arrow i beside stack row 8 - i: 7 beside the top row
  QLabel* current_ = nullptr;
};

}  // namespace korvel
