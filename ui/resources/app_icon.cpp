/*
 * Assembles one icon from a PNG resource per listed size.
 */
#include "ui/resources/app_icon.h"

#include <QString>

#include "ui/resources/resources.h"

namespace utahako::resources {

QIcon appIcon()
{
    // The ":/" paths below resolve only after registration.
    registerResources();
    QIcon icon;
    for (const int size : kAppIconSizes) {
        icon.addFile(QStringLiteral(":/utahako/icons/app-icon-%1.png").arg(size),
                     QSize(size, size));
    }
    return icon;
}

} // namespace utahako::resources
