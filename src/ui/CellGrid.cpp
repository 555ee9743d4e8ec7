#include "ui/CellGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/Theme.h"

namespace korvel {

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

namespace {

// Item data: the cell was changed by the last stop.
constexpr int kChangedRole = Qt::UserRole + 1;

}  // namespace

class CellGridDelegate : public QStyledItemDelegate {
 public:
  explicit CellGridDelegate(CellGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  // Changed cells in the theme's colours, read at every paint so that a
  // theme change needs no more than a repaint.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!index.data(kChangedRole).toBool()) return;
    option->backgroundBrush = CellGrid::ChangedBackgroundColour();
    option->palette.setColor(QPalette::Text, CellGrid::ChangedTextColour());
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex& index) const override {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    const int row = index.row();
    const int column = index.column();
    QObject::connect(editor, &QLineEdit::textEdited, grid_,
                     [grid = grid_, row, column](const QString& text) {
                       grid->editorUntouched_ = false;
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

  // However a cell was entered (a click on the selected cell, a second click
  // in it, a double click, F2, typing), typing replaces its value: until the
  // first key, a left click in the editor selects the whole text instead of
  // placing the caret under the mouse. True when the event was used so.
  bool KeepsWholeText(QObject* object, QEvent* event) const {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton && !(mouse->buttons() & Qt::LeftButton)) return false;
        static_cast<QLineEdit*>(object)->selectAll();
        return true;
      }
      case QEvent::KeyPress:
      case QEvent::InputMethod:
        // The first key ends it: a character replaces the selected text,
        // and a key that moves the caret puts it where the user wants it.
        grid_->editorUntouched_ = false;
        return false;
      default:
        return false;
    }
  }

