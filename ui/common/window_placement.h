#pragma once

#include <functional>

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>

class QWidget;

namespace utahako::ui {

// Closes the open windows that owner owns, the most recently made first. The windows a window
// opens are its children, so Qt keeps them in the order they were made.
void closeOwnedWindows(QWidget* owner);

// Whether the system itself keeps windows' outer rectangles (Windows' own windows), which then
// count instead of Qt's frame.
bool systemKeepsOuterRect();

// A top-level window's outer rectangle, frame and all, as the system counts it, in Qt's pixels.
QRect outerFrame(const QWidget* window);
// The same to the fraction of Qt's pixel that the system's finer pixels give (Windows at 125 %,
// 150 %, ...), so that a place kept in these units comes back to the system's pixel.
QRectF exactOuterFrame(const QWidget* window);
// Puts a top-level window's outer top-left corner there, as the system counts it, to the
// system's pixel.
void moveOuter(QWidget* window, QPointF where);

// The frame the window system has put round a window: all zero until it has framed it.
QMargins frameMargins(const QWidget* window);

// Keeps window's outer top-left corner at where (as the function says it at the moment) while
// the window system frames it, for two seconds at most: some systems put a new window's frame
// elsewhere than asked (Wine moves a window whose top is above the screen sideways by its frame),
// others frame it only once it is mapped and may place it themselves. A window manager that will
// not have it there wins after three tries. Done once the framed window has stayed there for
// settleMs: a main window at once, since the user may be moving it already.
void holdOuterPosition(QWidget* window, const std::function<QPointF()>& where, int settleMs);
void holdOuterPosition(QWidget* window, QPointF where);

// A screen's whole area and its work area (without the task bar and docks), in Qt's pixels.
struct ScreenArea
{
    QRect geometry;
    QRect workArea;
};
QList<ScreenArea> screenAreas();

// The top-left corner of rect moved inside area as far as it fits; a rect larger than the area
// keeps its left or top edge on the area's.
QPointF insideArea(const QRectF& rect, const QRect& area);

// Where a window whose outer rectangle would be outer opens: there, when some of its title bar
// (the top titleHeight rows) lies on a screen, negative places included; otherwise inside the work
// area of the screen nearest to it, as Windows does with a placement of its own that it restores.
QPointF titleBarInView(const QRectF& outer, int titleHeight, const QList<ScreenArea>& screens);

// The outer top-left corner that centres window's outer rectangle on its owner's (its parent's),
// the odd pixel to the left and above, moved into the work area of the screen it stands on as far
// as it fits. Until the window system has framed window, its frame is taken to be the owner's.
QPointF centredOnOwner(const QWidget* window);
// Moves window there at once, and holds it there while it is being framed.
void centreOnOwner(QWidget* window);

} // namespace utahako::ui
