#include "ui/common/forms.h"

#include <memory>

#include <QList>
#include <QPointer>
#include <QRect>
#include <QTimer>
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

void holdOuterPosition(QWidget* window, QPoint where)
{
    auto* timer = new QTimer(window);
    timer->setInterval(20);
    auto ticks = std::make_shared<int>(0);
    auto moves = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, window, [window, timer, where, ticks, moves] {
        if (++*ticks > 100 || *moves >= 3) {
            timer->deleteLater();
            timer->stop();
            return;
        }
        if (!window->isVisible() || window->isMaximized() || window->isMinimized()) {
            return;
        }
        if (window->frameGeometry().topLeft() != where) {
            window->move(where);
            ++*moves;
        } else if (!frameMargins(window).isNull()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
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
