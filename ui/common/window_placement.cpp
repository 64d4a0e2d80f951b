#include "ui/common/window_placement.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QScreen>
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

bool systemKeepsOuterRect()
{
    // Only the system's own windows have a native handle to ask; the offscreen platform's ids
    // are its own.
    static const bool keeps =
        platform::hasOuterRect() && QGuiApplication::platformName() == QStringLiteral("windows");
    return keeps;
}

QRect outerFrame(const QWidget* window)
{
    if (systemKeepsOuterRect() && window->testAttribute(Qt::WA_WState_Created)) {
        if (const auto rect =
                platform::outerRect(static_cast<platform::NativeWindow>(window->internalWinId()))) {
            const qreal ratio = window->devicePixelRatioF();
            return QRect(qRound(rect->left / ratio), qRound(rect->top / ratio),
                         qRound(rect->width / ratio), qRound(rect->height / ratio));
        }
    }
    return window->frameGeometry();
}

void moveOuter(QWidget* window, QPoint where)
{
    const qreal ratio = window->devicePixelRatioF();
    if (!systemKeepsOuterRect() || !window->testAttribute(Qt::WA_WState_Created) ||
        !platform::moveOuter(static_cast<platform::NativeWindow>(window->internalWinId()),
                             qRound(where.x() * ratio), qRound(where.y() * ratio))) {
        window->move(where);
    }
}

QMargins frameMargins(const QWidget* window)
{
    const QRect outer = outerFrame(window);
    const QRect inner = window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

namespace {

void placeOuter(QWidget* window, QPoint where)
{
    const QMargins frame = frameMargins(window);
    if (frame.isNull()) {
        moveOuter(window, where);
        return;
    }
    // By the inner rectangle once the frame is known: that means the same on every platform.
    window->setGeometry(where.x() + frame.left(), where.y() + frame.top(), window->width(),
                        window->height());
}

} // namespace

void holdOuterPosition(QWidget* window, const std::function<QPoint()>& where, int settleMs)
{
    // Where the system has framed the window already, before it is first drawn.
    if (window->testAttribute(Qt::WA_WState_Created) && !frameMargins(window).isNull() &&
        outerFrame(window).topLeft() != where()) {
        placeOuter(window, where());
    }
    auto* timer = new QTimer(window);
    timer->setInterval(20);
    struct Hold
    {
        int ticks = 0;
        int moves = 0;
        QElapsedTimer inPlace;
    };
    auto hold = std::make_shared<Hold>();
    QObject::connect(timer, &QTimer::timeout, window, [window, timer, where, settleMs, hold] {
        if (++hold->ticks > 100 || hold->moves >= 3 || !window->isVisible()) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        if (window->isMaximized() || window->isMinimized()) {
            return;
        }
        const QPoint target = where();
        if (outerFrame(window).topLeft() != target) {
            placeOuter(window, target);
            ++hold->moves;
            hold->inPlace.invalidate();
        } else if (!frameMargins(window).isNull()) {
            if (!hold->inPlace.isValid()) {
                hold->inPlace.start();
            }
            if (hold->inPlace.elapsed() >= settleMs) {
                timer->stop();
                timer->deleteLater();
            }
        }
    });
    timer->start();
}

void holdOuterPosition(QWidget* window, QPoint where)
{
    const auto fixed = [where] {
        return where;
    };
    holdOuterPosition(window, fixed, 0);
}

QList<ScreenArea> screenAreas()
{
    QList<ScreenArea> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas.append({screen->geometry(), screen->availableGeometry()});
    }
    return areas;
}

QPoint insideArea(const QRect& rect, const QRect& area)
{
    const int left = std::max(area.left(), std::min(rect.left(), area.right() + 1 - rect.width()));
    const int top = std::max(area.top(), std::min(rect.top(), area.bottom() + 1 - rect.height()));
    return {left, top};
}

namespace {

// How far apart two rectangles are; 0 when they meet.
double gap(const QRect& a, const QRect& b)
{
    const double dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const double dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return std::hypot(dx, dy);
}

} // namespace

QPoint titleBarInView(const QRect& outer, int titleHeight, const QList<ScreenArea>& screens)
{
    const QRect titleBar(outer.topLeft(), QSize(outer.width(), std::max(1, titleHeight)));
    const ScreenArea* nearest = nullptr;
    double nearestGap = std::numeric_limits<double>::infinity();
    for (const ScreenArea& screen : screens) {
        if (screen.geometry.intersects(titleBar)) {
            return outer.topLeft();
        }
        const double distance = gap(titleBar, screen.geometry);
        if (distance < nearestGap) {
            nearestGap = distance;
            nearest = &screen;
        }
    }
    return nearest ? insideArea(outer, nearest->workArea) : outer.topLeft();
}

QPoint centredOnOwner(const QWidget* window)
{
    const QWidget* owner = window->parentWidget();
    if (!owner) {
        return outerFrame(window).topLeft();
    }
    QMargins frame = frameMargins(window);
    if (frame.isNull()) {
        frame = frameMargins(owner->window());
    }
    const QRect outer = outerFrame(owner->window());
    const int width = window->width() + frame.left() + frame.right();
    const int height = window->height() + frame.top() + frame.bottom();
    const QRect centred(outer.x() + (outer.width() - width) / 2,
                        outer.y() + (outer.height() - height) / 2, width, height);
    const QScreen* screen = QGuiApplication::screenAt(outer.center());
    if (!screen) {
        screen = owner->screen();
    }
    return screen ? insideArea(centred, screen->availableGeometry()) : centred.topLeft();
}

void centreOnOwner(QWidget* window)
{
    QMargins frame = frameMargins(window);
    if (frame.isNull() && window->parentWidget()) {
        frame = frameMargins(window->parentWidget()->window());
    }
    // Placed by its inner rectangle, which means the same on every platform, shown or not.
    const QPoint where = centredOnOwner(window);
    window->setGeometry(where.x() + frame.left(), where.y() + frame.top(), window->width(),
                        window->height());
    // A window manager frames a window only once it is mapped, may place it itself (a busy one
    // even after framing it), and its frame may not be the owner's, which was taken for it.
    const auto centred = [window] {
        return centredOnOwner(window);
    };
    holdOuterPosition(window, centred, 300);
}

} // namespace utahako::ui
