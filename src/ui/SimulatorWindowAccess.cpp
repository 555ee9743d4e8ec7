// The simulator window for a screen reader and the keyboard alone: the
// names of its panes and their parts in the interface's language, the line
// said after every stop and hand edit, and F6 from pane to pane.
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>

#include "isa/MemoryMap.h"
#include "ui/CellGrid.h"
#include "ui/ChangeAnnouncer.h"
#include "ui/ListingView.h"
#include "ui/MemoryPane.h"
#include "ui/PiaPanel.h"
#include "ui/RegisterPane.h"
#include "ui/RunSpeedBox.h"
#include "ui/StackArrowColumn.h"
#include "ui/SimulatorWindow.h"
#include "ui/SymbolsPanel.h"

namespace korvel {

namespace {

QWidget* FirstFocusable(QWidget* pane) {
  if (pane->focusPolicy() & Qt::TabFocus) return pane;
  for (QWidget* child : pane->findChildren<QWidget*>())
    if ((child->focusPolicy() & Qt::TabFocus) && child->isVisibleTo(pane) && child->isEnabled()) return child;
  return nullptr;
}

}  // namespace

void SimulatorWindow::BuildAccessAids() {
  announcer_ = new ChangeAnnouncer(
      machine_, [this] { return static_cast<std::uint8_t>(machine_.ReadByte(isa::kPortBData) & machine_.ReadByte(isa::kPortBDirection)); },
      statusBar());
  statusBar()->addWidget(announcer_->Label(), 1);
  // The window's notes (nothing to step back to, a hand edit that ends the
  // history) are said as they show.
  connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& note) {
    if (!note.isEmpty()) announcer_->Announce(note);
  });

  // A hand edit is said once the cell is left, when its value is whole.
  for (CellGrid* grid :
       {memoryPane_->Grid(), stackPane_->Grid(), registerPane_->RegisterGrid(), registerPane_->FlagGrid()})
    connect(grid, &CellGrid::cellLeft, this, [this] {
      if (!running_) announcer_->AnnounceEdit();
    });

  nextPaneAction_ = new QAction(this);
  nextPaneAction_->setObjectName(QStringLiteral("nextPaneAction"));
  nextPaneAction_->setShortcut(QKeySequence(Qt::Key_F6));
  previousPaneAction_ = new QAction(this);
  previousPaneAction_->setObjectName(QStringLiteral("previousPaneAction"));
  previousPaneAction_->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
  // Also while a run disables the grids: the focus moves over what can take it.
  for (QAction* action : {nextPaneAction_, previousPaneAction_}) {
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
  }
  connect(nextPaneAction_, &QAction::triggered, this, [this] { FocusPane(1); });
  connect(previousPaneAction_, &QAction::triggered, this, [this] { FocusPane(-1); });
}

void SimulatorWindow::RetranslateAccess() {
  listingView_->setAccessibleName(tr("Listing"));
  listingView_->UpdateDescription();
  registerPane_->RegisterGrid()->setAccessibleName(tr("Registers"));
  registerPane_->FlagGrid()->setAccessibleName(tr("Flags"));
  memoryPane_->Grid()->setAccessibleName(tr("Memory"));
  stackPane_->Grid()->setAccessibleName(tr("Stack"));
  memoryPane_->ScrollBar()->setAccessibleName(tr("Memory position"));
  stackPane_->ScrollBar()->setAccessibleName(tr("Stack position"));
  toolBar_->setWindowTitle(tr("Simulation tools"));
  // The button that shows the tools a narrow window has no room for.
  if (auto* more = toolBar_->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button")))
    more->setAccessibleName(tr("More tools"));
  stackArrowColumn_->SetAccessibleName(tr("YG points to this stack row"));
  speedBox_->setAccessibleName(tr("Run speed"));
  piaPanel_->SetAccessibleNames(tr("bit %1 of port A"), tr("bit %1 of port B"), tr("lit"), tr("dark"),
                                tr("Switches of port A, $8080"), tr("LEDs of port B, $8083"));
  if (nextPaneAction_) {
    nextPaneAction_->setText(tr("Next pane"));
    previousPaneAction_->setText(tr("Previous pane"));
  }
}

QList<QWidget*> SimulatorWindow::Panes() const {
  QList<QWidget*> panes{listingView_,          piaPanel_,           registerPane_->RegisterGrid(),
                        registerPane_->FlagGrid(), memoryPane_->Grid(), stackPane_->Grid()};
  if (symbolsDock_->isVisible()) panes << symbolsPanel_;
  return panes;
}

void SimulatorWindow::FocusPane(int step) {
  const QList<QWidget*> panes = Panes();
  QWidget* focus = QApplication::focusWidget();
  qsizetype at = -1;
  for (qsizetype i = 0; i < panes.size(); ++i)
    if (focus && (focus == panes[i] || panes[i]->isAncestorOf(focus))) at = i;
  // From outside every pane (the tool bar, a button) F6 starts at the listing.
  if (at < 0) at = step > 0 ? panes.size() - 1 : 0;
  for (qsizetype tried = 0; tried < panes.size(); ++tried) {
    at = (at + step + panes.size()) % panes.size();
    QWidget* pane = panes[at];
    if (pane == piaPanel_) {
      piaPanel_->FocusSwitches();
      return;
    }
    if (QWidget* target = pane->isEnabled() ? FirstFocusable(pane) : nullptr) {
      target->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

void SimulatorWindow::AnnounceStop() {
  if (!running_) announcer_->AnnounceStop();
}

void SimulatorWindow::ResetAnnouncements() { announcer_->Reset(); }

}  // namespace korvel
