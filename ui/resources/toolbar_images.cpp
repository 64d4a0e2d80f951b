#include "ui/resources/toolbar_images.h"

#include <QBitmap>
#include <QColor>

// Q_INIT_RESOURCE names a global symbol, so it cannot stand inside a namespace. Registering the
// same data twice is harmless, so this does not depend on the icon having been loaded first.
static void initToolbarResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace utahako::resources {

QStringList toolbarImageKeys()
{
    return {QStringLiteral("New"), QStringLiteral("Open"), QStringLiteral("Save")};
}

QImage toolbarImage(const QString& key)
{
    if (!toolbarImageKeys().contains(key)) {
        return {};
    }
    initToolbarResources();
    return QImage(QStringLiteral(":/utahako/toolbar/%1.xpm").arg(key.toLower()));
}

QPixmap toolbarPixmap(const QString& key)
{
    const QImage image = toolbarImage(key);
    if (image.isNull()) {
        return {};
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setMask(pixmap.createMaskFromColor(QColor(kToolbarMaskColour), Qt::MaskInColor));
    return pixmap;
}

} // namespace utahako::resources
