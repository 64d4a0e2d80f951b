#include <QStandardPaths>

#include "platform/settings_native.h"

namespace utahako::platform {

std::unique_ptr<QSettings> openNativeStore(const QString& application)
{
    // The branch VB-style programs share, so placements stored by earlier versions keep working.
    return std::make_unique<QSettings>(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\") + application,
        QSettings::NativeFormat);
}

QString userConfigFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

} // namespace utahako::platform
