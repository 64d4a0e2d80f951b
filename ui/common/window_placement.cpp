#include "ui/common/window_placement.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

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

namespace {

// The outer rectangle in the system's own pixels, where the system keeps it (Windows).
std::optional<platform::OuterRect> systemOuterRect(const QWidget* window)
{
    if (!systemKeepsOuterRect() || !window->testAttribute(Qt::WA_WState_Created)) {
        return std::nullopt;
    }
    return platform::outerRect(static_cast<platform::NativeWindow>(window->internalWinId()));
}

// Whether the window's outer top-left corner is at where, to the system's pixel.
bool outerIsAt(const QWidget* window, QPointF where)
{
    if (const auto rect = systemOuterRect(window)) {
        const qreal ratio = window->devicePixelRatioF();
        return rect->left == qRound(where.x() * ratio) && rect->top == qRound(where.y() * ratio);
    }
    return window->frameGeometry().topLeft() == where.toPoint();
}

} // namespace

QRectF exactOuterFrame(const QWidget* window)
{
    if (const auto rect = systemOuterRect(window)) {
        const qreal ratio = window->devicePixelRatioF();
        return QRectF(rect->left / ratio, rect->top / ratio, rect->width / ratio,
                      rect->height / ratio);
    }
    return QRectF(window->frameGeometry());
}

QRect outerFrame(const QWidget* window)
{
    const QRectF exact = exactOuterFrame(window);
    return QRect(qRound(exact.x()), qRound(exact.y()), qRound(exact.width()),
                 qRound(exact.height()));
}

void moveOuter(QWidget* window, QPointF where)
{
    const qreal ratio = window->devicePixelRatioF();
    if (!systemKeepsOuterRect() || !window->testAttribute(Qt::WA_WState_Created) ||
        !platform::moveOuter(static_cast<platform::NativeWindow>(window->internalWinId()),
                             qRound(where.x() * ratio), qRound(where.y() * ratio))) {
        window->move(where.toPoint());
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

void placeOuter(QWidget* window, QPointF where)
{
    const QMargins frame = frameMargins(window);
    // Where the system keeps the outer rectangle, it is placed there to the system's pixel.
    if (frame.isNull() || systemOuterRect(window)) {
        moveOuter(window, where);
        return;
    }
    // By the inner rectangle once the frame is known: that means the same on every platform.
    const QPoint at = where.toPoint();
    window->setGeometry(at.x() + frame.left(), at.y() + frame.top(), window->width(),
                        window->height());
}

} // namespace

void holdOuterPosition(QWidget* window, const std::function<QPointF()>& where, int settleMs)
{
    // Where the system has framed the window already, before it is first drawn.
    if (window->testAttribute(Qt::WA_WState_Created) && !frameMargins(window).isNull() &&
        !outerIsAt(window, where())) {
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
        const QPointF target = where();
        if (!outerIsAt(window, target)) {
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

void holdOuterPosition(QWidget* window, QPointF where)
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

QPointF insideArea(const QRectF& rect, const QRect& area)
{
    const qreal left =
        std::max<qreal>(area.left(), std::min<qreal>(rect.left(), area.right() + 1 - rect.width()));
    const qreal top =
        std::max<qreal>(area.top(), std::min<qreal>(rect.top(), area.bottom() + 1 - rect.height()));
    return {left, top};
}

namespace {

// How far apart two rectangles are; 0 when they meet.
double gap(const QRectF& a, const QRect& b)
{
    const double dx = std::max({0.0, b.left() - a.right(), a.left() - (b.right() + 1.0)});
    const double dy = std::max({0.0, b.top() - a.bottom(), a.top() - (b.bottom() + 1.0)});
    return std::hypot(dx, dy);
}

} // namespace

QPointF titleBarInView(const QRectF& outer, int titleHeight, const QList<ScreenArea>& screens)
{
    const QRectF titleBar(outer.topLeft(), QSizeF(outer.width(), std::max(1, titleHeight)));
    const ScreenArea* nearest = nullptr;
    double nearestGap = std::numeric_limits<double>::infinity();
    for (const ScreenArea& screen : screens) {
        if (QRectF(screen.geometry).intersects(titleBar)) {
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

QPointF centredOnOwner(const QWidget* window)
{
    const QWidget* owner = window->parentWidget();
    if (!owner) {
        return exactOuterFrame(window).topLeft();
    }
    QMargins frame = frameMargins(window);
    QSizeF size;
    if (frame.isNull()) {
        frame = frameMargins(owner->window());
        size = QSizeF(window->width() + frame.left() + frame.right(),
                      window->height() + frame.top() + frame.bottom());
    } else {
        size = exactOuterFrame(window).size();
    }
    const QRectF outer = exactOuterFrame(owner->window());
    // Halved in the system's pixels, the odd one to the left and above.
    const qreal ratio = systemOuterRect(owner->window()) ? window->devicePixelRatioF() : 1.0;
    const auto half = [ratio](qreal space) {
        return std::floor(std::round(space * ratio) / 2) / ratio;
    };
    const QRectF centred(outer.x() + half(outer.width() - size.width()),
                         outer.y() + half(outer.height() - size.height()), size.width(),
                         size.height());
    const QScreen* screen = QGuiApplication::screenAt(outer.center().toPoint());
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
    // Where the system keeps the outer rectangle, placed by it; elsewhere by the inner
    // rectangle, which means the same on every platform, shown or not.
    const QPointF where = centredOnOwner(window);
    if (systemOuterRect(window)) {
        moveOuter(window, where);
    } else {
        window->setGeometry(qRound(where.x()) + frame.left(), qRound(where.y()) + frame.top(),
                            window->width(), window->height());
    }
    // A window manager frames a window only once it is mapped, may place it itself (a busy one
    // even after framing it), and its frame may not be the owner's, which was taken for it.
    const auto centred = [window] {
        return centredOnOwner(window);
    };
    holdOuterPosition(window, centred, 300);
}

} // namespace utahako::ui
