/*
 * Keeps two tables in step with the simulated machine: the labels of a program and the addresses
 * the user has chosen to watch. Row n of a table stands for element n of the matching vector, and
 * double-clicking and removal rely on that. Values are not stored here: a redraw reads them from
 * the machine again, and Refresh() leaves this out while the panel is hidden. Once MakeDock() has
 * run, the dock is the panel's parent widget, and its title and width are reached that way.
 */
#include "ui/SymbolsPanel.h"

#include <QComboBox>
#include <QDockWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

#include "assembler/Parser.h"
#include "assembler/SourceLine.h"
#include "assembler/SourceText.h"
#include "machine/MemoryCollection.h"
#include "ui/CellText.h"
#include "ui/Settings.h"
#include "ui/Theme.h"

namespace korvel {

namespace {

// The last name in each list is the column count given to MakeTable(); the order must match the
// headings set in Retranslate().
enum LabelColumn { kLabelName, kLabelAddress, kLabelByte, kLabelWord, kLabelColumns };
enum WatchColumn { kWatchAddress, kWatchWidth, kWatchHex, kWatchDecimal, kWatchBinary, kWatchColumns };

QString FromCp1254(const std::string& text) { return QString::fromStdString(Cp1254ToUtf8(text)); }

QTableWidget* MakeTable(int columns, const char* name, QWidget* parent) {
  auto* table = new QTableWidget(0, columns, parent);
  table->setObjectName(QLatin1String(name));
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setWordWrap(false);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->horizontalHeader()->setStretchLastSection(true);
  // The dock opens wide enough for every column.
  table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  return table;
}

// Creates the cell's item on first use and afterwards touches it only when the text differs, so
// that refreshing unchanged values causes no needless updates.
void SetText(QTableWidget* table, int row, int column, const QString& text) {
  QTableWidgetItem* item = table->item(row, column);
  if (!item) {
    item = new QTableWidgetItem();
    table->setItem(row, column, item);
  }
  if (item->text() != text) item->setText(text);
}

// 0x1205 with 16 digits gives "00010010 00000101"; 5 with 8 digits gives "00000101".
QString Binary(unsigned value, int digits) {
  QString text = QStringLiteral("%1").arg(value, digits, 2, QLatin1Char('0'));
  // A space between the bytes of a word.
  if (digits == 16) text.insert(8, QLatin1Char(' '));
  return text;
}

}  // namespace

SymbolsPanel::SymbolsPanel(MemoryCollection& machine, QWidget* parent) : QWidget(parent), machine_(machine) {
  setObjectName(QStringLiteral("symbolsPanel"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);

  labelsHeading_ = new QLabel(this);
  layout->addWidget(labelsHeading_);
  labelTable_ = MakeTable(kLabelColumns, "labelTable", this);
  layout->addWidget(labelTable_, 2);

  watchesHeading_ = new QLabel(this);
  layout->addWidget(watchesHeading_);
  auto* inputRow = new QHBoxLayout();
  watchEdit_ = new QLineEdit(this);
  watchEdit_->setObjectName(QStringLiteral("watchEdit"));
  widthBox_ = new QComboBox(this);
  widthBox_->setObjectName(QStringLiteral("watchWidthBox"));
  // Two empty entries that Retranslate() names: index 0 is the byte and index 1 the word, which
  // onAddClicked() tests for.
  widthBox_->addItems({QString(), QString()});
  addButton_ = new QPushButton(this);
  addButton_->setObjectName(QStringLiteral("addWatchButton"));
  inputRow->addWidget(watchEdit_, 1);
  inputRow->addWidget(widthBox_);
  inputRow->addWidget(addButton_);
  layout->addLayout(inputRow);
  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("watchMessage"));
  message_->setWordWrap(true);
  message_->hide();
  layout->addWidget(message_);
  watchTable_ = MakeTable(kWatchColumns, "watchTable", this);
  watchTable_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  layout->addWidget(watchTable_, 1);
  removeButton_ = new QPushButton(this);
  removeButton_->setObjectName(QStringLiteral("removeWatchButton"));
  auto* removeRow = new QHBoxLayout();
  removeRow->addStretch(1);
  removeRow->addWidget(removeButton_);
  layout->addLayout(removeRow);

  connect(labelTable_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    if (row >= 0 && row < static_cast<int>(labels_.size()))
      emit labelActivated(labels_[static_cast<std::size_t>(row)].line, labels_[static_cast<std::size_t>(row)].value);
  });
  connect(addButton_, &QPushButton::clicked, this, &SymbolsPanel::onAddClicked);
  connect(watchEdit_, &QLineEdit::returnPressed, this, &SymbolsPanel::onAddClicked);
  connect(removeButton_, &QPushButton::clicked, this, &SymbolsPanel::RemoveSelectedWatches);
  // Showing the same message again gives it the error colour of the new theme.
  connect(&Theme::Instance(), &Theme::changed, this, [this] { ShowMessage(message_->text()); });
  Retranslate();
}

