#include "ui/StackArrowColumn.h"

#include <QEvent>
#include <QLabel>

#include <algorithm>

#include "ui/CellGrid.h"
#include "ui/MemoryPane.h"
#include "ui/SvgPixmap.h"
#include "ui/Theme.h"

namespace korvel {

StackArrowColumn::StackArrowColumn(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("stackArrowColumn"));
  setContentsMargins(0, 0, 0, 0);
  setFixedWidth(11);
  for (std::size_t i = 0; i < arrows_.size(); ++i) {
    arrows_[i] = new QLabel(this);
    arrows_[i]->setObjectName(QStringLiteral("stackArrow%1").arg(i));
    arrows_[i]->setAlignment(Qt::AlignCenter);
    arrows_[i]->setGeometry(1, 0, 9, 17);
    arrows_[i]->hide();
  }
  current_ = arrows_[0];
  current_->show();
  installEventFilter(this);
  RenderArrows();
  connect(&Theme::Instance(), &Theme::changed, this, &StackArrowColumn::RenderArrows);
}

void StackArrowColumn::RenderArrows() {
  const qreal ratio = std::max<qreal>(1.0, devicePixelRatioF());
  Recolouring recolouring;
  if (Theme::Instance().Choice() == ThemeChoice::HighContrast)
    recolouring = {{"#1a4fd0", Colours().stackArrow}, {"#0b2a78", Colours().stackArrow}};
  const QPixmap arrow = SvgPixmap(QStringLiteral(":/simulator/stack_arrow.svg"), QSize(9, 17), ratio, recolouring);
  for (QLabel* label : arrows_) label->setPixmap(arrow);
}

void StackArrowColumn::SetAccessibleName(const QString& name) {
  for (QLabel* label : arrows_) label->setAccessibleName(name);
}

void StackArrowColumn::Follow(const MemoryPane* stackPane) {
  stackPane_ = stackPane;
  // The arrows follow the stack grid wherever the layout puts it.
  stackPane_->Grid()->installEventFilter(this);
}

void StackArrowColumn::PointAt(std::uint16_t yg) {
  if (!stackPane_) return;
  QLabel* arrow = nullptr;
  const int rows = stackPane_->Rows();
  for (int row = 1; row <= rows; ++row)
    if (stackPane_->AddressOfRow(row) == yg) arrow = arrows_[static_cast<std::size_t>(rows - row)];
  if (arrow == current_) return;
  if (current_) current_->hide();
  current_ = arrow;
  if (current_) current_->show();
}

void StackArrowColumn::PlaceArrows() {
  if (!stackPane_) return;
  const CellGrid* grid = stackPane_->Grid();
  const int rows = stackPane_->Rows();
  for (int row = 1; row <= rows; ++row) {
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 0));
    const QPoint centre = grid->viewport()->mapTo(window(), cell.center());
    const int y = mapFrom(window(), centre).y();
    arrows_[static_cast<std::size_t>(rows - row)]->move(1, y - 8);
  }
}

bool StackArrowColumn::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
      PlaceArrows();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace korvel