  // Every keystroke has reached the window already, and the window writes
  // each cell's text itself; the editor's text is never copied back.
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (object == grid_->editor_.data() && grid_->editorUntouched_ && KeepsWholeText(object, event)) return true;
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
  CellGrid* grid_;
};

CellGrid::CellGrid(int valueRows, int columns, QWidget* parent) : QTableWidget(valueRows, columns, parent) {
  setItemDelegate(new CellGridDelegate(this));
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsClickable(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  // A click on the selected cell opens its editor at once (see
  // mouseReleaseEvent): the view's own delayed opening would let keys typed
  // meanwhile go elsewhere.
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setTabKeyNavigation(true);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  for (int r = 0; r < valueRows; ++r)
    for (int c = 0; c < columns; ++c) setItem(r, c, new QTableWidgetItem());
  connect(&Theme::Instance(), &Theme::changed, this, [this] { viewport()->update(); });
  connect(this, &QTableWidget::currentCellChanged, this,
          [this](int, int, int previousRow, int previousColumn) {
            if (previousRow >= 0 && previousColumn >= 0) emit cellLeft();
          });
}

void CellGrid::SetCell(int row, int column, const QString& text) {
  QTableWidgetItem* cell = item(row, column);
  if (!cell) return;
  if (cell->text() != text) {
    cell->setText(text);
    RenameRow(row);
  }
  if (editor_ && editorRow_ == row && editorColumn_ == column && editor_->text() != text)
    editor_->setText(text);
}

QString CellGrid::Cell(int row, int column) const {
  const QTableWidgetItem* cell = item(row, column);
  return cell ? cell->text() : QString();
}

void CellGrid::SetCellNamer(std::function<QString(int, int)> namer) {
  namer_ = std::move(namer);
  RenameCells();
}

void CellGrid::RenameCells() {
  for (int r = 0; r < rowCount(); ++r) RenameRow(r);
}

void CellGrid::RenameRow(int row) {
  if (!namer_) return;
  for (int c = 0; c < columnCount(); ++c) {
    // A change of the cell being edited would put its text back into the
    // editor; it is named once the editor closes.
    if (editor_ && row == editorRow_ && c == editorColumn_) continue;
    QTableWidgetItem* cell = item(row, c);
    if (!cell) continue;
    const QString name = namer_(row, c);
    if (cell->data(Qt::AccessibleTextRole).toString() != name) cell->setData(Qt::AccessibleTextRole, name);
  }
}

QModelIndex CellGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = currentIndex();
  if (current.isValid()) {
    const bool first = current.row() == 0 && current.column() == 0;
    const bool last = current.row() == rowCount() - 1 && current.column() == columnCount() - 1;
    if ((action == MoveNext && last) || (action == MovePrevious && first)) return {};
  }
  return QTableWidget::moveCursor(action, modifiers);
}

void CellGrid::SetCellChanged(int row, int column, bool changed, const QString& toolTip) {
  QTableWidgetItem* cell = item(row, column);
  if (!cell) return;
  if (cell->data(kChangedRole).toBool() != changed) cell->setData(kChangedRole, changed);
  const QString tip = changed ? toolTip : QString();
  if (cell->toolTip() != tip) cell->setToolTip(tip);
}

bool CellGrid::IsCellChanged(int row, int column) const {
  const QTableWidgetItem* cell = item(row, column);
  return cell && cell->data(kChangedRole).toBool();
}

QString CellGrid::WasToolTip(const QString& oldValue) { return tr("was %1").arg(oldValue); }

QColor CellGrid::ChangedTextColour() { return Colours().changedText; }

QColor CellGrid::ChangedBackgroundColour() { return Colours().changedBackground; }

QString CellGrid::SelectedText() const {
  const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
  if (ranges.isEmpty()) return QString();
  // One block from the first selected row and column to the last.
  int top = rowCount(), bottom = -1, left = columnCount(), right = -1;
  for (const QTableWidgetSelectionRange& range : ranges) {
    top = std::min(top, range.topRow());
    bottom = std::max(bottom, range.bottomRow());
    left = std::min(left, range.leftColumn());
    right = std::max(right, range.rightColumn());
  }
  QStringList lines;
  for (int r = top; r <= bottom; ++r) {
    QStringList cells;
    for (int c = left; c <= right; ++c) {
      const QTableWidgetItem* cell = item(r, c);
      cells << (cell && cell->isSelected() ? cell->text() : QString());
    }
    lines << cells.join(QLatin1Char('\t'));
  }
  return lines.join(QLatin1Char('\n'));
}

void CellGrid::CopySelection() const {
  const QString text = SelectedText();
  if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

void CellGrid::FitColumn(int column, const QStringList& samples) {
  ensurePolished();
  horizontalHeader()->ensurePolished();
  const QFontMetricsF metrics(font());
  qreal text = 0;
  for (const QString& sample : samples) text = std::max(text, metrics.horizontalAdvance(sample));
  // The view draws a cell's text inside a margin on either side and elides
  // what does not fit; two pixels more absorb rounding at any zoom.
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  const int cell = static_cast<int>(std::ceil(text)) + 2 * margin + 2;
  setColumnWidth(column, std::max(cell, horizontalHeader()->sectionSizeHint(column)));
}

QString CellGrid::WidestHexText(int digits) const {
  const QFontMetricsF metrics(font());
  QChar widest = QLatin1Char('0');
  for (const QChar digit : QStringLiteral("0123456789ABCDEF"))
    if (metrics.horizontalAdvance(digit) > metrics.horizontalAdvance(widest)) widest = digit;
  return QString(digits, widest);
}

void CellGrid::FitToContents() {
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

// Typing always edits the current cell; a grid never searches its rows.
void CellGrid::keyboardSearch(const QString&) {}

void CellGrid::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  clickedSelectedCell_ = event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier &&
                         index.isValid() && index == currentIndex() && selectionModel()->isSelected(index);
  QTableWidget::mousePressEvent(event);
}

void CellGrid::mouseReleaseEvent(QMouseEvent* event) {
  QTableWidget::mouseReleaseEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  if (clickedSelectedCell_ && index == currentIndex() && !editor_ && state() != EditingState) edit(index);
  clickedSelectedCell_ = false;
}

void CellGrid::keyPressEvent(QKeyEvent* event) {
  // The view itself would copy the current cell alone.
  if (event == QKeySequence::Copy) {
    CopySelection();
    event->accept();
    return;
  }
  QTableWidget::keyPressEvent(event);
  if (IsCellLeavingKey(event->key())) emit cellLeft();
}

void CellGrid::EditorOpened(QLineEdit* editor, int row, int column) {
  editor_ = editor;
  editorUntouched_ = true;
  editorRow_ = row;
  editorColumn_ = column;
  emit editorOpened(editor);
}

void CellGrid::EditorClosed(QLineEdit* editor) {
  if (editor_ == editor) {
    const int row = editorRow_;
    editor_ = nullptr;
    editorUntouched_ = false;
    editorRow_ = -1;
    editorColumn_ = -1;
    if (row >= 0) RenameRow(row);
  }
}

}  // namespace korvel
