#include <QDir>
#include <QtGlobal>

#include "platform/settings_native.h"

namespace utahako::platform {

std::unique_ptr<QSettings> openNativeStore(const QString& /*application*/)
{
    return nullptr;
}

QString userConfigFolder()
{
    // XDG_CONFIG_HOME counts only as an absolute path; otherwise $HOME/.config. Without either
    // there is no folder of the user's: the settings are not saved, rather than written into
    // the working folder or the root.
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured)) {
        return QDir::cleanPath(configured);
    }
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty() && QDir::isAbsolutePath(home)) {
        return QDir(QDir::cleanPath(home)).filePath(QStringLiteral(".config"));
    }
    return {};
}

} // namespace utahako::platform
