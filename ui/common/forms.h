#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace utahako::ui {

// Closes the open windows that owner owns, the most recently made first. The windows a window
// opens are its children, so Qt keeps them in the order they were made.
void closeOwnedWindows(QWidget* owner);

// A top-level window's outer rectangle, frame and all, as the system counts it, in Qt's pixels.
QRect outerFrame(const QWidget* window);
// Puts a top-level window's outer top-left corner there, as the system counts it.
void moveOuter(QWidget* window, QPoint where);

// The frame the window system has put round a window: all zero until it has framed it.
QMargins frameMargins(const QWidget* window);

// Keeps window's outer top-left corner at where while the window system frames it, for two
// seconds at most: some systems put a new window's frame elsewhere than asked (Wine moves a
// window whose top is above the screen sideways by its frame), others frame it only once it is
// mapped. A window manager that will not have it there wins after three tries.
void holdOuterPosition(QWidget* window, QPoint where);

// Moves window so that its outer rectangle is centred on its owner's (its parent's), the odd
// pixel to the left and above. Before the window system has framed window, its frame is taken
// to be the owner's; returns the frame it reckoned with, so the caller can centre again once the
// real one is known.
QMargins centreOnOwner(QWidget* window);

} // namespace utahako::ui
