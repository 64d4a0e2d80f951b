/*
 * Filters Qt's top-level widgets by visibility and window type; minimized or covered windows count
 * too, since Qt still calls them visible.
 */
#include "open_windows.h"

#include <QApplication>

namespace utahako::test {

QList<QWidget*> openWindows()
{
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        if (widget->isVisible() && type != Qt::Popup && type != Qt::ToolTip) {
            windows << widget;
        }
    }
    return windows;
}

} // namespace utahako::test
