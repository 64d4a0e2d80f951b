#include "ui/resources/app_icon.h"

#include <QGuiApplication>
#include <QString>

// Q_INIT_RESOURCE names a global symbol, so it cannot stand inside a namespace. A static library
// must call it: nothing else pulls the compiled resources into the program.
static void initResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace utahako::resources {

QIcon appIcon()
{
    initResources();
    QIcon icon;
    for (const int size : kAppIconSizes) {
        icon.addFile(QStringLiteral(":/utahako/icons/app-icon-%1.png").arg(size),
                     QSize(size, size));
    }
    return icon;
}

QPixmap appIconPixmap(int size)
{
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    return appIcon().pixmap(QSize(size, size), ratio);
}

} // namespace utahako::resources
