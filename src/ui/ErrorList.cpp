#include "ui/ErrorList.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>

#include "assembler/SourceText.h"
#include "ui/ErrorLineTracking.h"
#include "ui/SourceEdit.h"
#include "ui/SourceHighlighter.h"

namespace korvel {

namespace {
// The assembler's message of an entry, without its line number.
constexpr int kMessageRole = Qt::UserRole;
}  // namespace

ErrorList::ErrorList(SourceEdit* source, SourceHighlighter* highlighter, QWidget* parent)
    : QListWidget(parent), source_(source), highlighter_(highlighter) {
  setObjectName(QStringLiteral("errorList"));
  QFont listFont(QStringLiteral("Arial"));
  listFont.setStyleHint(QFont::SansSerif);
  listFont.setPixelSize(13);
  setFont(listFont);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::itemClicked, this, &ErrorList::onEntryClicked);
  // Enter on an entry does what a click does, for those who use the keyboard.
  connect(this, &QListWidget::itemActivated, this, &ErrorList::onEntryClicked);
  connect(source_, &SourceEdit::keyAboutToApply, this, &ErrorList::onSourceKey);
  Retranslate();
}

ErrorList::~ErrorList() = default;

void ErrorList::ShowErrors(const std::vector<korvel::ParserError>& errors) {
  UnmarkLine();
  RemoveEntries();
  for (const korvel::ParserError& error : errors) {
    auto entry = std::make_unique<Entry>();
    entry->line = error.line;
    auto* item = new QListWidgetItem(this);
    item->setData(kMessageRole, QString::fromStdString(korvel::Cp1254ToUtf8(error.message)));
    entries_.push_back(std::move(entry));
    UpdateEntryText(count() - 1);
  }
  UpdateEmptyNote();
  ShowList();
}

// An entry shows its line, counted from 1 as the editor's lines are, before
// the assembler's message; a screen reader says which number it is.
void ErrorList::UpdateEntryText(int row) {
  QListWidgetItem* entryItem = item(row);
  if (!entryItem || row >= static_cast<int>(entries_.size())) return;
  const int line = entries_[static_cast<std::size_t>(row)]->line + 1;
  const QString message = entryItem->data(kMessageRole).toString();
  entryItem->setText(QStringLiteral("%1: %2").arg(line).arg(message));
  entryItem->setData(Qt::AccessibleTextRole, tr("line %1: %2").arg(line).arg(message));
}

void ErrorList::Retranslate() {
  setAccessibleName(tr("Compilation errors"));
  for (int row = 0; row < count(); ++row) UpdateEntryText(row);
  UpdateEmptyNote();
}

// What the empty list shows, a screen reader hears.
void ErrorList::UpdateEmptyNote() { setAccessibleDescription(count() == 0 ? tr("No errors.") : QString()); }

// An empty list says so, greyed, rather than showing a blank pane.
void ErrorList::paintEvent(QPaintEvent* event) {
  QListWidget::paintEvent(event);
  if (count() > 0) return;
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::PlaceholderText));
  const int margin = fontMetrics().horizontalAdvance(QLatin1Char(' '));
  painter.drawText(viewport()->rect().adjusted(margin, 1, -margin, 0), Qt::AlignLeft | Qt::AlignTop,
                   tr("No errors."));
}

void ErrorList::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    Retranslate();
    viewport()->update();
  }
  QListWidget::changeEvent(event);
}

void ErrorList::RemoveEntries() {
  clear();
  entries_.clear();
  selected_ = nullptr;
  UpdateEmptyNote();
}

void ErrorList::ShowList() {
  show();
  emit shownChanged(true);
}

void ErrorList::HideList() {
  UnmarkLine();
  hide();
  emit shownChanged(false);
}

void ErrorList::Discard() {
  HideList();
  RemoveEntries();
}

std::vector<const ErrorList::Entry*> ErrorList::Entries() const {
  std::vector<const Entry*> entries;
  for (const auto& entry : entries_) entries.push_back(entry.get());
  return entries;
}

void ErrorList::onEntryClicked() {
  if (selected_) {
    UnmarkLine();
    selected_ = nullptr;
  }
  const int row = currentRow();
  if (row >= 0 && row < static_cast<int>(entries_.size()) && item(row)->isSelected()) {
    selected_ = entries_[static_cast<std::size_t>(row)].get();
    MarkLine();
  }
  source_->setFocus();
}

void ErrorList::MarkLine() {
  if (!selected_) return;
  const int line = selected_->line;
  highlighter_->SetMark(line, selected_->color, selected_->bold);
  QTextCursor cursor = source_->textCursor();
  cursor.setPosition(source_->LineStartPosition(line));
  source_->setTextCursor(cursor);
  source_->ensureCursorVisible();
}

void ErrorList::UnmarkLine() {
  if (!selected_) return;
  highlighter_->ClearMark();
}

void ErrorList::onSourceKey(QKeyEvent* event) {
  UnmarkLine();
  selected_ = nullptr;
  if (entries_.empty()) return;

  std::vector<std::int32_t> lines;
  for (const auto& entry : entries_) lines.push_back(entry->line);
  const QTextCursor cursor = source_->textCursor();

  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      const QTextBlock block = source_->document()->findBlock(cursor.selectionStart());
      SetEntryLines(korvel::ErrorLinesAfterEnter(lines, block.blockNumber(),
                                                 cursor.selectionStart() - block.position()));
      break;
    }
    case Qt::Key_Delete:
    case Qt::Key_Backspace: {
      const std::int64_t start = source_->ToCrLfPosition(cursor.selectionStart());
      const std::int64_t length = source_->ToCrLfPosition(cursor.selectionEnd()) - start;
      const auto key =
          event->key() == Qt::Key_Delete ? korvel::RemovalKey::Delete : korvel::RemovalKey::Backspace;
      const auto result = korvel::ErrorLinesAfterRemoval(lines, source_->LineLengths(), start, length, key);
      // Remove from the back so the rows still match.
      for (std::size_t index = result.size(); index-- > 0;) {
        if (result[index]) {
          entries_[index]->line = *result[index];
          UpdateEntryText(static_cast<int>(index));
        } else {
          delete takeItem(static_cast<int>(index));
          entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
        }
      }
      UpdateEmptyNote();
      break;
    }
    default:
      break;
  }
}

void ErrorList::SetEntryLines(const std::vector<std::int32_t>& lines) {
  for (std::size_t index = 0; index < lines.size() && index < entries_.size(); ++index) {
    entries_[index]->line = lines[index];
    UpdateEntryText(static_cast<int>(index));
  }
}

}  // namespace korvel
