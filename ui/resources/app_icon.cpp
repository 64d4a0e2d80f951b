#include "ui/resources/app_icon.h"

#include <QGuiApplication>
#include <QString>

#include "ui/resources/resources.h"

namespace utahako::resources {

QIcon appIcon()
{
    registerResources();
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
