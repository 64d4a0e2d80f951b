/*
 * Loads embedded XPM pictures by key and, for pixmaps, masks out the background colour.
 */
#include "ui/resources/toolbar_images.h"

#include <QBitmap>
#include <QColor>

#include "ui/resources/resources.h"

namespace utahako::resources {

QStringList toolbarImageKeys()
{
    return {QStringLiteral("New"), QStringLiteral("Open"), QStringLiteral("Save")};
}

QImage toolbarImage(const QString& key)
{
    // Matching is case-sensitive: "open" gives a null image, though "Open" loads open.xpm.
    if (!toolbarImageKeys().contains(key)) {
        return {};
    }
    registerResources();
    return QImage(QStringLiteral(":/utahako/toolbar/%1.xpm").arg(key.toLower()));
}

QPixmap toolbarPixmap(const QString& key)
{
    const QImage image = toolbarImage(key);
    if (image.isNull()) {
        return {};
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // MaskInColor makes the matching pixels transparent; MaskOutColor would keep only those.
    pixmap.setMask(pixmap.createMaskFromColor(QColor(kToolbarMaskColour), Qt::MaskInColor));
    return pixmap;
}

} // namespace utahako::resources
