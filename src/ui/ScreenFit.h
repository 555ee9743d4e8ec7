// Keeping windows on the screen: a window opens within the available area
// of its screen (the screen without the desktop's panels), never larger
// than that area with its frame, so its title bar can be reached and none of
// its controls lies off the screen. Where a window's panes need more room
// than the screen has, the window's own layout lets them scroll or shrink.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace korvel {

// The available area of the screen the window is on, or will open on.
QRect AvailableArea(const QWidget* window);

// The window's frame (title bar and borders): the window system's once it
// is known, an estimate before the window was first shown.
QMargins FrameMargins(const QWidget* window);

// The largest size of the window's client area whose frame still fits the
// area; wanted bounded by it.
QSize ClientRoom(const QWidget* window);
QSize FittingSize(const QWidget* window, QSize wanted);

// Bounds the window's minimum size and its size to its screen's available
// area and, if it has a place of its own (restored, moved or on show), moves
// its frame inside that area. A maximised or full-screen window only has its
// minimum size bounded: the window system gives it the area.
void FitToScreen(QWidget* window);

// Fits the window to its screen from now on whenever it is about to show.
void KeepOnScreen(QWidget* window);

}  // namespace korvel
