#include "quit_when_shown.h"

#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWindow>

namespace {

class FirstExpose : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window && window->isExposed()) {
            // Queued, so that the window draws itself for this expose first. No clean-up: the
            // time of tearing down is not start-up time.
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    std::fflush(stdout);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

void quitWhenFirstShown()
{
    static FirstExpose filter;
    qApp->installEventFilter(&filter);
}
