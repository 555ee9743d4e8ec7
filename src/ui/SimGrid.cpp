#include "ui/SimGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <algorithm>

namespace Korvel {

bool IsCellLeavingKey(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
      return true;
    default:
      return false;
  }
}

class SimGridDelegate : public QStyledItemDelegate {
 public:
  explicit SimGridDelegate(SimGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex& index) const override {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    const int row = index.row();
    const int column = index.column();
    QObject::connect(editor, &QLineEdit::textEdited, grid_,
                     [grid = grid_, row, column](const QString& text) {
                       emit grid->cellTextEdited(row, column, text);
                     });
    grid_->EditorOpened(editor, row, column);
    return editor;
  }

  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    grid_->EditorClosed(qobject_cast<QLineEdit*>(editor));
    QStyledItemDelegate::destroyEditor(editor, index);
    emit grid_->cellLeft();
  }

  // A byte whose character cannot be printed (a control code, an unassigned
  // code point) shows as an empty cell instead of a box; the cell's text
  // keeps the character.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->text.size() == 1 && !option->text.at(0).isPrint()) option->text.clear();
  }

  // Every keystroke has reached the window already, and the window writes
  // each cell's text itself; the editor's text is never copied back.
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
          key == Qt::Key_Backtab || key == Qt::Key_Escape) {
        // The base class commits and closes the editor; the cell is left
        // only after that, so the window's restore has the last word.
        const bool handled = QStyledItemDelegate::eventFilter(object, event);
        emit grid_->cellLeft();
        return handled;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  SimGrid* grid_;
};

SimGrid::SimGrid(int valueRows, int columns, QWidget* parent) : QTableWidget(valueRows, columns, parent) {
  setItemDelegate(new SimGridDelegate(this));
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsClickable(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                  QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  setTabKeyNavigation(true);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  for (int r = 0; r < valueRows; ++r)
    for (int c = 0; c < columns; ++c) setItem(r, c, new QTableWidgetItem());
  connect(this, &QTableWidget::currentCellChanged, this,
          [this](int, int, int previousRow, int previousColumn) {
            if (previousRow >= 0 && previousColumn >= 0) emit cellLeft();
          });
}

void SimGrid::SetCell(int row, int column, const QString& text) {
  QTableWidgetItem* cell = item(row, column);
  if (!cell) return;
  if (cell->text() != text) cell->setText(text);
  if (editor_ && editorRow_ == row && editorColumn_ == column && editor_->text() != text)
    editor_->setText(text);
}

QString SimGrid::Cell(int row, int column) const {
  const QTableWidgetItem* cell = item(row, column);
  return cell ? cell->text() : QString();
}

void SimGrid::SetColumnWidths(const QList<int>& widths) {
  for (int c = 0; c < widths.size() && c < columnCount(); ++c) setColumnWidth(c, widths[c]);
}

void SimGrid::FitToContents() {
  const int rowPixels = std::max(16, fontMetrics().height() + 2);
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(rowPixels);
  for (int r = 0; r < rowCount(); ++r) setRowHeight(r, rowPixels);
  horizontalHeader()->setFixedHeight(rowPixels + 2);
  int width = 2 * frameWidth();
  for (int c = 0; c < columnCount(); ++c) width += columnWidth(c);
  int height = 2 * frameWidth() + horizontalHeader()->height();
  for (int r = 0; r < rowCount(); ++r) height += rowHeight(r);
  setFixedSize(width, height);
}

void SimGrid::keyPressEvent(QKeyEvent* event) {
  QTableWidget::keyPressEvent(event);
  if (IsCellLeavingKey(event->key())) emit cellLeft();
}

void SimGrid::EditorOpened(QLineEdit* editor, int row, int column) {
  editor_ = editor;
  editorRow_ = row;
  editorColumn_ = column;
}

void SimGrid::EditorClosed(QLineEdit* editor) {
  if (editor_ == editor) {
    editor_ = nullptr;
    editorRow_ = -1;
    editorColumn_ = -1;
  }
}

}  // namespace Korvel