QDockWidget* SymbolsPanel::MakeDock(QMainWindow* window) {
  auto* dock = new QDockWidget(window);
  dock->setObjectName(QStringLiteral("symbolsDock"));
  // This makes the dock the panel's parent, which Retranslate() and KeepDockWidth() look for.
  dock->setWidget(this);
  dock->toggleViewAction()->setObjectName(QStringLiteral("symbolsAction"));
  window->addDockWidget(Qt::RightDockWidgetArea, dock);
  dock->hide();
  // The dock is sized when it shows and its width kept when it hides (also
  // when its window hides).
  dock->installEventFilter(this);
  // The constructor's call came before there was a dock, so the dock's title and menu entry get
  // their texts only now.
  Retranslate();
  return dock;
}

// With no width kept or stored, a window of 1200 and a size hint of 500 give min(500, 300) = 300;
// a kept width of 900 is cut to 600. The minimum is applied last, so it wins even over half of a
// small window.
int SymbolsPanel::OpeningWidth(int windowWidth) const {
  // The user's width, or one that shows the tables without taking more
  // than a quarter of the window; never so wide that the window's own
  // panes are squeezed, never so narrow that the panel's controls are cut.
  int width = keptWidth_ > 0 ? keptWidth_ : StoredPanelWidth(QStringLiteral("symbolsDock"));
  if (width <= 0) width = std::min(sizeHint().width(), windowWidth / 4);
  width = std::min(width, windowWidth / 2);
  return std::max(width, minimumSizeHint().width());
}

bool SymbolsPanel::eventFilter(QObject* watched, QEvent* event) {
  auto* dock = qobject_cast<QDockWidget*>(watched);
  auto* window = dock ? qobject_cast<QMainWindow*>(dock->parentWidget()) : nullptr;
  // A floating dock takes no width from the window's panes, so its showing and hiding neither set
  // nor store one.
  if (!window || dock->isFloating()) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::Show)
    window->resizeDocks({dock}, {OpeningWidth(window->width())}, Qt::Horizontal);
  else if (event->type() == QEvent::Hide)
    KeepDockWidth();
  return QWidget::eventFilter(watched, event);
}

void SymbolsPanel::KeepDockWidth() {
  auto* dock = qobject_cast<QDockWidget*>(parentWidget());
  // Before MakeDock() the parent is no dock and nothing is kept. A width of 0 is left out too,
  // because OpeningWidth() reads a keptWidth_ of 0 as none known.
  if (!dock || dock->isFloating() || dock->width() <= 0) return;
  keptWidth_ = dock->width();
  StorePanelWidth(dock->objectName(), keptWidth_);
}

void SymbolsPanel::Retranslate() {
  if (auto* dock = qobject_cast<QDockWidget*>(parentWidget())) {
    // The title has to be set before the action's text: a dock copies a new title into its toggle
    // action, which would wipe out the menu letter.
    dock->setWindowTitle(tr("Symbols"));
    // The View menu's entry, with its letter; the title bar keeps the plain title.
    dock->toggleViewAction()->setText(tr("&Symbols"));
  }
  labelsHeading_->setText(tr("Labels:"));
  watchesHeading_->setText(tr("Watches:"));
  labelTable_->setHorizontalHeaderLabels({tr("Label"), tr("Address"), tr("Byte"), tr("Word")});
  watchTable_->setHorizontalHeaderLabels({tr("Address"), tr("Width"), tr("Hex"), tr("Decimal"), tr("Binary")});
  widthBox_->setItemText(0, tr("Byte"));
  widthBox_->setItemText(1, tr("Word"));
  watchEdit_->setPlaceholderText(tr("Address or label"));
  // The headings above them, for a screen reader that meets the parts alone.
  labelTable_->setAccessibleName(tr("Labels"));
  watchTable_->setAccessibleName(tr("Watches"));
  watchEdit_->setAccessibleName(tr("Address or label to watch"));
  addButton_->setText(tr("Add"));
  removeButton_->setText(tr("Remove"));
  // The Width column holds translated words, so the watch rows are written again as well.
  ShowWatches();
}

void SymbolsPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(event);
}

void SymbolsPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Catches up on what Refresh() skipped while the panel was hidden; isVisible() is already true
  // during the show event.
  Refresh();
}

// Names and addresses are written even while the panel is hidden. The byte and word columns come
// from Refresh(), so for a hidden panel they wait until showEvent().
void SymbolsPanel::SetLabels(std::vector<ProgramLabel> labels) {
  labels_ = std::move(labels);
  labelTable_->setRowCount(static_cast<int>(labels_.size()));
  for (int row = 0; row < static_cast<int>(labels_.size()); ++row) {
    const ProgramLabel& label = labels_[static_cast<std::size_t>(row)];
    SetText(labelTable_, row, kLabelName, FromCp1254(label.name));
    SetText(labelTable_, row, kLabelAddress, HexText(label.value, 4));
  }
  Refresh();
}

