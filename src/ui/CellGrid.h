// A string grid for the simulator's registers, flags, memory and stack: the
// horizontal header holds the headings, every table row is a value row, and
// typing is reported keystroke by keystroke.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

#include <functional>

namespace korvel {

class CellGrid : public QTableWidget {
  Q_OBJECT

 public:
  CellGrid(int valueRows, int columns, QWidget* parent = nullptr);

  // Writes a cell; when the cell's editor is open its text follows, so what
  // the user sees is what the window wrote.
  void SetCell(int row, int column, const QString& text);
  QString Cell(int row, int column) const;

  // How a screen reader reads a cell ("A, 3F"), made from the grid's texts;
  // a cell's name follows its row whenever a cell of the row is written.
  void SetCellNamer(std::function<QString(int row, int column)> namer);
  // Every cell's name again (a language switch, new headings).
  void RenameCells();

  // The cell editor that is open, if any, and where.
  QLineEdit* ActiveEditor() const { return editor_; }
  int EditorRow() const { return editorRow_; }
  int EditorColumn() const { return editorColumn_; }

  // Row heights for the grid's font; the grid is then given exactly the
  // size that shows every cell without scroll bars.
  void FitToContents();
  // Makes a column wide enough for the widest of the texts in the grid's
  // own font, and for its heading.
  void FitColumn(int column, const QStringList& samples);
  // A text of `digits` hexadecimal digits as wide as any can be in the
  // grid's font.
  QString WidestHexText(int digits) const;

  // Marks a cell as changed by the last stop of the machine, its tool tip
  // saying what it was; unmarking removes the tool tip too. Cheap when
  // nothing changes.
  void SetCellChanged(int row, int column, bool changed, const QString& toolTip = QString());
  bool IsCellChanged(int row, int column) const;
  // The tool tip of a changed cell: "was" and the old value as shown.
  static QString WasToolTip(const QString& oldValue);
  // The text and background colours a changed cell is drawn in.
  static QColor ChangedTextColour();
  static QColor ChangedBackgroundColour();

  // The selected cells as text: a row per line, cells separated by tabs.
  QString SelectedText() const;
  void CopySelection() const;

 signals:
  // The editor's text changed by the user (every keystroke, paste, delete).
  void cellTextEdited(int row, int column, const QString& text);
  // The user leaves the cell: another cell selected, Enter, Up, Down,
  // Page Up, Page Down, Tab or Escape pressed, or the cell's editor closed
  // because the keyboard focus went elsewhere.
  void cellLeft();
  // A cell's editor has opened.
  void editorOpened(QLineEdit* editor);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyboardSearch(const QString& search) override;
  // Tab leaves the grid after its last cell and Shift+Tab before its first,
  // rather than going round it for ever.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

 private:
  friend class CellGridDelegate;
  void EditorOpened(QLineEdit* editor, int row, int column);
  void EditorClosed(QLineEdit* editor);

  void RenameRow(int row);

  std::function<QString(int, int)> namer_;
  QPointer<QLineEdit> editor_;
  int editorRow_ = -1;
  int editorColumn_ = -1;
  bool clickedSelectedCell_ = false;  // the press fell on the selected current cell
  // The open editor has not been typed into: its whole text is selected, and
  // a click in it selects it all again, so the first key replaces the value.
  bool editorUntouched_ = false;
};

// True for the keys that leave a grid cell.
bool IsCellLeavingKey(int key);

}  // namespace korvel
