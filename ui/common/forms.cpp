/*
 * Places top-level windows by their outer rectangle and closes those a window owns. outerFrame and
 * moveOuter convert between the system's pixels and Qt's, and fall back on Qt's own frame and move
 * when the native window does not exist yet or the platform call fails. frameMargins compares that
 * outer rectangle with Qt's inner one, and the placing functions take a null result to mean no
 * frame yet. holdOuterPosition makes its later corrections from a timer, so it needs a running
 * event loop.
 */
#include "ui/common/forms.h"

#include <memory>

#include <QList>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include "platform/window_frame.h"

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

QRect outerFrame(const QWidget* window)
{
    if (window->testAttribute(Qt::WA_WState_Created)) {
        if (const auto rect = platform::outerRect(static_cast<platform::NativeWindow>(
                window->internalWinId()))) {
            const qreal ratio = window->devicePixelRatioF();
            // Dividing by the pixel ratio gives Qt's pixels: at 1.5, a left edge of 151 becomes
            // 101.
            return QRect(qRound(rect->left / ratio), qRound(rect->top / ratio),
                         qRound(rect->width / ratio), qRound(rect->height / ratio));
        }
    }
    return window->frameGeometry();
}

void moveOuter(QWidget* window, QPoint where)
{
    const qreal ratio = window->devicePixelRatioF();
    if (!window->testAttribute(Qt::WA_WState_Created) ||
        !platform::moveOuter(static_cast<platform::NativeWindow>(window->internalWinId()),
                             qRound(where.x() * ratio), qRound(where.y() * ratio))) {
        window->move(where);
    }
}

QMargins frameMargins(const QWidget* window)
{
    const QRect outer = outerFrame(window);
    const QRect inner = window->geometry();
    // QRect's right() is left + width - 1, but the 1 cancels out: outer left 100, width 816 and
    // inner left 108, width 800 give 915 - 907 = 8.
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void holdOuterPosition(QWidget* window, QPoint where)
{
    // Where the system has framed the window already, before it is first drawn.
    if (window->testAttribute(Qt::WA_WState_Created) && !frameMargins(window).isNull() &&
        outerFrame(window).topLeft() != where) {
        moveOuter(window, where);
    }
    auto* timer = new QTimer(window);
    timer->setInterval(20);
    auto ticks = std::make_shared<int>(0);
    auto moves = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, window, [window, timer, where, ticks, moves] {
        // Ticks count before the visibility check, so time spent hidden or minimized also uses up
        // the 100 ticks of 20 ms.
        if (++*ticks > 100 || *moves >= 3) {
            timer->deleteLater();
            timer->stop();
            return;
        }
        if (!window->isVisible() || window->isMaximized() || window->isMinimized()) {
            return;
        }
        if (outerFrame(window).topLeft() != where) {
            moveOuter(window, where);
            ++*moves;
        } else if (!frameMargins(window).isNull()) {
            // Being in place ends the hold only once a frame exists, since framing may still shift
            // the window.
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
    const QRect outer = outerFrame(owner->window());
    // With an owner at x 100, 801 wide, and a 400 wide window with 8 pixel side frames, the outer
    // width is 416, the outer left 100 + 385 / 2 = 292 and the inner left 300.
    const int width = window->width() + frame.left() + frame.right();
    const int height = window->height() + frame.top() + frame.bottom();
    // Placed by its inner rectangle, which means the same on every platform, shown or not.
    window->setGeometry(outer.x() + (outer.width() - width) / 2 + frame.left(),
                        outer.y() + (outer.height() - height) / 2 + frame.top(), window->width(),
                        window->height());
    return frame;
}

} // namespace utahako::ui
