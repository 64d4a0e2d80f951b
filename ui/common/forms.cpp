#include "ui/common/forms.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace utahako::ui {

void closeOwnedWindows(QWidget* owner)
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* child : owner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() && child->isVisible()) {
            windows.prepend(child);
        }
    }
    // A window may delete another as it closes.
    for (const QPointer<QWidget>& window : windows) {
        if (window) {
            window->close();
        }
    }
}

QMargins frameMargins(const QWidget* window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QMargins centreOnOwner(QWidget* window)
{
    const QWidget* owner = window->parentWidget();
    if (!owner) {
        return frameMargins(window);
    }
    QMargins frame = frameMargins(window);
    if (frame.isNull()) {
        frame = frameMargins(owner->window());
    }
    const QRect outer = owner->window()->frameGeometry();
    const int width = window->width() + frame.left() + frame.right();
    const int height = window->height() + frame.top() + frame.bottom();
    // Placed by its inner rectangle, which means the same on every platform, shown or not.
    window->setGeometry(outer.x() + (outer.width() - width) / 2 + frame.left(),
                        outer.y() + (outer.height() - height) / 2 + frame.top(), window->width(),
                        window->height());
    return frame;
}

} // namespace utahako::ui