void SymbolsPanel::Refresh() {
  if (!isVisible()) return;
  ShowLabels();
  ShowWatches();
}

void SymbolsPanel::ShowLabels() {
  for (int row = 0; row < static_cast<int>(labels_.size()); ++row) {
    const std::uint16_t address = labels_[static_cast<std::size_t>(row)].value;
    SetText(labelTable_, row, kLabelByte, HexText(machine_.ReadByte(address), 2));
    SetText(labelTable_, row, kLabelWord, HexText(machine_.ReadWord(address), 4));
  }
}

void SymbolsPanel::ShowWatches() {
  // Rows are added or dropped at the end, so after a removal from the middle the rows that remain
  // are rewritten from watches_, not shifted.
  watchTable_->setRowCount(static_cast<int>(watches_.size()));
  for (int row = 0; row < static_cast<int>(watches_.size()); ++row) {
    const Watch& watch = watches_[static_cast<std::size_t>(row)];
    const unsigned value = watch.word ? machine_.ReadWord(watch.address) : machine_.ReadByte(watch.address);
    const QString address = HexText(watch.address, 4);
    SetText(watchTable_, row, kWatchAddress,
            watch.name.isEmpty() ? address : QStringLiteral("%1 (%2)").arg(watch.name, address));
    SetText(watchTable_, row, kWatchWidth, watch.word ? tr("Word") : tr("Byte"));
    SetText(watchTable_, row, kWatchHex, HexText(value, watch.word ? 4 : 2));
    SetText(watchTable_, row, kWatchDecimal, QString::number(value));
    SetText(watchTable_, row, kWatchBinary, Binary(value, watch.word ? 16 : 8));
  }
}

// Tries the text as a label, then as an address, and pins nothing when it is neither. An address
// may be pinned more than once; each watch gets its own row.
bool SymbolsPanel::AddWatch(const QString& typed, bool word) {
  const QString text = typed.trimmed();
  if (text.isEmpty()) {
    ShowMessage(tr("Type an address, such as $8080, or a label of the program."));
    return false;
  }
  Watch watch{.address = 0, .word = word, .name = QString()};
  // A label first: a label may look like a hexadecimal number (BEEF).
  const std::string name = NormaliseLine(Utf8ToCp1254(text.toStdString()));
  // The names in labels_ are in code page 1254, so the typed text was converted and normalised
  // above to be compared with them.
  const auto label = std::find_if(labels_.begin(), labels_.end(),
                                  [&name](const ProgramLabel& entry) { return entry.name == name; });
  // At most four digits match, so the number fits in 16 bits: "$80" becomes 0x0080, while "12345"
  // is no address.
  static const QRegularExpression hex(QStringLiteral("^\\$?([0-9A-Fa-f]{1,4})$"));
  const QRegularExpressionMatch number = hex.match(text);
  if (label != labels_.end()) {
    // The address is copied, so the watch stays on it when SetLabels() later brings other labels.
    watch.address = label->value;
    watch.name = FromCp1254(label->name);
  } else if (number.hasMatch()) {
    watch.address = static_cast<std::uint16_t>(number.captured(1).toUInt(nullptr, 16));
  } else {
    ShowMessage(tr("\"%1\" is neither an address ($0000 to $FFFF) nor a label of the program.").arg(text));
    return false;
  }
  // Takes away the complaint about an earlier entry, now that this one is accepted.
  ShowMessage(QString());
  watches_.push_back(watch);
  ShowWatches();
  return true;
}

void SymbolsPanel::onAddClicked() {
  // The typed text stays when it is wrong, so it can be corrected.
  if (AddWatch(watchEdit_->text(), widthBox_->currentIndex() == 1)) watchEdit_->clear();
}

void SymbolsPanel::RemoveSelectedWatches() {
  std::set<int> rows;
  // A selected row yields an item for each of its cells; the set reduces them to one row number,
  // in rising order.
  for (const QTableWidgetItem* item : watchTable_->selectedItems()) rows.insert(item->row());
  // Erases from the highest row down, so the numbers still to come stay right. With rows 1 and 3
  // chosen, erasing 1 first would move the old row 3 to 2.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row)
    if (*row < static_cast<int>(watches_.size())) watches_.erase(watches_.begin() + *row);
  ShowWatches();
}

QString SymbolsPanel::Message() const { return message_->text(); }

void SymbolsPanel::ShowMessage(const QString& message) {
  message_->setText(message);
  // An empty message hides the label, so it takes no room in the layout.
  message_->setVisible(!message.isEmpty());
  QPalette palette = message_->palette();
  palette.setColor(QPalette::WindowText, Colours().errorLine);
  message_->setPalette(palette);
}

}  // namespace korvel
