// The editor's error list below the text: one entry per assembler error, its
// line (counted from 1) before the message. Clicking an entry, or Enter on
// it, marks its line in the text; line breaks typed or removed in the text
// move the entries' lines along with it.
#pragma once

#include <QColor>
#include <QListWidget>

#include <cstdint>
#include <memory>
#include <vector>

#include "assembler/ParserError.h"

class QKeyEvent;

namespace korvel {

class SourceEdit;
class SourceHighlighter;

class ErrorList : public QListWidget {
  Q_OBJECT

 public:
  // The data attached to one entry.
  struct Entry {
    std::int32_t line = 0;  // 0-based editor line
    QColor color = QColor(255, 0, 0);
    bool bold = true;
  };

  ErrorList(SourceEdit* source, SourceHighlighter* highlighter, QWidget* parent = nullptr);
  ~ErrorList() override;

  // Replaces the entries with these errors and shows the list.
  void ShowErrors(const std::vector<korvel::ParserError>& errors);
  void ShowList();
  // Hides the list and takes the mark off the text.
  void HideList();
  bool IsShown() const { return !isHidden(); }
  // Hides the list and drops its entries: they belonged to another text.
  void Discard();

  // The entries, in list order, and the one whose line is marked (or null).
  std::vector<const Entry*> Entries() const;
  const Entry* SelectedEntry() const { return selected_; }

 signals:
  void shownChanged(bool shown);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void RemoveEntries();
  void onEntryClicked();
  void onSourceKey(QKeyEvent* event);
  void MarkLine();
  void UnmarkLine();
  void UpdateEntryText(int row);
  void Retranslate();
  void UpdateEmptyNote();
  void SetEntryLines(const std::vector<std::int32_t>& lines);

  SourceEdit* source_;
  SourceHighlighter* highlighter_;
  // One owned object per entry, in list order, so the selection survives
  // entries removed before it.
  std::vector<std::unique_ptr<Entry>> entries_;
  Entry* selected_ = nullptr;
};

}  // namespace korvel
